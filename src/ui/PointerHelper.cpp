/*
 * Turns target names into screen pixels and moves, presses or circles one hand there. A glide or
 * circle is only set up by the public call: it is stored as a Motion in routine_, OnFrame advances
 * it, and Finish clears it before calling the completion. Presses store nothing here and hand
 * their completion to the animator's exit callback. The hand's place is read and written through
 * the two screenPosition accessors, so the movement code works in pixels throughout.
 */
#include "ui/PointerHelper.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationCallback.h"
#include "core/Neighbours.h"
#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace OrbelSystem {

namespace {
// The reference is weak, so a hand that has been destroyed reads as null instead of dangling. The
// static sits inside a function and is therefore built on first use, whatever order other statics
// start in.
host::Weak<PointerHelper>& TheHand() {
    static host::Weak<PointerHelper> hand;
    return hand;
}
// Radians per degree, for the total angle of a circle: 90 degrees become about 1.5708. The
// constant below does the same for the turning speed.
constexpr double kDegrees = 0.01745329238474369;
constexpr double kTurnDegrees = 0.017453292;

// Gives the screen origin when there is no content or no camera, the same value a failed target
// lookup returns. Depth is dropped because screen positions carry only x and y.
host::Vec3 Project(host::Vec3 world) {
    const Content* facade = Content::Instance();
    host::Camera* camera = facade ? facade->MainCamera() : nullptr;
    if (!camera) return {};
    host::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y, 0};
}
host::Vec2 Flat(host::Vec3 v) { return {v.x, v.y}; }
}  // namespace

PointerHelper* PointerHelper::Instance() { return TheHand().Get(); }

PointerHelper::PositionRequestEvent& PointerHelper::PositionRequest() {
    static PositionRequestEvent e;
    return e;
}

// The hand created last becomes the instance.
void PointerHelper::OnCreate() { TheHand() = this; }
void PointerHelper::OnDestroy() {
    // Compared by id because a newer hand may already have taken the place; destroying the older
    // one must not clear it.
    if (TheHand().Id() == GetInstanceId()) TheHand().Reset();
}

// Looked up on first use and again once the cached animator is gone. Null when there is no hand or
// it has no animator.
host::Animator* PointerHelper::animator() {
    if (!_animator)
        if (host::Object* hand = VisualElement.Get()) _animator = hand->GetComponent<host::Animator>();
    return _animator.Get();
}

bool PointerHelper::visible() const {
    const host::Object* hand = VisualElement.Get();
    return hand && hand->ActiveInHierarchy();
}

// The motion is dropped before the hand is looked up, so hiding stops it even when the hand object
// no longer exists.
void PointerHelper::visible(bool value) {
    if (!value) routine_.reset();
    if (host::Object* hand = VisualElement.Get()) hand->SetActive(value);
}

// Rounded to whole pixels, so it is too coarse to accumulate small steps; a glide keeps its exact
// point in Motion::tracked for that reason. Without a rectangle the object's position is taken as
// pixels directly.
host::Vec3 PointerHelper::screenPosition() const {
    const host::Object* hand = VisualElement.Get();
    if (!hand) return {};
    auto* rect = hand->GetComponent<host::RectTransform>();
    host::Vec2 screen = rect ? rect->WorldToScreen(hand->Position()) : Flat(hand->Position());
    return {std::round(screen.x), std::round(screen.y), 0};
}

// Works backwards from pixels: screen point to a point local to this component's rectangle, then
// through this object's transform to the world position given to the hand.
void PointerHelper::screenPosition(host::Vec3 screen) {
    host::Object* hand = VisualElement.Get();
    if (!hand) return;
    auto* canvasRect = GetComponent<host::RectTransform>();
    host::Vec2 local{};
    // A failed conversion may leave anything in the output, so it is reset and the hand goes to
    // this object's local origin.
    if (!canvasRect || !canvasRect->ScreenPointToLocalPoint(Flat(screen), local)) local = {};
    if (canvasRect) canvasRect->Apply();
    // Written once first, so the hand's rectangle adopts the move instead of laying itself out over it.
    if (auto* handRect = hand->GetComponent<host::RectTransform>()) handRect->Apply();
    hand->SetPosition(GetObject()->TransformPoint({local.x, local.y, 0}));
}

void PointerHelper::Place(host::Vec2 screen) { screenPosition(host::Vec3{screen.x, screen.y, 0}); }

// Where the canvas uses screen coordinates, the object's position already is its pixel position.
// Otherwise the middle of the rectangle is projected, taken halfway between two opposite corners:
// (0,0) and (10,4) give (5,2).
host::Vec3 PointerHelper::GetScreenCoordinates(const host::RectTransform& rect) {
    const host::Canvas* canvas = rect.GetCanvas();
    if (!canvas) return {};
    const host::Object* object = rect.GetObject();
    rect.Apply();
    if (canvas->UsesScreenCoordinates()) {
        host::Vec3 p = object->Position();
        return {std::round(p.x), std::round(p.y), 0};
    }
    host::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    host::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    host::Vec2 screen = canvas->WorldToScreen(centre);
    return {screen.x, screen.y, 0};
}

