#pragma once
// Dials with rest positions. The child circles the pointer around the entity; the entity (and a tool
// snapped onto it) turns along, and the dial's position, 0 to NumberOfPositions - 1, is written into a
// saved integer variable the story reads. The end of each press may snap the dial back or onto its
// nearest position, raises "use" [dial] once and keeps the spin in the record's parasite "spin".
//
// - A press is claimed by one frame turning more than SpinThreshold degrees; the whole turn since the press
//   is then applied at once. A clockwise turn of the pointer is a positive spin.
// - Positions count like the numbers on a safe's dial face read at a fixed mark: a clockwise turn by one
//   position space goes from 0 to NumberOfPositions - 1. Both conversions use that one sign, so a position
//   written to the variable gives back the same rotation when the room is loaded again.
// - The end-of-press work runs once per press: the road stops the dial when another gesture wins and again
//   at the release; the second stop finds the dial already idle.
// - The dial's own writes to the variable do not echo back; a script's write turns the dial at once.
// - Also here: the snapped tool an entity holds and whether it enables a gesture, and the spin measured
//   around an entity, shared with the spin gesture and the swipe.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "core/Neighbours.h"
#include "scene/EntityContracts.h"

namespace host {
class AudioSource;
class Object;
}  // namespace host

namespace OrbelSystem {

class EntityState;
class SavedVariable;

// The entity of the tool snapped onto the entity; none without a snap target or a tool on it.
Entity* SnappedTool(Entity* holder);
// A snapped tool that fits the keywords: any tool for an empty list, else one whose SnapTypes share one.
bool ToolFits(Entity* tool, const std::vector<std::string>& keywords);
// The enabling rule of the turning gestures: free without EnabledByAttachment and keywords, else a fitting tool.
bool TurningEnabledByTools(Entity* holder, bool byAttachment, const std::vector<std::string>& keywords);

// Where the pointer is in the world for a gesture: its hit, else its screen point on the plane z = 0 through
// the camera dragging measures with, so leaving every collider mid-gesture makes nothing jump.
host::Vec3 GesturePoint(const host::PointerEventData& pointer);

// The pointer's turn around a point, frame by frame, in degrees; clockwise is positive.
class SpinMeasure {
public:
    void Begin(host::Vec3 centre, const host::PointerEventData& pointer);
    // The shortest signed turn since the last call, in (-180, 180].
    float Turn(host::Vec3 centre, const host::PointerEventData& pointer);
    float lastAngle = 0;  // radians
};

// Releases the holder's snapped tool without a game event, first turning it back when asked.
void UnSnapTool(Entity* holder, bool turnBack, host::Quat toolRotation);
// The state becomes the entity's current one; nothing for a missing state or entity.
void SetGestureState(Entity* entity, const host::Weak<EntityState>& state);

// A game event of a gesture, [entity] or [entity, tool]; dropped without a running facade.
void TriggerGestureEvent(std::string_view verb, std::vector<std::string> objects, DoAfter defaultAction = {});
// The gesture's objects: the entity's record name, and the tool's when there is one.
std::vector<std::string> GestureObjects(Entity* entity, Entity* tool);

// A turn of -degrees about the view axis on top of a rotation: how a spin shows.
host::Quat SpinRotation(float spinDegrees, host::Quat original);

class SpinDial : public host::Component, public IGestureDetector {
public:
    enum class AudioFeedbackType { None = 0, WhileSpinning = 1, OnEveryPosition = 2 };

    // -- designer data
    std::string UsedVariable;
    bool ResetSpinOnLoad = false;
    int ResetSpinValue = 0;
    int NumberOfPositions = 2;
    float PositionOffset = 0;
    bool TriggeEvent = true;
    bool CanSpin = true;
    bool RotateSprite = true;
    bool RotateAttachedTool = true;
    bool ResetRotationOfAttachedTool = true;
    bool AutoUnSnapAttachedTool = false;  // kept with the data; the dial does not consult it
    bool SnapBackAtEnd = false;
    bool SnapToPositionAtEnd = false;
    float SpinThreshold = 3;
    bool EnabledByAttachment = false;
    std::vector<std::string> EnabledByAttachedTools;
    bool _ExposeToSnapped = false;
    AudioFeedbackType audioFeedback = AudioFeedbackType::None;

    template <class V>
    void VisitFields(V& v) {
        v("UsedVariable", UsedVariable);
        v("ResetSpinOnLoad", ResetSpinOnLoad);
        v("ResetSpinValue", ResetSpinValue);
        v("NumberOfPositions", NumberOfPositions);
        v("PositionOffset", PositionOffset);
        v("TriggeEvent", TriggeEvent);
        v("CanSpin", CanSpin);
        v("RotateSprite", RotateSprite);
        v("RotateAttachedTool", RotateAttachedTool);
        v("ResetRotationOfAttachedTool", ResetRotationOfAttachedTool);
        v("AutoUnSnapAttachedTool", AutoUnSnapAttachedTool);
        v("SnapBackAtEnd", SnapBackAtEnd);
        v("SnapToPositionAtEnd", SnapToPositionAtEnd);
        v("SpinThreshold", SpinThreshold);
        v("EnabledByAttachment", EnabledByAttachment);
        v("EnabledByAttachedTools", EnabledByAttachedTools);
        v("_ExposeToSnapped", _ExposeToSnapped);
        v("audioFeedback", audioFeedback);
    }

    // -- positions
    float PositionSpace() const;
    int ToValidPosition(int i) const;
    int RotationToPosition(float degrees) const;
    float PositionToRoatation(int position) const;
    int CurrentPosition() const { return RotationToPosition(_currentSpin); }
    void CurrentPosition(int position) { SetPosition(position); }
    void SetPosition(int position) { currentSpin(PositionToRoatation(position)); }
    float currentSpin() const { return _currentSpin; }
    void currentSpin(float value);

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

    host::AudioSource* audioSource();
    void LoadValue();
    void HandleVariableChange(SavedVariable& variable);
    void UnSnapAttached();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    host::Object* Turned();
    void ShowSpin(float spin);
    SavedVariable* BoundVariable() const;

    host::Weak<Entity> entity_;
    host::Weak<host::AudioSource> audio_;
    bool bound_ = false;  // the variable is looked up by name at each use, never kept
    host::Quat _originalRotation;
    host::Quat _attachedOriginalRotation;
    float _currentSpin = 0;
    SpinMeasure measure_;
    float spinFromStart = 0;
    bool _currentlySetting = false;
    GestureDectectionState _CurrentState = GestureDectectionState::NotInitalized;
};
HOST_ENUM(SpinDial::AudioFeedbackType, None, WhileSpinning, OnEveryPosition);

}  // namespace OrbelSystem
