#pragma once
// The walker of a character. It carries out move orders along the steps its walkable support hands out
// (the room's walkable area unless one was tapped), at walking or running speed, turning towards each step
// and holding the step's walk switch on in the animator; it plays grab and give with callbacks at the peak
// and the end, follows taps on walkable ground when it is the tap follower, keeps z at a tenth of y and has
// its room scale and sort it late in every frame.
//
// - An order's callback runs once when the walk ends, at once when nothing needs walking, never when the
//   order is refused, stopped or replaced. A missing path ends the order as if it had arrived.
// - A walk ends as soon as the last step is within MovementTolerance: up to that far short of it.
// - The walk's first step runs inside MoveTo, so an order without a path calls back before MoveTo returns.
// - A room change (not into or out of a close-up) puts a walking character on its order's target, without
//   the callback. A support that vanishes mid-walk ends the order with its callback (nothing else would
//   release a story task waiting on it).
// - A blocking grab or give holds the interaction gate and the flow gate with the walker as blocker until
//   its end; an end state that is never reached is the scene's fault.
// Grab, give and the footsteps are in WalkerGrab.cpp, tap following and the room change in WalkerTaps.cpp.
#include <string>
#include <vector>

#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Component.h"
#include "host/audio/AudioClip.h"
#include "host/Object.h"
#include "host/Registry.h"
#include "host/Routine.h"
#include "world/INavigationSupplier.h"
#include "world/PathStep.h"

namespace host {
class AudioSource;
}  // namespace host

namespace OrbelSystem {

class Entity;

class Movement : public host::Component, public IMovementSide {
public:
    // Every walker by object name; a later walker of the same name replaces the entry.
    static host::Registry<host::Weak<Movement>>& ByName() {
        static host::Registry<host::Weak<Movement>> walkers;
        return walkers;
    }

    // -- designer data
    float WalkSpeed = 1;
    float RunSpeed = 2;
    host::AudioClipPtr footstepSound;
    float doubleClickThreshold = 0.5f;
    bool SetOrientationOnWalking = true;
    bool FollowClick = false;
    std::string WalkAnimation = "Walk";
    float MovementTolerance = 0.25f;
    bool _movementAllowed = true;
    bool _followDepthSorting = true;
    std::string GrabStartAnimation = "GrabStart";
    std::string GrabEndAnimation = "GrabEnd";
    std::string GrabHeightParameter = "GrabHeight";
    bool GrabEndIsLinked = true;
    float _MaximumGrabHeight = 1;
    std::string GiveStartAnimation = "GrabStart";
    std::string GiveEndAnimation = "GiveEnd";
    bool GiveEndIsLinked = true;

    template <class V>
    void VisitFields(V& v) {
        v("WalkSpeed", WalkSpeed);
        v("RunSpeed", RunSpeed);
        v.Property("footstepSound", [this] { return footstepSound ? footstepSound->Path() : std::string(); },
                   [this](const std::string& clip) { footstepSound = clip.empty() ? nullptr : host::AudioClip::Load(clip); });
        v("doubleClickThreshold", doubleClickThreshold);
        v("SetOrientationOnWalking", SetOrientationOnWalking);
        v("FollowClick", FollowClick);
        v("WalkAnimation", WalkAnimation);
        v("MovementTolerance", MovementTolerance);
        v("movementAllowed", _movementAllowed);
        v("_followDepthSorting", _followDepthSorting);
        v("GrabStartAnimation", GrabStartAnimation);
        v("GrabEndAnimation", GrabEndAnimation);
        v("GrabHeightParameter", GrabHeightParameter);
        v("GrabEndIsLinked", GrabEndIsLinked);
        v("_MaximumGrabHeight", _MaximumGrabHeight);
        v("GiveStartAnimation", GiveStartAnimation);
        v("GiveEndAnimation", GiveEndAnimation);
        v("GiveEndIsLinked", GiveEndIsLinked);
    }

    // -- run-time state
    std::vector<PathStep> path;  // of the running or last order
    bool MovementPaused = false;