// Tries scene entities first, then active world objects, then PositionRequest subscribers; the
// first that answers wins. An entity record without an entity in the scene, or an object that is
// inactive, falls through to the next source. The origin is returned when nothing answers.
host::Vec3 PointerHelper::LocateTargetScreenPosition(std::string_view target) {
    if (AbstractEntityContent::FromName(target))
        if (IEntitySceneSide* entity = Neighbours::Scene().FindEntity(target)) return Project(entity->position());
    if (host::World* world = host::World::CurrentOrNull())
        if (host::Object* object = world->FindObject(target); object && object->ActiveInHierarchy()) {
            if (auto* rect = object->GetComponent<host::RectTransform>()) return GetScreenCoordinates(*rect);
            return Project(object->Position());
        }
    // With no subscriber there is nobody to ask, and the origin is returned without a log entry.
    if (!PositionRequest().Empty()) {
        PositionRequestEventData request;
        request.query = std::string(target);
        PositionRequest().Raise(request);
        if (request.gotResult) {
            using Space = PositionRequestEventData::SpaceType;
            // Only screen and world answers can be converted; local and view answers are logged
            // and end as the origin.
            if (request.space == Space::Screen) return request.result;
            if (request.space == Space::World) return Project(request.result);
            host::Log::Error("Could not interpet Position Request result as could not handle used Space");
        } else {
            host::Log::Error("PointerHelper could not locate target " + std::string(target));
        }
    }
    return {};
}

void PointerHelper::StopRunning(const char* warning) {
    if (!routine_) return;
    host::Log::Warning(warning);
    routine_.reset();
}

// Moves the hand without stopping a motion: a running glide or circle writes its own position
// again on its next frame. A target at (200,100) with offset (10,-5) puts the hand at (210,95).
void PointerHelper::PositionAt(std::string_view target, host::Vec2 offset) {
    host::Vec3 at = LocateTargetScreenPosition(target);
    screenPosition({at.x + offset.x, at.y + offset.y, 0});
}

void PointerHelper::Press(const std::string& state, DoAfter doAfter) {
    if (Content::InSkipMode()) {
        // Hiding through the accessor also drops a running motion, and it happens before the
        // completion so that whatever the completion starts is kept.
        visible(false);
        if (doAfter) doAfter();
        return;
    }
    if (host::Object* hand = VisualElement.Get()) hand->SetActive(true);
    host::Animator* a = animator();
    // The checks run left to right, each guarding the next: the controller is asked for the state
    // only once the animator exists and is initialized. A negative index means the state is
    // unknown.
    const bool playable = a && a->IsInitialized() && a->Controller()->FindState(state) >= 0;
    if (!playable) {
        if (doAfter) doAfter();
        return;
    }
    a->CrossFade(state, 0.1f);
    // Once, when the animator next leaves the state.
    AnimationCallback::AddOnExit(*a, state, std::move(doAfter));
}

void PointerHelper::PointerDown(DoAfter doAfter) { Press(PointerDownAnimation, std::move(doAfter)); }
void PointerHelper::PointerUp(DoAfter doAfter) { Press(PointerUpAnimation, std::move(doAfter)); }

void PointerHelper::PointerDownOn(std::string_view target, DoAfter doAfter) {
    host::Vec3 at = LocateTargetScreenPosition(target);
    // The target is located first, then the old motion is dropped; otherwise its next frame would
    // pull the hand away from the pressed spot.
    StopRunning("Requested PointerHandle to go down on a specific location while action is still running on it.");
    screenPosition(at);
    PointerDown(std::move(doAfter));
}

void PointerHelper::PointerUpOn(std::string_view target, DoAfter doAfter) {
    host::Vec3 at = LocateTargetScreenPosition(target);
    // Returns before StopRunning, so a motion in progress survives this call and OnFrame ends it
    // on its next skip-mode frame.
    if (Content::InSkipMode()) {
        screenPosition(at);
        if (doAfter) doAfter();
        return;
    }
    StopRunning("Requested PointerHandle to go up on a specific location while action is still running on it.");
    screenPosition(at);
    PointerUp(std::move(doAfter));
}

void PointerHelper::PointerDownOnScreenPosition(host::Vec3 screen, DoAfter doAfter) {
    StopRunning("Requested PointerHandle to go down on a specific location while action is still running on it.");
    screenPosition(screen);
    PointerDown(std::move(doAfter));
}

