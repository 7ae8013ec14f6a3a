#pragma once
// Tasks done by turning, such as a screw turned with a snapped tool. The child circles the pointer around
// the entity until SpinNeeded degrees are reached (its sign is the direction, positive clockwise); that
// raises "use", or "fail" when turned the wrong way, with [entity] or [entity, tool]. The spin so far is
// kept across presses, and in the record's parasite "spin" across room changes and saving.
//
// - The turn is measured like the spin dial's; a press is claimed by one frame turning more than SpinThreshold.
// - With StopOnZero, turning past zero the wrong way ends the gesture at 0 (raising its event only with
//   TriggerGameEventBelowTarget); reaching the target clamps the spin to it and ends the gesture.
// - The events' default actions set StateAboveTarget or StateBelowZero and, with AutoUnSnapAttachedTool,
//   release the tool; a flow consuming the event may delay or replace them.
// - The tool turns by the spin of the current press only; a spin loaded from the parasite shows with the
//   next turning frame.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "scene/EntityContracts.h"
#include "scene/EntityState.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

class SpinGesture : public host::Component, public IGestureDetector {
public:
    // -- designer data
    bool CanSpin = true;
    float SpinNeeded = 360;
    bool CanSpinTheOtherWayAround = false;
    bool StopOnZero = true;
    bool FailIfSpinnedTheWrongWay = true;
    bool RotateSprite = true;
    bool RotateAttachedTool = true;
    bool ResetRotationOfAttachedTool = true;
    bool AutoUnSnapAttachedTool = false;
    bool SnapBackOnFail = false;
    float SpinThreshold = 3;
    bool TriggerGameEventAboveTarget = true;
    bool TriggerGameEventBelowTarget = false;
    bool EnabledByAttachment = false;
    std::vector<std::string> EnabledByAttachedTools;
    bool _ExposeToSnapped = false;
    host::Weak<EntityState> StateAboveTarget;
    host::Weak<EntityState> StateInSpin;
    host::Weak<EntityState> StateBelowZero;

    template <class V>
    void VisitFields(V& v) {
        v("CanSpin", CanSpin);
        v("SpinNeeded", SpinNeeded);
        v("CanSpinTheOtherWayAround", CanSpinTheOtherWayAround);
        v("StopOnZero", StopOnZero);
        v("FailIfSpinnedTheWrongWay", FailIfSpinnedTheWrongWay);
        v("RotateSprite", RotateSprite);
        v("RotateAttachedTool", RotateAttachedTool);
        v("ResetRotationOfAttachedTool", ResetRotationOfAttachedTool);
        v("AutoUnSnapAttachedTool", AutoUnSnapAttachedTool);
        v("SnapBackOnFail", SnapBackOnFail);
        v("SpinThreshold", SpinThreshold);
        v("TriggerGameEventAboveTarget", TriggerGameEventAboveTarget);
        v("TriggerGameEventBelowTarget", TriggerGameEventBelowTarget);
        v("EnabledByAttachment", EnabledByAttachment);
        v("EnabledByAttachedTools", EnabledByAttachedTools);
        v("_ExposeToSnapped", _ExposeToSnapped);
        v("StateAboveTarget", StateAboveTarget);
        v("StateInSpin", StateInSpin);
        v("StateBelowZero", StateBelowZero);
    }

    float currentSpin = 0;  // degrees, kept across presses

    // -- IEntityBehaviour, IGestureDetector
    std::string description() const override { return "spin"; }
    host::Component& component() override { return *this; }
    Entity* entity() override;
    bool GestureEnabled() const override;
    void GestureEnabled(bool value) override { CanSpin = value; }
    void StartDetection(host::PointerEventData& pointer) override;
    GestureDectectionState Detect(host::PointerEventData& pointer) override;
    void StopDetection(host::PointerEventData& pointer) override;
    GestureDectectionState CurrentState() const override { return _CurrentState; }
    bool ExposeToSnapped() const override { return _ExposeToSnapped; }

    void LoadValue();
    void SaveValue();
    void UnSnapAttached();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    host::Object* Turned();
    void End(bool wanted, const host::Weak<EntityState>& state);
    void SetState(const host::Weak<EntityState>& state);

    host::Weak<Entity> entity_;
    host::Quat _originalRotation;
    host::Quat _attachedOriginalRotation;
    SpinMeasure measure_;
    float spinFromStart = 0;
    GestureDectectionState _CurrentState = GestureDectectionState::NotInitalized;
};

}  // namespace OrbelSystem
