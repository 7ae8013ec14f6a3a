#pragma once
// A tap that takes a thing into the inventory: the player looks at it and grabs it (not in a close-up, not
// when suppressed), the item goes into the inventory at the grab's peak and "pickup" [item] follows the
// grab. Without ActionBeforeDialogue the event comes first and the taking is its default action.
//
// - A single thing leaves the scene (its record is disabled). A stack hands out the records named in Stack
//   in turn (or its own record, StackCount times, when Stack is empty); Refill starts again at the first
//   name. A stack with nothing to hand out, or whose next item is still in an inventory, raises "click"
//   [entity] instead.
// - The stack's progress is kept in a parasite of the facade, "pickUp " + the entity's name, which the save
//   game keeps (the record's own parasites are not saved). An index the stack no longer reaches (a shorter
//   Stack in newer scene data) hands out nothing, or wraps with Refill; a name that names no record picks
//   nothing and changes nothing.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "scene/EntityContracts.h"

namespace OrbelSystem {

class AbstractEntityContent;

class PickUp : public host::Component, public IDefaultAction {
public:
    // -- designer data
    bool _Active = true;
    bool SuppressGrabAnimation = false;
    bool IsStack = false;
    std::vector<std::string> Stack;
    int StackCount = 1;
    bool Refill = false;
    bool ActionBeforeDialogue = true;

    template <class V>
    void VisitFields(V& v) {
        v("_Active", _Active);
        v("SuppressGrabAnimation", SuppressGrabAnimation);
        v("IsStack", IsStack);
        v("Stack", Stack);
        v("StackCount", StackCount);
        v("Refill", Refill);
        v("ActionBeforeDialogue", ActionBeforeDialogue);
    }

    // -- IDefaultAction
    void DefaultAction() override;
    bool actionActive() const override { return _Active; }
    std::string description() const override { return "Pick up"; }
    host::Component& component() override { return *this; }

    Entity* entity() const;
    // The saved stack progress; 0 when nothing readable is stored.
    int StackIndex() const;
    void StackIndex(int index);
    bool SomethingInStack() const;
    // Into the inventory with the toggle highlighted (for animations and controls of the scene data).
    void MoveToInventory();

private:
    std::string ProgressKey() const;
    // The record handed out next; none when the stack's next name names no record.
    AbstractEntityContent* NextItem() const;
    void Add(const std::string& itemName);

    mutable host::Weak<Entity> _entity;
};

}  // namespace OrbelSystem