void PointerHelper::PointerUpOnScreenPosition(host::Vec3 screen, DoAfter doAfter) {
    if (Content::InSkipMode()) {
        screenPosition(screen);
        if (doAfter) doAfter();
        return;
    }
    StopRunning("Requested PointerHandle to go up on a specific location while action is still running on it.");
    screenPosition(screen);
    PointerUp(std::move(doAfter));
}

// Only records the start and the end; the first step is taken in OnFrame. In skip mode the hand is
// moved at once, without being activated and without touching a stored motion.
void PointerHelper::Glide(host::Vec3 target, DoAfter doAfter) {
    if (Content::InSkipMode()) {
        screenPosition(target);
        if (doAfter) doAfter();
        return;
    }
    if (host::Object* hand = VisualElement.Get()) hand->SetActive(true);
    StopRunning("Requested Movement on PointerHandle while action is still running on it.");
    Motion m;
    m.target = Flat(target);
    m.tracked = Flat(screenPosition());
    m.doAfter = std::move(doAfter);
    routine_ = std::move(m);
}

void PointerHelper::MoveTo(std::string_view target, DoAfter doAfter) { Glide(LocateTargetScreenPosition(target), std::move(doAfter)); }
// The end point is fixed here from the hand's present position, before Glide drops any motion
// still running.
void PointerHelper::MovePixels(host::Vec3 offset, DoAfter doAfter) { Glide(screenPosition() + offset, std::move(doAfter)); }
void PointerHelper::MoveToScreenPosition(host::Vec3 screen, DoAfter doAfter) { Glide(screen, std::move(doAfter)); }

// The hand's present position decides the circle: its distance from the centre is the radius and
// its direction the starting angle. There is no skip-mode branch because OnFrame completes the
// turn in one step then.
void PointerHelper::RotateAround(std::string_view centre, double degrees, DoAfter doAfter) {
    if (host::Object* hand = VisualElement.Get()) hand->SetActive(true);
    StopRunning("Requested Rotation Movement on PointerHandle while action is still running on it.");
    Motion m;
    m.circle = true;
    m.centre = Flat(LocateTargetScreenPosition(centre));
    m.angle = degrees * kDegrees;
    const host::Vec2 from = Flat(screenPosition()) - m.centre;
    // With the hand 30 right of and 40 above the centre, the angle is about 0.927 radians and the
    // radius 50. A hand exactly on the centre gets radius 0 and stays there while the turn runs.
    m.startAngle = std::atan2(from.y, from.x);
    m.radius = std::sqrt(double(from.x) * from.x + double(from.y) * from.y);
    m.doAfter = std::move(doAfter);
    routine_ = std::move(m);
}

// Needs a stored motion. The completion is moved out and routine_ cleared before the call, since
// the completion may start the next motion; clearing afterwards would erase it. References into
// the old motion are dead from here on, so OnFrame returns straight after calling this.
void PointerHelper::Finish() {
    DoAfter done = std::move(routine_->doAfter);
    routine_.reset();
    if (done) done();
}

void PointerHelper::OnFrame() {
    if (!routine_) return;
    Motion& m = *routine_;
    const bool skip = Content::InSkipMode();
    const double dt = host::Time::DeltaTime();
    if (m.circle) {
        if (!skip && std::abs(m.passed) < std::abs(m.angle)) {
            const double step = TurningSpeed * kTurnDegrees * dt;
            // Steps towards the angle from either side and clamps to it: at 85 of 90 degrees, a 10
            // degree step stops at 90. Negative angles count downwards.
            m.passed = m.angle > m.passed ? std::min(m.passed + step, m.angle) : std::max(m.passed - step, m.angle);
        } else {
            m.passed = m.angle;
        }
        const double a = m.startAngle + m.passed;
        Place({float(m.centre.x + m.radius * std::cos(a)), float(m.centre.y + m.radius * std::sin(a))});
        // Exact comparison of doubles works because the clamp and the skip branch both assign the
        // angle itself, not a sum that merely comes near it.
        if (m.passed == m.angle) Finish();
        return;
    }
    const host::Vec2 to = m.target - m.tracked;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y);
    // Ending this close also keeps the division by distance further down away from zero.
    if (skip || distance <= 0.1f) {
        Place(m.target);
        Finish();
        return;
    }
    // Never longer than what is left, so the hand cannot overshoot. At speed 100 and 0.02 seconds
    // a frame, a distance of 5 shrinks to 3, 1 and 0; the completion follows on the next frame.
    const float step = std::min(distance, float(MovementSpeed * dt));
    // Builds on the unrounded point. Steps of 0.4 pixel would be lost one by one if the start were
    // read back from screenPosition, which rounds them away.
    m.tracked = m.tracked + to * (step / distance);
    Place(m.tracked);
}

}  // namespace OrbelSystem
