/*
 * Decides which area a dragged object hovers over and carries out the drop. While enabled, an area
 * listens to its entity's trigger contacts, and HandleTrigger compares them with
 * Dragable::currentlyDragged before taking or freeing the class-wide hover slot. When the drag
 * ends, the Dragable calls ForceDrop on the slot's holder, which leads to OnDrop directly or
 * through a game event. Hover changes are passed on to the Dragable, which raises its own events
 * and switches its entity's state.
 */
#include "scene/DropArea.h"

#include "core/AbstractEntityContent.h"
#include "core/MatchUtil.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "scene/Entity.h"

namespace OrbelSystem {

DragAndDropEvent& DropArea::AnyEventOnAny() {
    static DragAndDropEvent e;
    return e;
}
DragAndDropEvent& DropArea::AnyHooverEnter() {
    static DragAndDropEvent e;
    return e;
}
DragAndDropEvent& DropArea::AnyHooverLeave() {
    static DragAndDropEvent e;
    return e;
}
DragAndDropEvent& DropArea::AnyDrop() {
    static DragAndDropEvent e;
    return e;
}

void DropArea::ResetStatics() {
    ResetHoover();
    AnyEventOnAny().Clear();
    AnyHooverEnter().Clear();
    AnyHooverLeave().Clear();
    AnyDrop().Clear();
}

Entity* DropArea::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

host::Collider2D* DropArea::attachedCollider() {
    Entity* e = entity();
    return e ? e->attachedCollider2D() : nullptr;
}

bool DropArea::canAcceptCurrentDrag() const {
    const Dragable* dragged = Dragable::currentlyDragged();
    if (!dragged) return false;
    // An area without types accepts everything, but an area with types refuses a dragged object
    // that has none.
    if (AcceptedDragTypes.empty()) return true;
    if (dragged->DragTypes.empty()) return false;
    return MatchUtil::AnyMatching(AcceptedDragTypes, dragged->DragTypes);
}

void DropArea::OnEnable() {
    Entity* e = entity();
    if (!e) return;
    // Removing first keeps it to one subscription however often the area is enabled.
    e->TriggerChange.Remove(*this);
    e->TriggerChange.Add(*this, [this](const TriggerEventData& contact) { HandleTrigger(contact); });
    subscribedTo_ = host::Weak<Entity>(e);
}

void DropArea::OnDisable() {
    // Frees the slot without a hover leave, so a disabled area cannot receive the drop.
    if (isHoovered()) ResetHoover();
    // Uses the entity remembered at subscription, so the handler is removed from the one it was
    // added to.
    if (Entity* e = subscribedTo_.Get()) e->TriggerChange.Remove(*this);
    subscribedTo_ = {};
}

void DropArea::HandleTrigger(const TriggerEventData& contact) {
    Entity* own = entity();
    // canAcceptCurrentDrag is false without a drag, so dragged cannot be null below.
    if (!own || !IsEnabled() || !canAcceptCurrentDrag()) return;
    if (AbstractEntityContent* record = own->contentEntity(); record && record->SuppressEvents()) return;
    Dragable* dragged = Dragable::currentlyDragged();
    host::Collider2D* draggedCollider = dragged->attachedCollider();
    // A contact can be reported from either side: by this area's entity with the dragged collider,
    // or by the dragged entity with this area's collider. Contacts with other colliders are
    // ignored.
    const bool onThisArea = contact.triggeredOn == own && contact.collider == draggedCollider;
    const bool onDragged = contact.triggeredOn == dragged->entity() && contact.collider == attachedCollider();
    if (!onThisArea && !onDragged) return;
    // Everything but an exit counts as touching, so an area refused earlier can still take the
    // slot on a later contact, once the holder has left it.
    const bool touching = contact.type != TriggerEventData::Type::Exit;
    if (touching && !isHoovered()) {
        DropArea* holder = currentlyHoovered();
        // With Priority 2 this area displaces a holder with 1, but not another with 2.
        if (holder && holder->Priority >= Priority) return;
        _currentlyHoovered = host::Weak<DropArea>(this);
        OnHooverEnter(*dragged, nullptr);
    } else if (!touching && isHoovered() && contact.collider == draggedCollider) {
        // Cleared before the event, so leave handlers already see the area as not hovered.
        ResetHoover();
        OnHooverLeave(*dragged, nullptr);
    }
}

void DropArea::ForceDrop(Dragable& drag, host::PointerEventData* pointer) {
    if (Dragable::CurrentInteractionHadDragEvent) return;
    ResetHoover();
    // Set before the event is triggered, so a drop that is still waiting already blocks a second
    // one.
    Dragable::CurrentInteractionHadDragEvent = true;
    Content* content = Content::Instance();
    if (!triggerDropEvent || !content) {
        OnDrop(drag, pointer);
        return;
    }
    // Weak references, because either object may be gone when the action runs; then nothing is
    // dropped.
    host::Weak<DropArea> self(this);
    host::Weak<Dragable> dragged(&drag);
    // The drop may run frames later, when the press and its pointer record have moved on.
    content->TriggerEvent(GameEvent("drop", {Entity::NameOf(drag.entity()), Entity::NameOf(entity())}),
                          [self, dragged] {
                              DropArea* area = self.Get();
                              Dragable* d = dragged.Get();
                              if (area && d) area->OnDrop(*d, nullptr);
                          });
}

void DropArea::OnHooverEnter(Dragable& drag, host::PointerEventData* pointer) {
    const DragAndDropEventData data{&drag, this, pointer, DragAndDropEventData::Type::HooverEnter};
    HooverEnter.Raise(data);
    AnyHooverEnter().Raise(data);
    AnyEvent.Raise(data);
    AnyEventOnAny().Raise(data);
    // Comes last, so the area's listeners run before the Dragable's own listeners and its change
    // to HooverState.
    drag._NotifyHooverEnter(data);
}

void DropArea::OnHooverLeave(Dragable& drag, host::PointerEventData* pointer) {
    const DragAndDropEventData data{&drag, this, pointer, DragAndDropEventData::Type::HooverLeave};
    HooverLeave.Raise(data);
    AnyHooverLeave().Raise(data);
    AnyEvent.Raise(data);
    AnyEventOnAny().Raise(data);
    drag._NotifyHooverLeave(data);
}

// Raises only the area's events; unlike the hover methods, it does not notify the Dragable.
void DropArea::OnDrop(Dragable& drag, host::PointerEventData* pointer) {
    if (Drop.Empty() && AnyDrop().Empty() && AnyEvent.Empty() && AnyEventOnAny().Empty()) return;
    const DragAndDropEventData data{&drag, this, pointer, DragAndDropEventData::Type::Drop};
    Drop.Raise(data);
    AnyDrop().Raise(data);
    AnyEvent.Raise(data);
    AnyEventOnAny().Raise(data);
}

}  // namespace OrbelSystem
