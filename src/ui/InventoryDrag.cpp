/*
 * Moves an inventory entry with the pointer and turns the place where it is let go into a game
 * event or a placement in the room. OnBeginDrag lifts the entry out of its row, OnDrag follows the
 * pointer and closes the panel once the pointer leaves the drag area, and OnEndDrag picks the
 * outcome by whether the panel is still open. The entry's inDrag flag gates the later steps:
 * BackToRow clears it, and further drag calls do nothing until a new drag begins. The room may
 * answer a placement after the drag has ended, so the pending future is kept apart from the
 * component's lifetime.
 */
#include <memory>

#include "core/AbstractEntityContent.h"
#include "core/Future.h"
#include "core/content/Content.h"
#include "core/input/PointerRef.h"
#include "host/Object.h"
#include "host/input/EventSystem.h"
#include "host/input/PointerEventData.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "ui/InventoryUI.h"
#include "world/Room.h"

namespace OrbelSystem {

namespace {
void Trigger(std::string_view verb, std::initializer_list<std::string_view> objects) {
    if (Content* facade = Content::Instance()) facade->TriggerEvent(GameEvent(verb, objects));
}
void ResetIdle() {
    if (Content* facade = Content::Instance()) facade->ResetIdleTime();
}
Room* CurrentRoom() {
    Content* facade = Content::Instance();
    return facade ? dynamic_cast<Room*>(facade->CurrentRoom()) : nullptr;
}
// The pointer on the room's ground plane (z = 0), through the room's camera.
bool WorldPoint(host::Vec2 screen, host::Vec3& world) {
    Content* facade = Content::Instance();
    host::Camera* camera = facade ? facade->MainCamera() : nullptr;
    // Without a camera `world` is left untouched, so callers must check the result before they use
    // the point.
    if (!camera) return false;
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return true;
}
Entity* EntityOf(host::Collider2D* collider) {
    host::Object* object = collider ? collider->GetObject() : nullptr;
    if (!object) return nullptr;
    // The collider may sit on the entity's own object or on the object of one of its states; the
    // entity itself is tried first.
    if (auto* entity = object->GetComponent<Entity>()) return entity;
    if (auto* state = object->GetComponent<EntityState>()) return state->entity();
    return nullptr;
}
}  // namespace

InventoryUI* InventoryDrag::inventory() {
    // The search includes inactive parents, because the panel's visual can be switched off during
    // a drag. It also works for a lifted entry, which then hangs directly under the panel's
    // object.
    if (!_inventory) _inventory = host::Weak<InventoryUI>(GetObject()->GetComponentInParent<InventoryUI>(true));
    return _inventory.Get();
}

InventoryEntryUI* InventoryDrag::entry() {
    if (!_entry) _entry = host::Weak<InventoryEntryUI>(GetComponent<InventoryEntryUI>());
    return _entry.Get();
}

void InventoryDrag::Unsubscribe() { Content::TriggeredGameEvent().Remove(*this); }

void InventoryDrag::BackToRow() {
    InventoryUI* panel = inventory();
    // The parent check makes a second call harmless: an entry already in the row is not moved
    // again. A game event and the end of the drag can both lead here.
    if (panel && panel->EntryContainer && GetObject()->Parent() != panel->EntryContainer.Get()) {
        GetObject()->SetParent(panel->EntryContainer.Get(), false);
        GetObject()->SetSiblingIndex(rowIndex_);  // a drag does not reorder the row
    }
    if (panel) panel->selected(nullptr);
    if (InventoryEntryUI* e = entry()) e->inDrag = false;
    Unsubscribe();
}

void InventoryDrag::OnBeginDrag(host::PointerEventData&) {
    InventoryUI* panel = inventory();
    InventoryEntryUI* e = entry();
    if (!panel || !e) return;
    e->inDrag = true;
    // Read before the change of parent, since the index counts among the current siblings. The
    // third entry stores 2 and gets 2 back in BackToRow.
    rowIndex_ = GetObject()->SiblingIndex();
    GetObject()->SetParent(panel->GetObject(), false);
    panel->selected(e->item());
    ResetIdle();
    // Removes a handler left from a drag that began but never ended, so one event cannot call
    // BackToRow twice.
    Unsubscribe();
    host::Weak<InventoryDrag> self(this);
    Content::TriggeredGameEvent().Add(*this, [self](const GameEvent&) {
        if (InventoryDrag* drag = self.Get()) drag->BackToRow();
    });
}

// Every hit of a UI ray cast counts, not only the top one, so this is the area's own rectangle: asked
// directly, it spares each drag step a cast through every canvas and the room.
bool InventoryDrag::OverDragArea(const host::PointerEventData& pointer) {
    InventoryUI* panel = inventory();
    host::Object* area = panel ? panel->EntryDragArea.Get() : nullptr;
    auto* rect = area && area->ActiveInHierarchy() ? area->GetComponent<host::RectTransform>() : nullptr;
    return rect && rect->ContainsScreenPoint(pointer.position);
}

InventoryEntryUI* InventoryDrag::EntryUnder(const host::PointerEventData& pointer) {
    host::EventSystem* events = host::EventSystem::Current();
    if (!events) return nullptr;
    hits_.clear();
    events->RaycastAll(pointer, hits_);
    for (const host::RaycastResult& hit : hits_) {
        host::Object* object = hit.GameObject();
        // A hit may be a child such as the icon, so the owning entry is searched for upwards.
        auto* other = object ? object->GetComponentInParent<InventoryEntryUI>(true) : nullptr;
        // The dragged entry lies under the pointer itself and has to be passed over, or it would
        // be combined with itself.
        if (other && other != entry()) return other;
    }
    return nullptr;
}

void InventoryDrag::OnDrag(host::PointerEventData& pointer) {
    InventoryEntryUI* e = entry();
    InventoryUI* panel = inventory();
    // The input module may go on sending drag steps after a game event has returned the entry to
    // its row; they must not pull it out again.
    if (!e || !e->inDrag || !panel) return;
    ResetIdle();
    if (auto* rect = GetComponent<host::RectTransform>())
        if (host::Canvas* canvas = rect->GetCanvas()) {
            host::Vec3 world;
            // The entry keeps its own depth; only its place on the canvas follows the pointer.
            if (canvas->ScreenToWorld(pointer.position, GetObject()->Position().z, world)) GetObject()->SetPosition(world);
        }
    // LeavePanel closes the panel, so the visibility test keeps later steps of the same drag from
    // asking the room again.
    if (panel->visible() && !OverDragArea(pointer)) LeavePanel(pointer);
}

void InventoryDrag::LeavePanel(host::PointerEventData& pointer) {
    InventoryUI* panel = inventory();
    // Relies on OnDrag having checked that both the panel and the entry exist.
    AbstractEntityContent* item = entry()->item();
    panel->visible(false);
    Room* room = CurrentRoom();
    host::Vec3 point;
    if (!room || !item || !WorldPoint(pointer.position, point)) return;
    // The room fills the future once the "place" event's default action has placed the entity, which may
    // be after this drag is gone: a future left behind then lives on among the orphans.
    auto placed = std::make_shared<Future<host::Object*>>();
    host::Weak<InventoryDrag> self(this);
    // The name is kept instead of the record, which may have been replaced by the time the room
    // answers.
    const std::string itemName = item->name();
    const PointerRef held(&pointer);  // the placing may come frames later
    placed->ToDo([self, itemName, held](host::Object* const& copy) {
        InventoryDrag* drag = self.Get();
        if (!drag) return;
        // Must come before Remove, which destroys the object this drag sits on.
        drag->BackToRow();
        if (InventoryUI* p = drag->inventory())
            if (AbstractEntityContent* record = AbstractEntityContent::FromName(itemName)) p->Remove(*record);
        // Hands the pointer to the placed entity; its drag component starts no drag from it (see the header).
        if (auto* dragable = copy ? copy->GetComponent<Dragable>() : nullptr) dragable->SetDragged(held.Get(), true);
    });
    // The room was given a raw pointer to the earlier future. Releasing it unanswered would leave
    // the room with a dangling pointer, so it moves to the static list.
    if (placed_ && !placed_->WasSet()) OrphanedPlacements().push_back(std::move(placed_));
    placed_ = placed;
    // After a refusal the future is released at once, and the entry stays with the drag until it
    // is dropped.
    if (!room->PlaceEntityIfPossible(*item, point, true, placed.get())) placed_.reset();
}

std::vector<std::shared_ptr<Future<host::Object*>>>& InventoryDrag::OrphanedPlacements() {
    static std::vector<std::shared_ptr<Future<host::Object*>>> orphans;
    return orphans;
}

void InventoryDrag::OnDestroy() {
    // A future that is already set goes with the component. One that is still open outlives it,
    // and its callback then finds the weak reference empty.
    if (placed_ && !placed_->WasSet()) OrphanedPlacements().push_back(std::move(placed_));
}

void InventoryDrag::OnEndDrag(host::PointerEventData& pointer) {
    InventoryEntryUI* e = entry();
    InventoryUI* panel = inventory();
    if (!e || !e->inDrag || !panel) return;
    // Done before anything is triggered, because the "combine" raised below is a game event too
    // and would call BackToRow in the middle of this method.
    Unsubscribe();
    const std::string item = e->itemName();
    if (panel->visible()) {
        // Released over no other entry, the item simply returns to its row without an event.
        if (InventoryEntryUI* other = EntryUnder(pointer)) Trigger("combine", {item, other->itemName()});
        BackToRow();
        return;
    }
    DropInRoom(pointer);
    BackToRow();
}

void InventoryDrag::DropInRoom(host::PointerEventData& pointer) {
    host::Vec3 point;
    // The drop's own position: the input module's pointer is the same in play and in replays.
    if (!WorldPoint(pointer.position, point)) return;
    colliders_.clear();
    Content* facade = Content::Instance();
    const std::uint32_t mask = facade ? facade->EntityLayerMask : host::Physics2D::kDefaultRaycastLayers;
    host::Physics2D::OverlapPointAll({point.x, point.y}, mask, colliders_);
    Entity* target = nullptr;
    for (host::Collider2D* collider : colliders_)
        if ((target = EntityOf(collider))) break;
    const std::string item = entry()->itemName();
    if (!target) {
        AbstractEntityContent* record = AbstractEntityContent::FromName(item);
        // No future is passed here, so the callback of LeavePanel plays no part in this placement.
        if (Room* room = CurrentRoom(); room && record) room->PlaceEntityIfPossible(*record, point, true);
        return;
    }
    const std::string targetName = Entity::NameOf(target);
    // Without a player there is no walk, and no walk's end to wait for.
    if (target->marker() && !target->IsPlayer() && facade && facade->PlayerEntity()) {
        // The walk can take many frames, so the callback keeps a weak target and copied names and
        // looks up the facade and the player anew on arrival.
        host::Weak<Entity> weakTarget(target);
        target->WalkTo([weakTarget, item, targetName] {
            Content* facade = Content::Instance();
            AbstractEntityContent* player = facade ? facade->PlayerEntity() : nullptr;
            if (player) player->LookAt(targetName);
            Entity* t = weakTarget.Get();
            AbstractEntityContent* record = t ? t->contentEntity() : nullptr;
            if (record && player && t->isNPC()) record->LookAt(player->name());
            // Triggered even if the target or the player has vanished during the walk, since both
            // names were copied beforehand.
            Trigger("combine", {item, targetName});
        });
        return;
    }
    Trigger("combine", {item, targetName});
}

}  // namespace OrbelSystem
