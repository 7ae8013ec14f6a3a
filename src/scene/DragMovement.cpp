/*
 * Turns a press on a character into walking. StartDetection claims the press and stores where it
 * hit and where the entity stood, Detect turns those two points into a walking goal on each call,
 * and StopDetection releases the claim. The dragged names are class-wide, while the gesture state
 * belongs to the instance.
 */
#include "scene/DragMovement.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/input/PointerEventData.h"
#include "scene/Entity.h"

namespace OrbelSystem {

AbstractEntityContent* DragMovement::currentlyDragged() { return AbstractEntityContent::FromName(currentlyDragged_); }
AbstractEntityContent* DragMovement::lastDragged() { return AbstractEntityContent::FromName(lastDragged_); }

void DragMovement::ResetStatics() {
    currentlyDragged_.clear();
    lastDragged_.clear();
}

Entity* DragMovement::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(GetComponent<Entity>());
    return entity_.Get();
}

void DragMovement::StartDetection(host::PointerEventData& pointer) {
    Entity* e = entity();
    if (!e || !e->movement()) return;  // nothing could walk: the press stays a click
    _CurrentState = GestureDectectionState::DecidedTrue;
    if (pointer.pointerPressRaycast.IsValid()) _PointerDownPosition = pointer.pointerPressRaycast.worldPosition;
    _EntityPositionOnPress = e->position();
    // lastDragged_ outlives the gesture: StopDetection clears only currentlyDragged_.
    currentlyDragged_ = lastDragged_ = Entity::NameOf(e);
    if (Content* content = Content::Instance(); content && SetPlayerEntityWhenDragged) content->playerName = currentlyDragged_;
}

GestureDectectionState DragMovement::Detect(host::PointerEventData& pointer) {
    if (_CurrentState != GestureDectectionState::DecidedTrue) return _CurrentState;
    Entity* e = entity();
    IMovementSide* walker = e ? e->movement() : nullptr;
    // Keeps the grip offset. With the press hit at (2, 0), the entity then at (3, 1) and the
    // pointer now at (5, 0), the goal is (6, 1). An invalid raycast sends no new goal.
    if (walker && pointer.pointerCurrentRaycast.IsValid())
        walker->MoveTo(pointer.pointerCurrentRaycast.worldPosition - _PointerDownPosition + _EntityPositionOnPress,
                       false, {});
    return _CurrentState;
}

void DragMovement::StopDetection(host::PointerEventData&) {
    // The player name is cleared only if this gesture claimed the press, so this must run before
    // _CurrentState is reset.
    if (_CurrentState == GestureDectectionState::DecidedTrue && SetPlayerEntityWhenDragged &&
        UnSetPlayerEntityWhenDragEnds)
        if (Content* content = Content::Instance()) content->playerName.clear();
    if (_CurrentState == GestureDectectionState::DecidedTrue) currentlyDragged_.clear();
    _CurrentState = GestureDectectionState::NotInitalized;
}

}  // namespace OrbelSystem
