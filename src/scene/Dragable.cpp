/*
 * Implements the drag gesture from press to release. StartDetection records the grip offset, depth
 * and viewport position, Detect waits until the pointer has moved far enough, then takes the
 * class-wide slot and lets FollowPointer move the entity on later calls. StopDetection leads to
 * EndDrag, which frees the slot, raises the end event and hands the drop to the hovered DropArea.
 * The glide back on screen hangs on the object's own DragEnd event, which OnStart subscribes to.
 */
#include "scene/Dragable.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "core/input/ScreenUtil.h"
#include "host/Log.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"
#include "scene/DropArea.h"
#include "scene/WalkableAreas.h"
#include "scene/Entity.h"

namespace OrbelSystem {

host::Camera* DragCamera() {
    Content* content = Content::Instance();
    if (host::Camera* room = content ? content->MainCamera() : nullptr) return room;
    return host::Camera::Main();
}

Entity* EntityOfBehaviour(const host::Component& behaviour) {
    if (Entity* own = behaviour.GetComponent<Entity>()) return own;
    auto* state = behaviour.GetComponent<EntityState>();
    return state ? state->entity() : nullptr;
}

namespace {
std::optional<host::Vec2> ViewportPoint(const host::PointerEventData& pointer) {
    host::Camera* camera = DragCamera();
    if (!camera) return std::nullopt;
    const host::Vec3 v = camera->ScreenToViewportPoint({pointer.position.x, pointer.position.y, 0});
    return host::Vec2{v.x, v.y};
}

float DetectionThreshold() {
    Content* content = Content::Instance();
    // Without a Content the default member value of a temporary one serves as the threshold.
    return content ? content->DragDetectionThreshold : Content{}.DragDetectionThreshold;
}
}  // namespace

// The class-wide events are function-local statics, built on first use, so subscribing does not
// depend on the initialisation order of other source files.
DragAndDropEvent& Dragable::AnyEventOnAny() {
    static DragAndDropEvent e;
    return e;
}
DragAndDropEvent& Dragable::AnyDragStart() {
    static DragAndDropEvent e;
    return e;
}
DragAndDropEvent& Dragable::AnyDragEnd() {
    static DragAndDropEvent e;
    return e;
}

// Drops the subscribers as well as the slot and the flag, so class-wide listeners must subscribe
// again after a reset.
void Dragable::ResetStatics() {
    _currentlyDragged = {};
    CurrentInteractionHadDragEvent = false;
    AnyEventOnAny().Clear();
    AnyDragStart().Clear();
    AnyDragEnd().Clear();
}

Entity* Dragable::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

host::Rigidbody2D* Dragable::attachedBody() {
    Entity* e = entity();
    return e ? e->attachedRigidbody2D() : nullptr;
}

host::Collider2D* Dragable::attachedCollider() {
    Entity* e = entity();
    return e ? e->attachedCollider2D() : nullptr;
}

// ---- life cycle

void Dragable::OnCreate() {
    SetStartPosition();
    Content::AfterRoomChange().Add(*this, [this](const ChangeRoomEventData& d) { SetDragMovement(d); });
}

void Dragable::OnStart() {
    DragEnd.Add(*this, [this](const DragAndDropEventData& d) { StartClampAnimation(d); });
    // A constraint on the same object is stored here, and constraint() returns a stored one before
    // it looks at dragConstraint.
    if (!_constraint.Get()) constraint(GetComponent<IConstrainPosition>());
}

void Dragable::SetStartPosition() { startPosition = GetObject()->Position(); }

// Resolves in order: the stored constraint, then the one on the object named by dragConstraint,
// which is stored once found, then the room view. The room view is returned without being stored,
// so a constraint that turns up later still takes over.
IConstrainPosition* Dragable::constraint() {
    if (IConstrainPosition* own = _constraint.Get()) return own;
    if (host::Object* named = dragConstraint.Get()) {
        constraint(named->GetComponent<IConstrainPosition>());
        if (IConstrainPosition* found = _constraint.Get()) return found;
    }
    return &RoomViewConstraint::Instance();
}

void Dragable::SetDragMovement(const ChangeRoomEventData&) {
    if (!constraintInMovementArea) return;
    ComponentAs<IConstrainPosition> area = Neighbour<IWalkableAreas>::Get().CurrentMovementArea();
    // The walkable area replaces whatever constraint was stored. A room that reports no area
    // leaves _constraint as it was.
    if (area.Get()) _constraint = area;
}

// ---- the gesture

void Dragable::StartDetection(host::PointerEventData& pointer) {
    if (SkipOnInteraction && Content::CanSkip()) Content::Skip();
    Entity* e = entity();
    const host::Vec3 at = e ? e->position() : GetObject()->Position();
    pressDepth_ = at.z;
    _DragOffset = {};
    if (UseDragOffset) {
        const host::Vec3 p = ScreenUtil::WorldPositionFromPointerEvent(&pointer);
        // Keeps the grip point under the pointer. An entity at (5, 2) pressed at (4.5, 2.5) gets
        // the offset (0.5, -0.5); when the pointer reaches (6, 3), FollowPointer aims for (6.5,
        // 2.5).
        _DragOffset = {at.x - p.x, at.y - p.y, 0};
    }
    // Starts from the current facing; the parameter means looking left, hence the negation.
    if (lookTowardsDragDirection && e) dragDirectionUpdateThresholds.ResetThreshold(!e->lookingRight);
    lastPointer_.Set(&pointer);
    const std::optional<host::Vec2> down = ViewportPoint(pointer);
    pointerDownPos_ = down ? host::Vec3{down->x, down->y, 0} : host::Vec3{};
    _currentState = GestureDectectionState::Undediced;
}

GestureDectectionState Dragable::Detect(host::PointerEventData& pointer) {
    lastPointer_.Set(&pointer);
    if (_currentState == GestureDectectionState::Undediced) {
        const std::optional<host::Vec2> now = ViewportPoint(pointer);
        const host::Vec2 down{pointerDownPos_.x, pointerDownPos_.y};
        // Both points are in viewport units, so the distance does not depend on the resolution.
        // With a threshold of 0.02, moving from (0.50, 0.50) to (0.53, 0.50) gives 0.03 and starts
        // the drag. Without a camera there is no point and the press stays undecided.
        if (now && host::Vec2::Distance(*now, down) > DetectionThreshold()) {
            CurrentInteractionHadDragEvent = false;
            if (Entity* e = entity()) e->AbortClick();
            _currentState = GestureDectectionState::DecidedTrue;
            // The slot is taken before the state change and the start event, so their handlers
            // already see this object as currentlyDragged. The entity itself first follows the
            // pointer on the next Detect call.
            _currentlyDragged = host::Weak<Dragable>(this);
            SetState(DragState);
            OnDragStart(&pointer);
        }
    } else if (_currentState == GestureDectectionState::DecidedTrue && !pausedDrag_) {
        FollowPointer(pointer);
        // Only seen when the release itself was swallowed; normally the pointer up ends the drag.
        if (!OrbelInput::pointerPresent()) {
            EndDrag(&pointer, {});
            _currentState = GestureDectectionState::Finished;
        }
    }
    return _currentState;
}

void Dragable::StopDetection(host::PointerEventData& pointer) {
    // Finished has two sources. After StopDrag the slot is still held, so the drag is ended here
    // without a drop. After Detect ended the drag itself the slot is already empty, and
    // isDragged() prevents a second drag end.
    if (_currentState == GestureDectectionState::DecidedTrue)
        EndDrag(&pointer, {.resetToStart = true});
    else if (_currentState == GestureDectectionState::Finished && isDragged())
        EndDrag(&pointer, {.drop = false});  // a stopped drag still ends, but drops nothing
    lastPointer_.Set(&pointer);
    _currentState = GestureDectectionState::NotInitalized;
    // A pause must not carry over into the next press, where Detect would then decide the drag but
    // never follow the pointer.
    pausedDrag_ = false;
}

void Dragable::FollowPointer(host::PointerEventData& pointer) {
    Entity* e = entity();
    if (!e) return;
    const host::Vec3 p = ScreenUtil::WorldPositionFromPointerEvent(&pointer);
    host::Vec3 target{p.x + _DragOffset.x, p.y + _DragOffset.y, pressDepth_};
    if (IConstrainPosition* c = constraint()) target = c->Constrain(target);
    AbstractEntityContent* record = e->contentEntity();
    // A snapped entity stays where it is unless UpdatePositionWhenSnapped is set; turning towards
    // the pointer below still happens.
    if (UpdatePositionWhenSnapped || !record || record->snappedTo().empty()) e->position(target);
    if (lookTowardsDragDirection && dragDirectionUpdateThresholds.UpdateFromDelta(pointer.delta)) {
        if (dragDirectionUpdateThresholds.looksLeft()) e->LookLeft();
        else e->LookRight();
    }
}

void Dragable::EndDrag(host::PointerEventData* pointer, EndSettings settings) {
    // Emptied first, so handlers of the rest state and of the drag end no longer find a drag in
    // progress, and drop areas ignore contacts from here on.
    _currentlyDragged = {};
    // A Dragable disabled during the drag keeps its current state unless SetRestStateWhenDisabled
    // is set.
    if (IsEnabled() || SetRestStateWhenDisabled) SetState(RestState);
    if (settings.resetToStart) {
        if (resetStartPositiononDrop) GetObject()->SetPosition(startPosition);
        if (!resetSnappedToOnDrop.empty())
            if (Entity* e = entity(); AbstractEntityContent* record = e ? e->contentEntity() : nullptr)
                record->SetSnappedTo(resetSnappedToOnDrop);
    }
    // The drag end comes before the drop, so listeners see DragEnd first. The position and snap
    // resets above are already done by then.
    OnDragEnd(pointer);
    if (settings.drop && TriggerDrop && !CurrentInteractionHadDragEvent)
        if (DropArea* area = DropArea::currentlyHoovered()) area->ForceDrop(*this, pointer);
    // Must follow the drop, which reads the hovered area. It also frees the slot when nothing was
    // dropped, and raises no hover leave.
    DropArea::ResetHoover();
}

void Dragable::RestartDrag(host::PointerEventData* pointer) {
    host::Log::Info("RESETTING DRAG");
    if (!pointer) {
        host::Log::Warning("Dragable " + GetObject()->Name() +
                           ": the drag is reset without a proper pointer event; using the last one");
        pointer = lastPointer_.Get();
    }
    // StartDetection measures offset, depth and press point anew and makes the gesture undecided,
    // so the pointer must cross the threshold again before the entity follows.
    if (pointer) StartDetection(*pointer);
}

void Dragable::SetDragged(host::PointerEventData* pointer, bool value) {
    Dragable* dragged = currentlyDragged();
    if (value && dragged && dragged != this) dragged->OnDragEnd(pointer);
    if (!value && dragged == this) OnDragEnd(pointer);
}

// ---- events

void Dragable::Raise(DragAndDropEvent& own, DragAndDropEvent& anyOfKind, DragAndDropEventData::Type type,
                     host::PointerEventData* pointer) {
    if (own.Empty() && anyOfKind.Empty() && AnyEvent.Empty() && AnyEventOnAny().Empty()) return;
    const DragAndDropEventData data{this, nullptr, pointer, type};
    own.Raise(data);
    anyOfKind.Raise(data);
    AnyEvent.Raise(data);
    AnyEventOnAny().Raise(data);
}

void Dragable::OnDragStart(host::PointerEventData* pointer) {
    Raise(DragStart, AnyDragStart(), DragAndDropEventData::Type::DragStart, pointer);
}

void Dragable::OnDragEnd(host::PointerEventData* pointer) {
    Raise(DragEnd, AnyDragEnd(), DragAndDropEventData::Type::DragEnd, pointer);
}

void Dragable::_NotifyHooverEnter(const DragAndDropEventData& data) {
    HooverEnter.Raise(data);
    AnyEvent.Raise(data);
    AnyEventOnAny().Raise(data);
    SetState(HooverState);
}

void Dragable::_NotifyHooverLeave(const DragAndDropEventData& data) {
    HooverLeave.Raise(data);
    AnyEvent.Raise(data);
    AnyEventOnAny().Raise(data);
    // Without a HooverState the enter changed no state, so there is nothing to undo.
    if (HooverState && DragState) SetState(DragState);
}

void Dragable::SetState(const host::Weak<EntityState>& state) {
    EntityState* s = state.Get();
    Entity* e = entity();
    // An unassigned or vanished state leaves the entity's state alone, which makes each of the
    // state fields optional.
    if (s && e) e->currentEntityState(s);
}

// ---- the glide back on screen

void Dragable::StartClampAnimation(const DragAndDropEventData&) {
    // Two glides at once would both move the entity, so the running one is stopped first.
    if (clampAnimationRoutine_) StopRoutine(clampAnimationRoutine_);
    clampAnimationRoutine_ = StartRoutine(GlideOnScreen());
}

host::Routine Dragable::GlideOnScreen() {
    host::Camera* camera = DragCamera();
    if (!camera) co_return;
    // The bounds are taken once per glide, so a camera that moves meanwhile is not followed. A
    // clampBorder of 0.1 gives the viewport range 0.1 to 0.9 on both axes.
    const host::Vec3 topRight = camera->ViewportToWorldPoint({1 - clampBorder, 1 - clampBorder, 0});
    const host::Vec3 bottomLeft = camera->ViewportToWorldPoint({clampBorder, clampBorder, 0});
    for (;;) {
        Entity* e = entity();
        if (!e) co_return;
        host::Vec3 at = e->position();
        const bool right = at.x > topRight.x, top = at.y > topRight.y;
        const bool left = at.x < bottomLeft.x, bottom = at.y < bottomLeft.y;
        if (!right && !top && !left && !bottom) co_return;
        auto toward = [&](host::Vec3 point) {
            const host::Vec3 step = point - at;
            const float length = step.Length();
            // clampAnimationSpeed is a distance per frame, not per second. Past a right bound of
            // 10 at x 12.5, with depth 0 and speed 1, the entity goes to 11.5, 10.5 and then
            // exactly 10. Taking the point itself for short steps prevents overshooting and a
            // division by a zero length.
            at = length <= clampAnimationSpeed ? point : at + step * (clampAnimationSpeed / length);
        };
        // The steps build on each other through at, so an entity beyond a corner moves on both
        // axes in one frame.
        if (right) toward({topRight.x, at.y, 0});
        if (top) toward({at.x, topRight.y, 0});
        if (left) toward({bottomLeft.x, at.y, 0});
        if (bottom) toward({at.x, bottomLeft.y, 0});
        e->position(at);
        co_await host::NextFrame{};
    }
}

}  // namespace OrbelSystem
