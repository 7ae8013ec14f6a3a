#pragma once
// Tasks done by a stroke in one direction. Moving the pointer along SwipeVector advances a progress from 0
// to 1; the object moves, shifts or turns with it, and reaching 1 (or going below 0) applies the effects
// chosen: stop the gesture, release a snapped tool, raise "use" or "fail". The progress is kept in the
// record's parasite named by the description, "swipe (0.00, 1.00, 0.00)" for the default direction.
//
// - Undecided, a press gives up once the pointer is more than 5 pixels off its start in a direction off the
//   vector (another gesture or the click may take it), and is claimed once it has moved 0.8 drag thresholds.
// - Only movement within AngleTolerance of the vector (or, with CanMoveBackwards, of its opposite) counts.
// - Each bound raises its event at most once per press. StopGesture at a bound keeps the progress of the
//   frame before: the object rests where that frame left it.
// - The pointer is followed on the room camera's plane where no collider is under it, so leaving the
//   object during a stroke does not make the progress jump.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Curve.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "scene/EntityContracts.h"
#include "scene/EntityState.h"

namespace host {
class AudioSource;
}

namespace OrbelSystem {

struct SnapEventData;

class SwipeGesture : public host::Component, public IGestureDetector {
public:
    enum class SwipeGestureVisualEffect { NoEffect = 0, MoveAlong = 1, MapToOtherAxis = 2, MapToRotation = 3 };
    enum class ReachedThresholdEffect { None = 0, StopGesture = 1, UnSnapSnapped = 2, TriggerEvent = 4, EventIsFail = 8 };

    // -- designer data
    bool CanSwipe = true;
    bool CanMoveBackwards = false;
    SwipeGestureVisualEffect visualEffect = SwipeGestureVisualEffect::MoveAlong;
    ReachedThresholdEffect BelowZeroEffect = ReachedThresholdEffect::None;
    ReachedThresholdEffect AboveOneEffect = ReachedThresholdEffect::None;
    host::Weak<EntityState> AboveOneState;
    host::Weak<EntityState> BelowZeroState;
    host::Vec3 MappedAxis;
    host::Curve RotationMapping = host::Curve::Linear(0, 0, 1, 90);
    bool PlaySound = false;
    float AudioCoolDown = 0.1f;
    bool TiggerGameEvent = true;  // kept with the data; the effect flags choose the events
    bool EnabledByAttachment = false;
    std::vector<std::string> EnabledByAttachedTools;
    bool _ExposeToSnapped = false;
    host::Vec3 SwipeVector{0, 1, 0};
    float AngleTolerance = 6;
    bool UnSnapOnSuccess = false;  // kept with the data; the effect flags choose the release
    bool ResetWhenGestureFinished = false;
    bool ResetWhenGestureNotFinished = false;
    bool ResetWhenDisabled = true;
    bool SaveAndLoadValue = true;
    float ClampBelowZero = 0;
    float ClampAboveOne = 1;

    template <class V>
    void VisitFields(V& v) {
        v("CanSwipe", CanSwipe);
        v("CanMoveBackwards", CanMoveBackwards);
        v("visualEffect", visualEffect);
        v("BelowZeroEffect", BelowZeroEffect);
        v("AboveOneEffect", AboveOneEffect);
        v("AboveOneState", AboveOneState);
        v("BelowZeroState", BelowZeroState);
        v("MappedAxis", MappedAxis);
        v("RotationMapping", RotationMapping);
        v("PlaySound", PlaySound);
        v("AudioCoolDown", AudioCoolDown);
        v("TiggerGameEvent", TiggerGameEvent);
        v("EnabledByAttachment", EnabledByAttachment);
        v("EnabledByAttachedTools", EnabledByAttachedTools);
        v("_ExposeToSnapped", _ExposeToSnapped);
        v("SwipeVector", SwipeVector);
        v("AngleTolerance", AngleTolerance);
        v("UnSnapOnSuccess", UnSnapOnSuccess);
        v("ResetWhenGestureFinished", ResetWhenGestureFinished);
        v("ResetWhenGestureNotFinished", ResetWhenGestureNotFinished);
        v("ResetWhenDisabled", ResetWhenDisabled);
        v("SaveAndLoadValue", SaveAndLoadValue);
        v("ClampBelowZero", ClampBelowZero);
        v("ClampAboveOne", ClampAboveOne);
    }

    host::Vec3 StartPosition;
    host::Quat StartRotation;
    float LastPathPos = 0;  // the progress

    // -- IEntityBehaviour, IGestureDetector
    std::string description() const override;
    host::Component& component() override { return *this; }
    Entity* entity() override;
    bool GestureEnabled() const override;
    void GestureEnabled(bool value) override { CanSwipe = value; }
    void StartDetection(host::PointerEventData& pointer) override;
    GestureDectectionState Detect(host::PointerEventData& pointer) override;
    void StopDetection(host::PointerEventData& pointer) override;
    GestureDectectionState CurrentState() const override { return _CurrentState; }
    bool ExposeToSnapped() const override { return _ExposeToSnapped; }

    host::AudioSource* audioSource();
    void AdjustVisuals();
    void SaveData();
    void _HandleSnapChange(const SnapEventData& data);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Applies a bound's effects; true when the gesture stops there.
    bool ReachBound(ReachedThresholdEffect effect, const host::Weak<EntityState>& state);
    void Reset();
    void StopAudio();

    host::Weak<Entity> entity_;
    host::Weak<host::AudioSource> audio_;
    host::Weak<host::Component> subscribedTarget_;
    float currentAudioCoolDown = 0;
    GestureDectectionState _CurrentState = GestureDectectionState::NotInitalized;
    host::Vec3 StartMouseWorldPosition;
    host::Vec2 StartMousePosition;
    host::Vec3 LastMouseWorldPosition;
    host::Vec3 StartMouseViewPortPosition;
    bool triggeredEvent = false;
};
HOST_ENUM(SwipeGesture::SwipeGestureVisualEffect, NoEffect, MoveAlong, MapToOtherAxis, MapToRotation);
HOST_FLAGS(SwipeGesture::ReachedThresholdEffect, None, StopGesture, UnSnapSnapped, TriggerEvent, EventIsFail);

// The description's text of a vector: "(x, y, z)" with two decimals and a point, whatever the locale.
std::string SwipeVectorText(host::Vec3 v);

}  // namespace OrbelSystem
