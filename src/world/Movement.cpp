/*
 * Walks a character to a target along a path, one step a frame, and keeps its depth, scale and
 * sorting in step with the room. MoveTo stores the target and callback and starts WalkRoutine,
 * which asks the current area for a path, moves through its steps and finishes through EndOrder.
 * StopMovement ends a walk without calling back. The order number changes whenever an order
 * starts, stops or ends, which lets the starting code tell whether its walk is still the current
 * one. Pausing leaves the routine alive and waiting.
 */
#include "world/Movement.h"

#include "core/AbstractEntityContent.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Time.h"
#include "host/render/Renderer.h"
#include "scene/Entity.h"
#include "world/ExclusiveVisibility.h"
#include "world/MovementArea.h"
#include "world/Room.h"

namespace OrbelSystem {

namespace {
host::Vec2 Flat(host::Vec3 v) { return {v.x, v.y}; }

Room* CurrentRoom() {
    // The cast also gives null when the current room is of another type, and callers then fall
    // back to a room above the walker or do without.
    const Content* content = Content::Instance();
    return content ? dynamic_cast<Room*>(content->CurrentRoom()) : nullptr;
}
}  // namespace

// ---- life cycle

void Movement::OnCreate() {
    originalScale();
    ByName().Register(GetObject()->Name(), host::Weak<Movement>(this));
}

void Movement::OnEnable() {
    // Removing first keeps a single registration however often the walker is enabled.
    Content::AfterFadeOutOnRoomChange().Remove(*this);
    Content::AfterFadeOutOnRoomChange().Add(*this, [this](const ChangeRoomEventData& data) { FinalizeOnRoomChange(data); });
    ApplyDepth();
}

void Movement::OnDisable() {
    Content::AfterFadeOutOnRoomChange().Remove(*this);
    if (!GetObject()->ActiveInHierarchy()) ReleaseGrabGates();  // the grab routine stopped with the object
}

void Movement::OnStart() {
    // Unlike the room change handler, this one stays registered while the walker is disabled and
    // goes only in OnDestroy.
    MovementArea::AnyAreaClick().Remove(*this);
    MovementArea::AnyAreaClick().Add(*this, [this](const AreaClickEventData& data) { AreaClick(data); });
}

// A walker that goes with its room must not hear later taps.
void Movement::OnDestroy() {
    ReleaseGrabGates();
    MovementArea::AnyAreaClick().Remove(*this);
    Content::AfterFadeOutOnRoomChange().Remove(*this);
}

void Movement::OnFrame() {
    host::Object* self = GetObject();
    host::Vec3 p = self->Position();
    // Depth follows height: at y = 5, z becomes 0.5. The comparison spares a position write in
    // frames where nothing changed.
    if (p.z != p.y / 10) {
        p.z = p.y / 10;
        self->SetPosition(p);
    }
}

// ---- orders

// A shown panel that prevents movement refuses one order (without calling back) and clears its flag.
bool Movement::RefusedByExclusivePanel() {
    if (!ExclusiveVisibility::stopMovement) return false;
    host::Log::Error("Got MovementOrder while the exclusive Visibility prevents it.");
    ExclusiveVisibility::stopMovement = false;
    return true;
}

// The checks run from cheapest outcome to a real walk: an order that is not allowed, is already at
// its target or comes in skip mode calls back at once, before this returns. Callers must therefore
// be ready for doAfter to run inside the call.
void Movement::MoveTo(host::Vec3 pos, bool ignorePathfinding, DoAfter doAfter) {
    if (!_movementAllowed) {
        if (doAfter) doAfter();
        return;
    }
    if (host::Vec3::Distance(GetObject()->Position(), pos) < MovementTolerance) {
        StopMovement();
        if (doAfter) doAfter();
        return;
    }
    if (Content::InSkipMode()) {
        StopMovement();
        GetObject()->SetPosition(pos);
        if (doAfter) doAfter();
        return;
    }
    // The old walk stops even if the new order is then refused. An order replaced by a new one
    // loses its callback without a call.
    StopMovement();
    if (RefusedByExclusivePanel()) return;
    currentMoveTargetPosition_ = pos;
    // Without any area the walk goes straight to the target instead of failing for want of a path.
    currentMoveIgnoresPathfinding_ = ignorePathfinding || !currentArea();
    currentActionDoAfter_ = std::move(doAfter);
    // If order 7 ends within its first step, EndOrder makes the number 8, and an order given by
    // its callback makes it 9. The comparison below then fails, and the handle of the newer walk
    // is not overwritten.
    const unsigned order = ++order_;
    host::RoutineHandle walk = StartRoutine(WalkRoutine());
    // The first step may already have ended the order, and its callback may have given a new one.
    if (order_ == order && walk.IsRunning()) currentMoveTo_ = walk;
}

void Movement::StopMovement() {
    if (!currentMoveTo_) return;
    StopWalkRoutine();
    StopFootsteps();
    currentlyActiveAnimationParameter(std::string());
    currentMoveTo_ = {};
}

// Leaves the handle as it is; each caller clears or replaces it afterwards.
void Movement::StopWalkRoutine() {
    ++order_;
    if (currentMoveTo_.IsRunning()) StopRoutine(currentMoveTo_);
}

// Everything is reset before the callback runs, because the callback may call MoveTo. With the
// handle already empty, that call does not try to stop the routine it is running in, and with the
// callback moved out, it can store its own.
void Movement::EndOrder(bool callBack) {
    StopFootsteps();
    currentlyActiveAnimationParameter(std::string());
    _fast = false;
    StopDoubleClick();
    currentMoveTo_ = {};
    ++order_;
    DoAfter done = std::move(currentActionDoAfter_);
    currentActionDoAfter_ = {};
    if (callBack && done) done();
}

// Target, pathfinding choice and callback stay; only the path is sought again, from where the
// character stands now.
void Movement::RecalculatePathfindingOfCurrentMoveTo() {
    if (!IsWalking()) return;
    StopWalkRoutine();
    StopFootsteps();
    const unsigned order = order_;
    host::RoutineHandle walk = StartRoutine(WalkRoutine());
    currentMoveTo_ = (order_ == order && walk.IsRunning()) ? walk : host::RoutineHandle{};
}

void Movement::PauseMovement() {
    host::Log::Info("Pause movement called");
    // The parameter is switched off but its name is kept, so ResumeMovement can switch the same
    // one on again.
    if (Entity* e = entity(); e && !activeAnimationParameter_.empty()) e->AnimationBool(activeAnimationParameter_, false);
    MovementPaused = true;
}

void Movement::ResumeMovement() {
    if (!MovementPaused) return;
    host::Log::Info("Continue Movement called");
    if (Entity* e = entity(); e && IsWalking() && !activeAnimationParameter_.empty())
        e->AnimationBool(activeAnimationParameter_, true);
    MovementPaused = false;
}

void Movement::PauseAllMovements() {
    // The registry holds weak references, so walkers already destroyed are passed over.
    for (const auto& [name, walker] : ByName())
        if (Movement* m = walker.Get()) m->PauseMovement();
}

void Movement::ResumeAllMovements() {
    for (const auto& [name, walker] : ByName())
        if (Movement* m = walker.Get()) m->ResumeMovement();
}

INavigationSupplier* Movement::currentArea() {
    // The plain pointer is used only while the component behind it lives. An area that is not a
    // component fails this test, and the room's area is used. That fallback is not stored, so it
    // follows a change of room.
    if (currentArea_ && currentAreaComponent_) return currentArea_;
    currentArea_ = nullptr;
    Room* room = CurrentRoom();
    if (!room) room = GetObject()->GetComponentInParent<Room>(true);
    return room ? room->roomMovementArea() : nullptr;
}

void Movement::currentArea(INavigationSupplier* area) {
    currentArea_ = area;
    currentAreaComponent_ = host::Weak<host::Component>(dynamic_cast<host::Component*>(area));
}

void Movement::currentlyActiveAnimationParameter(const std::string& value) {
    // Path steps that share a parameter leave it on without a break; on a change the old one goes
    // off before the new one comes on. The name is recorded even without an entity.
    if (value != activeAnimationParameter_)
        if (Entity* e = entity()) {
            if (!activeAnimationParameter_.empty()) e->AnimationBool(activeAnimationParameter_, false);
            if (!value.empty()) e->AnimationBool(value, true);
        }
    activeAnimationParameter_ = value;
}

// ---- the walk

void Movement::Face(const PathStep& step, const PathStep* next) {
    Entity* e = entity();
    if (!e) return;
    const host::Vec3 here = GetObject()->Position();
    switch (step.facing) {
        case PathStep::FacingOption::Right: e->LookAtPoint(here + host::Vec3{1, 0, 0}); break;
        case PathStep::FacingOption::Left: e->LookAtPoint(here + host::Vec3{-1, 0, 0}); break;
        case PathStep::FacingOption::MoveDirection:
            // Without a following step there is no direction to take, so the character keeps its
            // facing.
            if (next) e->LookAtPoint(next->position);
            break;
        case PathStep::FacingOption::DontSet: break;
    }
}

host::Routine Movement::WalkRoutine() {
    // Start and goal are copied, so this walk keeps its own goal across the waits even if the
    // stored target changes.
    const host::Vec3 start = GetObject()->Position();
    const host::Vec3 goal = currentMoveTargetPosition_;
    INavigationSupplier* area = currentArea();
    if (currentMoveIgnoresPathfinding_) {
        path.clear();
        // The first point is where the character already stands, so the loop passes it without a
        // step.
        path.emplace_back(start, false, PathStep::FacingOption::MoveDirection, WalkAnimation);
        path.emplace_back(goal, false, PathStep::FacingOption::MoveDirection, WalkAnimation);
    } else if (area) {
        auto found = area->Path(Flat(start), Flat(goal));
        // Finding no path still counts as the end of the order, so whoever waits for the callback
        // goes on.
        if (!found) {
            EndOrder(true);
            co_return;
        }
        path = std::move(*found);
    } else {
        host::Log::Warning("No area to used for required pathfinding");
        EndOrder(true);
        co_return;
    }
    StartFootsteps();
    for (std::size_t i = 0; i < path.size();) {
        const host::Vec2 target = Flat(path[i].position);
        currentlyActiveAnimationParameter(path[i].animationParameter.empty() ? WalkAnimation : path[i].animationParameter);
        if (path[i].isTeleport) {
            co_await host::EndOfFrame{};
            host::Object* self = GetObject();
            // Only x and y jump; z is left to OnFrame, which derives it from the new height.
            self->SetPosition({target.x, target.y, self->Position().z});
            if (SetOrientationOnWalking && i + 1 < path.size()) Face(path[i], &path[i + 1]);
            if (Room* room = CurrentRoom(); room && !room->IsCloseUp()) {
                host::Log::Info("Applying Depth after Teleport");
                room->ApplyDepth(*this);
            }
            co_await host::NextFrame{};
            ++i;
            continue;
        }
        if (SetOrientationOnWalking)
            if (Entity* e = entity()) e->LookAtPoint({target.x, target.y, 0});
        for (;;) {
            host::Object* self = GetObject();
            const host::Vec3 here = self->Position();
            // Measured anew from the actual position each frame and in the plane only, so a shift
            // from elsewhere is corrected and z cannot keep the walk from arriving.
            const host::Vec2 offset = target - Flat(here);
            if (offset.Length() <= MovementTolerance) break;
            // Checked before skip mode, so a paused walker stays where it is even then.
            if (MovementPaused || Content::gamePaused()) {
                co_await host::NextFrame{};
                continue;
            }
            if (Content::InSkipMode()) {
                // Skipping goes to the goal of the whole order, passing over the remaining path
                // steps.
                self->SetPosition({goal.x, goal.y, here.z});
                EndOrder(true);
                co_return;
            }
            // Read every frame, so a change between walking and running takes effect in the middle
            // of a walk.
            const float step = (_fast ? RunSpeed : WalkSpeed) * host::Time::DeltaTime();
            // Landing exactly on the target prevents overshooting: at speed 4 and a frame of 0.05
            // s the step is 0.2, so with 0.15 left the character is put on the target.
            const host::Vec2 next = offset.Length() <= step ? target : Flat(here) + offset.Normalized() * step;
            self->SetPosition({next.x, next.y, here.z});
            co_await host::NextFrame{};
        }
        ++i;
    }
    EndOrder(true);
}

// ---- depth

Entity* Movement::entity() const { return GetObject()->GetComponent<Entity>(); }

std::string Movement::entityName() const {
    const Entity* e = entity();
    return e ? Entity::NameOf(e) : GetObject()->Name();
}

bool Movement::followDepthSorting() const {
    const Entity* e = entity();
    // The content record's setting wins over the component's own, which counts only without a
    // record.
    if (const AbstractEntityContent* record = e ? e->contentEntity() : nullptr) return record->FollowDepthSorting();
    return _followDepthSorting;
}

void Movement::ScaleTo(float factor) {
    // Dividing by the parent's scale makes the factor apply in the world: original scale 1, factor
    // 0.5 and a parent scaled by 2 give a local scale of 0.25. An axis on which the parent's scale
    // is 0 is not divided.
    host::Vec3 scale = originalScale() * factor;
    // A walker without a parent counts its parent's scale as 1.
    if (const host::Object* parent = GetObject()->Parent()) {
        const host::Vec3 lossy = parent->LossyScale();
        if (lossy.x != 0) scale.x /= lossy.x;
        if (lossy.y != 0) scale.y /= lossy.y;
        if (lossy.z != 0) scale.z /= lossy.z;
    }
    GetObject()->SetLocalScale(scale);
}

int Movement::sortingOrder() const {
    // The entity's order comes first, then that of the first renderer found, and 0 without either.
    // The setter takes the same way and does nothing when both are missing.
    if (Entity* e = entity()) return e->sortingOrder();
    const host::Renderer* r = GetObject()->GetComponentInChildren<host::Renderer>(true);
    return r ? r->sortingOrder : 0;
}

void Movement::sortingOrder(int order) {
    if (Entity* e = entity()) {
        e->sortingOrder(order);
        return;
    }
    if (host::Renderer* r = GetObject()->GetComponentInChildren<host::Renderer>(true)) r->sortingOrder = order;
}

void Movement::ApplyDepth() {
    Room* room = CurrentRoom();
    if (!room) room = GetObject()->GetComponentInParent<Room>(true);
    // Close-up rooms leave the walker's depth untouched, as after a teleport.
    if (room && !room->IsCloseUp()) room->ApplyDepth(*this);
}

}  // namespace OrbelSystem