    // -- orders
    void MoveTo(host::Vec3 pos, bool ignorePathfinding, DoAfter doAfter) override;
    static bool RefusedByExclusivePanel();
    void StopMovement() override;
    void PauseMovement() override;
    void ResumeMovement() override;
    static void PauseAllMovements();
    static void ResumeAllMovements();
    void RecalculatePathfindingOfCurrentMoveTo() override;
    bool movementAllowed() const override { return _movementAllowed; }
    void movementAllowed(bool value) override { _movementAllowed = value; }
    bool running() const override { return _fast; }
    void running(bool value) override { _fast = value; }
    bool IsRunning() const { return _fast; }
    bool IsWalking() const override { return currentMoveTo_.IsRunning(); }
    bool IsControlled() const { return currentlyControlledBy_.Get() != nullptr; }
    void currentlyControlledBy(host::Object* controller) { currentlyControlledBy_ = controller; }
    float speed() const { return IsWalking() ? (_fast ? RunSpeed : WalkSpeed) : 0.f; }
    host::Vec3 currentMoveTargetPosition() const { return currentMoveTargetPosition_; }

    // The support the walker walks on: the tapped one while it lives, else the current room's.
    INavigationSupplier* currentArea();
    void currentArea(INavigationSupplier* area);

    // -- grab and give (WalkerGrab.cpp)
    void Grab(IEntitySceneSide& target, bool blocking, DoAfter onPeak, DoAfter onEnd) override;
    void Give(IEntitySceneSide& target, bool blocking, DoAfter onPeak, DoAfter onEnd) override;
    float MaximumGrabHeight() const;
    void StartFootsteps();
    void StopFootsteps();

    // -- taps and the room change (WalkerTaps.cpp)
    void AreaClick(const AreaClickEventData& data);
    void FinalizeOnRoomChange(const ChangeRoomEventData& data);
    void StartDoubleClick();
    void StopDoubleClick();
    bool doubleClick() const { return doubleClick_; }

    // -- animator
    const std::string& currentlyActiveAnimationParameter() const { return activeAnimationParameter_; }
    void currentlyActiveAnimationParameter(const std::string& value);

    // -- depth
    Entity* entity() const;
    std::string entityName() const;
    // The record's switch when the entity has a record, else the walker's own.
    bool followDepthSorting() const;
    // The local scale taken at creation.
    host::Vec3 originalScale() {
        if (!originalScaleSet_) {
            originalScale_ = GetObject()->LocalScale();
            originalScaleSet_ = true;
        }
        return originalScale_;
    }
    // World size = originalScale x factor, whatever the parent's world scale.
    void ScaleTo(float factor);
    int sortingOrder() const;
    void sortingOrder(int order);
    void ApplyDepth();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override { ApplyDepth(); }

private:
    host::Routine WalkRoutine();
    host::Routine DoubleClickCooldown();
    struct GrabAnimations {
        const std::string& start;
        const std::string& end;
        bool endIsLinked;
    };
    void PlayGrab(IEntitySceneSide& target, GrabAnimations animations, bool setHeight, bool blocking, DoAfter onPeak,
                  DoAfter onEnd);
    host::Routine GrabRoutine(std::string start, std::string end, bool endIsLinked, bool blocking, DoAfter onPeak,
                              DoAfter onEnd);
    // Walk switch off, running over, double-tap window closed, no order; then the callback.
    void EndOrder(bool callBack);
    void ReleaseGrabGates();
    void StopWalkRoutine();
    bool ReachedOrPlaced(host::Vec2 target) const;
    void Face(const PathStep& step, const PathStep* next);
    void ApplyRoomDepth();

    bool _fast = false;
    unsigned order_ = 0;  // counts orders, so a routine that ended inside MoveTo is not taken for the new one
    bool originalScaleSet_ = false;
    host::Vec3 originalScale_{1, 1, 1};
    host::Weak<host::Component> currentAreaComponent_;
    INavigationSupplier* currentArea_ = nullptr;
    host::Weak<host::Object> currentlyControlledBy_;
    host::RoutineHandle currentMoveTo_;
    host::RoutineHandle doubleClickRoutine_;
    bool doubleClick_ = false;
    host::Vec3 currentMoveTargetPosition_;
    bool currentMoveIgnoresPathfinding_ = false;
    DoAfter currentActionDoAfter_;
    std::string activeAnimationParameter_;
    host::Weak<host::AudioSource> footsteps_;
    bool grabHoldsGates_ = false;
};

}  // namespace OrbelSystem
