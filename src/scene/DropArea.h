#pragma once
// An entity that dragged objects can be dropped on. It watches its entity's trigger contacts: while an
// object is dragged, a contact with it makes this the one hovered area (class-wide); the higher Priority
// takes the slot, a tie keeps the holder, and the displaced area gets no hover leave. At the end of the
// drag the dragged object hands itself over (ForceDrop): at most one drop per press, either at once or
// through the game event "drop" [dragged, area], whose default action is the drop.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "scene/Dragable.h"

namespace OrbelSystem {

class DropArea : public host::Component, public IEntityBehaviour {
public:
    int Priority = 0;
    std::vector<std::string> AcceptedDragTypes;
    bool triggerDropEvent = false;

    template <class V>
    void VisitFields(V& v) {
        v("Priority", Priority);
        v("AcceptedDragTypes", AcceptedDragTypes);
        v("triggerDropEvent", triggerDropEvent);
    }

    DragAndDropEvent AnyEvent, HooverEnter, HooverLeave, Drop;
    static DragAndDropEvent& AnyEventOnAny();
    static DragAndDropEvent& AnyHooverEnter();
    static DragAndDropEvent& AnyHooverLeave();
    static DragAndDropEvent& AnyDrop();

    static DropArea* currentlyHoovered() { return _currentlyHoovered.Get(); }
    static bool somethingHoovered() { return currentlyHoovered() != nullptr; }
    static void ResetHoover() { _currentlyHoovered = {}; }
    static void ResetStatics();
    bool isHoovered() const { return currentlyHoovered() == this; }
    bool canAcceptCurrentDrag() const;

    std::string description() const override { return "dropArea"; }
    host::Component& component() override { return *this; }
    Entity* entity() override;
    host::Collider2D* attachedCollider();

    void ForceDrop(Dragable& drag, host::PointerEventData* pointer);
    virtual void OnHooverEnter(Dragable& drag, host::PointerEventData* pointer);
    virtual void OnHooverLeave(Dragable& drag, host::PointerEventData* pointer);
    virtual void OnDrop(Dragable& drag, host::PointerEventData* pointer);
    void HandleTrigger(const TriggerEventData& contact);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline host::Weak<DropArea> _currentlyHoovered;
    host::Weak<Entity> entity_;
    host::Weak<Entity> subscribedTo_;
};

}  // namespace OrbelSystem
