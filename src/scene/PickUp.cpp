/*
 * Moves an entity, or the next item of a stack, into the inventory on a tap. DefaultAction picks
 * the item and orders the grab, the pickup event and Add, which does the transfer. Stack progress
 * lives as a string in the content store and not in the component, so the stack methods share it
 * through StackIndex.
 */
#include "scene/PickUp.h"

#include "core/AbstractEntityContent.h"
#include "core/IInterfaceElement.h"
#include "core/TextConversions.h"
#include <algorithm>
#include "core/content/Content.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

Entity* PickUp::entity() const {
    if (!_entity) _entity = host::Weak<Entity>(EntityOfBehaviour(*this));
    return _entity.Get();
}

// ---- stack progress

std::string PickUp::ProgressKey() const {
    // The key depends on the name, so renaming the entity starts its stack from 0 again.
    Entity* own = entity();
    return "pickUp " + (own ? Entity::NameOf(own) : GetObject()->Name());
}

int PickUp::StackIndex() const {
    const Content* content = Content::Instance();
    if (!content) return 0;
    const std::optional<int> index = TextConversions::ParseInt32(content->GetString(ProgressKey()));
    // Missing, unreadable or negative progress counts as 0, which also keeps the callers' casts to
    // size_t from wrapping.
    return index && *index > 0 ? *index : 0;
}

void PickUp::StackIndex(int index) {
    if (Content* content = Content::Instance()) content->SetString(ProgressKey(), std::to_string(index));
}

AbstractEntityContent* PickUp::NextItem() const {
    if (Stack.empty()) {
        Entity* own = entity();
        return own ? own->contentEntity() : nullptr;
    }
    size_t index = static_cast<size_t>(StackIndex());
    // With three names and Refill, index 4 gives entry 1; without Refill, index 3 is past the end
    // and gives null.
    if (Refill) index %= Stack.size();
    return index < Stack.size() ? AbstractEntityContent::FromName(Stack[index]) : nullptr;
}

bool PickUp::SomethingInStack() const {
    const size_t index = static_cast<size_t>(StackIndex());
    // An empty Stack hands out the entity's own record up to StackCount times. A negative count is
    // raised to 0 first, since the cast would make it huge.
    const size_t limit = Stack.empty() ? static_cast<size_t>(std::max(StackCount, 0)) : Stack.size();
    if (!Refill && index >= limit) return false;
    const Content* content = Content::Instance();
    const AbstractEntityContent* next = NextItem();
    // An item that still lies in an inventory blocks the stack, even with Refill, until it has
    // left.
    return !(next && content && content->AnyInventoryContains(next));
}

// ---- the tap

void PickUp::DefaultAction() {
    Entity* own = entity();
    AbstractEntityContent* record = own ? own->contentEntity() : nullptr;
    Content* content = Content::Instance();
    AbstractEntityContent* player = content ? content->PlayerEntity() : nullptr;
    const bool closeUp = content && content->InCloseup();
    if (player && !closeUp) player->LookAt(record ? record->name() : std::string());
    AbstractEntityContent* item = record;
    if (IsStack) {
        if (!SomethingInStack()) {
            TriggerGestureEvent("click", {record ? record->name() : GetObject()->Name()});
            return;
        }
        item = NextItem();
    }
    if (!item) return;
    // The callbacks carry names and a weak handle instead of pointers, so they can cope with a
    // record or this component vanishing before they run.
    const std::string itemName = item->name();
    const std::string ownName = record ? record->name() : std::string();
    host::Weak<PickUp> self(this);
    auto add = [self, itemName] {
        if (PickUp* p = self.Get()) p->Add(itemName);
    };
    auto announce = [itemName] { TriggerGestureEvent("pickup", {itemName}); };
    const bool grab = player && !closeUp && !SuppressGrabAnimation;
    // This flag sets the order: either the item is added and then announced, or the event goes
    // first and the adding is passed along as its callback.
    if (ActionBeforeDialogue) {
        if (grab) {
            player->Grab(record, add, announce);
        } else {
            add();
            announce();
        }
        return;
    }
    TriggerGestureEvent("pickup", {itemName}, [add, grab, ownName] {
        // The player is looked up anew inside the callback. If there is none, the item is added
        // without a grab, so it is not lost.
        Content* facade = grab ? Content::Instance() : nullptr;
        AbstractEntityContent* p = facade ? facade->PlayerEntity() : nullptr;
        if (p) p->Grab(AbstractEntityContent::FromName(ownName), add);
        else add();
    });
}

void PickUp::Add(const std::string& itemName) {
    Content* content = Content::Instance();
    AbstractEntityContent* item = AbstractEntityContent::FromName(itemName);
    if (!content || !item) return;
    content->AddToInventory(item, "");
    if (IsStack) {
        int next = StackIndex() + 1;
        // In a stack of three, index 2 steps to 3 and wraps to 0. The check for an empty Stack
        // avoids a division by zero; the counter then simply keeps rising.
        if (Refill && !Stack.empty()) next %= static_cast<int>(Stack.size());
        StackIndex(next);
    } else if (Entity* own = entity()) {
        // A single item disables its record once taken, while a stack stays in place for the next
        // tap.
        if (AbstractEntityContent* record = own->contentEntity()) record->Disable();
    }
    if (IInterfaceElement* toggle = content->GetInterfaceElement("InventoryToggle")) toggle->Highlight();
}

// Transfers the entity's own record directly, with no event or grab, and leaves the stack index
// and the record's enabled state alone.
void PickUp::MoveToInventory() {
    Content* content = Content::Instance();
    Entity* own = entity();
    AbstractEntityContent* record = own ? own->contentEntity() : nullptr;
    if (!content || !record) return;
    content->AddToInventory(record, "");
    if (IInterfaceElement* toggle = content->GetInterfaceElement("InventoryToggle")) toggle->Highlight();
}

}  // namespace OrbelSystem
