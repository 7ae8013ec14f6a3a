/*
 * Keeps the things standing in a loaded room in step with the content records. Entering clones a
 * template for each record stored as placed here, play adds more through PlaceEntityIfPossible,
 * and leaving offers them to the inventory and destroys the clones. These paths share
 * SpawnedInScene: whatever makes a clone must list it there, and readers must expect references
 * that have died. Camera, walkable area and depth parts are searched for on first use and then
 * cached, and ApplyDepth uses the depth parts to scale and sort a walker.
 */
#include "world/Room.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/render/Camera.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "world/Movement.h"

namespace OrbelSystem {

// An unknown entity, or one without an animator, is skipped without a log line, so an override may
// name something that is not there at the moment.
void OverwriteAnimatorBool::Apply(bool value) const {
    Entity* entity = Entity::FromName(entityName);
    if (host::Animator* animator = entity ? entity->stateAnimator() : nullptr) animator->SetBool(animatorBool, value);
}

// ---- life cycle and look-ups

void Room::OnCreate() {
    // Without a facade the room stays unregistered and registered_ stays false, which keeps
    // OnDestroy away from the registry.
    if (!Content::Instance()) return;
    registered_ = true;
    ByName().Register(name(), this);
    // Called only to fill the cache of the walkable area; the result is not needed here.
    roomMovementArea();
    clampedCharactersDictionary.clear();
    for (const EntityClampSide& entry : clampedCharacters) {
        // The look-up is a list of pairs, so uniqueness has to be checked by hand. If an entity is
        // listed with Left and later with Down, Left stays.
        const bool repeated = std::any_of(clampedCharactersDictionary.begin(), clampedCharactersDictionary.end(),
                                          [&](const auto& e) { return e.first == entry.entity; });
        if (repeated) {
            host::Log::Error("Room " + name() + " lists " + entry.entity + " twice in clampedCharacters; the first entry is kept.");
            continue;
        }
        clampedCharactersDictionary.emplace_back(entry.entity, entry.side);
    }
    CheckScene();
}

void Room::OnDestroy() {
    // Another room of the same name may have taken the entry since, so it is removed only while it
    // still points to this room.
    if (registered_ && ByName().Get(name()) == this) ByName().Remove(name());
}

void Room::CheckScene() const {
    const auto cameras = GetObject()->GetComponentsInChildren<SystemCamera>(true);
    if (cameras.empty())
        host::Log::Error("Room " + name() + " has no SystemCamera; the room is shown through no camera.");
    else if (cameras.size() > 1)
        host::Log::Error("Room " + name() + " has " + std::to_string(cameras.size()) +
                         " SystemCameras; only the first one is used.");
    // Close-ups are looked at, not walked in.
    if (!IsCloseUp() && !GetObject()->GetComponentInChildren<INavigationSupplier>(true))
        host::Log::Info("Room " + name() + " has no walkable area; taps on its floor send nobody walking.");
}

// Null when the room has no record, when the record is no close-up, or when the room it names is
// unknown.
const RoomContent* Room::CloseUpOfRecord() const {
    const RoomContent* record = content();
    return record && record->IsCloseUp() ? RoomContent::FromName(record->CloseUpOf()) : nullptr;
}

// An unknown name leaves a null in its place, so positions match the record's list and callers
// must test each element.
std::vector<RoomContent*> Room::CloseUps() const {
    std::vector<RoomContent*> result;
    if (const RoomContent* record = content())
        for (const std::string& closeUp : record->CloseUps) result.push_back(RoomContent::FromName(closeUp));
    return result;
}

SystemCamera* Room::Camera() {
    if (!camera_) camera_ = GetObject()->GetComponentInChildren<SystemCamera>(true);
    return camera_.Get();
}

// movementAreaAs_ is a plain pointer that says nothing about whether its object still lives. It is
// handed out only after the weak reference to the same component has been tested; a dead reference
// starts a new search.
INavigationSupplier* Room::roomMovementArea() {
    if (!movementArea_) roomMovementArea(GetObject()->GetComponentInChildren<INavigationSupplier>(true));
    return movementArea_ ? movementAreaAs_ : nullptr;
}

void Room::roomMovementArea(INavigationSupplier* area) {
    // The interface is no component itself, so the weak reference needs this cast. An area that is
    // not a host::Component fails it, and both members end up null.
    movementArea_ = host::Weak<host::Component>(dynamic_cast<host::Component*>(area));
    movementAreaAs_ = movementArea_ ? area : nullptr;
}

// Clamps in viewport space, where the view spans 0 to 1 on both axes. A point at viewport (1.3,
// 0.4) becomes (1.0, 0.4) and is turned back into world coordinates. The original z is put back at
// the end so that only x and y can change. Without a camera the position is returned as it came.
host::Vec3 Room::Constrain(host::Vec3 position) {
    host::Camera* view = camera();
    if (!view) return position;
    host::Vec3 viewport = view->WorldToViewportPoint(position);
    viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
    viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
    host::Vec3 world = view->ViewportToWorldPoint(viewport);
    world.z = position.z;
    return world;
}

// ---- placing

const SpawnInfo* Room::TemplateFor(std::string_view recordName) const {
    // A template named "Key" serves "Key" and "Key_2", but "Keyhole" as well, so a longer name
    // must stand before its own prefix in the list. Entries whose template has been destroyed are
    // passed over.
    for (const SpawnInfo& info : Spawnables) {
        const Entity* entity = info.entity.Get();
        if (entity && recordName.starts_with(entity->GetObject()->Name())) return &info;
    }
    return nullptr;
}

// Makes the child object and ties it to its record, but leaves position, scale and the entry in
// SpawnedInScene to the caller. The record is changed only once a copy with an Entity exists, so a
// failed clone leaves it as it was.
Entity* Room::Clone(const SpawnInfo& info, AbstractEntityContent& record) {
    host::Object* copy = GetWorld().Instantiate(*info.entity->GetObject(), GetObject());
    Entity* entity = copy ? copy->GetComponent<Entity>() : nullptr;
    if (!entity) return nullptr;
    copy->SetName(record.name());
    copy->SetActive(true);
    entity->RegisterEntity();
    record.SpawnedInScene(name());
    record.Enable();
    return entity;
}

// True means that a template was found and the placing was started or handed to the event, not
// that a clone exists already. On the event path, spawned is kept as a plain pointer, so it must
// outlive the event's default action.
bool Room::PlaceEntityIfPossible(AbstractEntityContent& record, host::Vec3 worldPosition, bool triggering,
                                 Future<host::Object*>* spawned) {
    // Compared by record, not by object name, so one record cannot stand in the room twice through
    // this call. Dead references do not count.
    const bool alreadyHere = std::any_of(SpawnedInScene.begin(), SpawnedInScene.end(), [&](const host::Weak<Entity>& e) {
        return e && Entity::ToRecord(e.Get()) == &record;
    });
    if (alreadyHere) return false;
    const SpawnInfo* info = TemplateFor(record.name());
    if (!info) return false;
    Content* facade = Content::Instance();
    // With events suppressed the event would be dropped with its default action, and the item lost.
    if (!triggering || !facade || facade->SuppressEvents) {
        Spawn(*info, record, worldPosition, spawned);
        return true;
    }
    host::Weak<Room> self(this);
    // The default action may run later, when Spawnables has grown and moved in memory or the room
    // has gone. The closure therefore keeps an index, a name and a weak reference, and looks each
    // of them up again.
    const size_t index = static_cast<size_t>(info - Spawnables.data());
    const std::string recordName = record.name();
    facade->TriggerEvent(GameEvent("place", {recordName, name()}), [self, index, recordName, worldPosition, spawned] {
        Room* room = self.Get();
        AbstractEntityContent* placed = AbstractEntityContent::FromName(recordName);
        if (room && placed && index < room->Spawnables.size())
            room->Spawn(room->Spawnables[index], *placed, worldPosition, spawned);
    });
    return true;
}

void Room::Spawn(const SpawnInfo& info, AbstractEntityContent& record, host::Vec3 position,
                 Future<host::Object*>* spawned) {
    if (!info.entity) return;
    Entity* entity = Clone(info, record);
    if (!entity) {
        host::Log::Error("Room " + name() + " could not place " + record.name() + ": its template has no Entity.");
        return;
    }
    host::Object* copy = entity->GetObject();
    copy->SetLocalScale({info.scale, info.scale, info.scale});
    record.containingInventory("");
    // A fixed position replaces x and y only; z is -1 in either case. In an unrotated, unscaled
    // room at (10, 0, 0), a local (2, 3, 5) places the clone at (12, 3, -1).
    if (info.HasFixedSpawnPosition) {
        const host::Vec3 fixed = GetObject()->TransformPoint(info.SpawnPositionLocal);
        position.x = fixed.x;
        position.y = fixed.y;
    }
    copy->SetPosition({position.x, position.y, -1});
    if (!entity->SuppressPlaceSound)
        if (Content* facade = Content::Instance()) facade->PlayPlaceSound(entity->PlaceSound);
    SpawnedInScene.emplace_back(entity);
    ConstrainDrags(*copy);
    // Fulfilled last, so whoever waits for it gets a clone that is already positioned, listed and
    // bound to the room.
    if (spawned) spawned->Value(copy);
}

// A placed thing dragged about stays inside this room's view.
void Room::ConstrainDrags(host::Object& copy) {
    // Climbs from the clone through all its parents, so a Dragable on the room's own object or
    // above it is bound to this room too.
    for (host::Object* o = &copy; o; o = o->Parent())
        for (Dragable* drag : o->GetComponents<Dragable>()) {
            drag->dragConstraint = GetObject();
            drag->constraint(this);
        }
}

// Searches from the newest entry and stops at the first match. The entry and the record's room are
// cleared before the object is destroyed, so neither still refers to the clone at that point.
void Room::RemoveEntityIfPlaced(AbstractEntityContent& record) {
    for (auto it = SpawnedInScene.rbegin(); it != SpawnedInScene.rend(); ++it) {
        if (!*it || Entity::ToRecord(it->Get()) != &record) continue;
        Entity* entity = it->Get();
        // erase needs a forward iterator, and base() points one element past its reverse iterator,
        // hence the step on. For the last of three entries, it.base() is index 3 and
        // std::next(it).base() is index 2, the entry meant.
        SpawnedInScene.erase(std::next(it).base());
        record.SpawnedInScene("");
        entity->GetObject()->Destroy();
        return;
    }
}

// ---- entering and leaving

void Room::Enter() {
    // A copy of the entries: cloning registers entities, which may touch the registry.
    std::vector<EntityPtr> records;
    for (const auto& [recordName, record] : AbstractEntityContent::ByName())
        if (record && !record->IsVariable() && record->SpawnedInScene() == name()) records.push_back(record);
    for (const EntityPtr& ptr : records) {
        AbstractEntityContent& record = *ptr;
        const SpawnInfo* info = TemplateFor(record.name());
        if (!info) {
            host::Log::Warning("Room " + name() + " has no template for " + record.name() + ", which was placed there.");
            continue;
        }
        if (Entity* entity = Clone(*info, record)) {
            // Only entities that ask for it are moved to the position saved in their record; for
            // the others this method sets no position.
            if (entity->ApplySavedPosition_) record.ApplySavedPosition();
            SpawnedInScene.emplace_back(entity);
            ConstrainDrags(*entity->GetObject());
        }
    }
    // Comes after the cloning so that an override can also reach an entity that was re-created
    // just now.
    for (const OverwriteAnimatorBool& overwrite : AnimationOverwrites) overwrite.Set();
}

// Returns true when at least one item went back to an inventory. Each clone still alive is
// destroyed, whether or not its record could be stored.
bool Room::RemovedSpawned() {
    bool toInventory = false;
    Content* facade = Content::Instance();
    // Taken out first: disabling a record outside a room change removes it from this list.
    const std::vector<host::Weak<Entity>> placed = std::move(SpawnedInScene);
    SpawnedInScene.clear();
    for (const host::Weak<Entity>& ref : placed) {
        Entity* entity = ref.Get();
        if (!entity) continue;
        if (AbstractEntityContent* record = entity->contentEntity()) {
            record->ForceUnsnap();
            // A record that is already disabled is not offered to the inventory. An enabled one
            // ends up disabled even when AvoidInventory is set or no inventory had room.
            if (record->IsEnabled()) {
                if (!entity->AvoidInventory && facade) {
                    if (facade->AddToInventory(record, "")) toInventory = true;
                    else host::Log::Warning("Room " + name() + ": no inventory had room for " + record->name() + " when the room was left.");
                }
                record->Disable();
            }
        }
        // The reference is tested again because the calls on the record above may have destroyed
        // the entity.
        if (ref) entity->GetObject()->Destroy();
    }
    return toInventory;
}

// ---- depth

DepthScaler* Room::depthScaler() {
    // noDepthScaler_ remembers a failed search, so a room without a scaler is not searched again
    // for each walker. A scaler that was found and later destroyed does trigger a new search.
    if (!depthScaler_ && !noDepthScaler_) {
        depthScaler_ = GetObject()->GetComponentInChildren<DepthScaler>(true);
        noDepthScaler_ = !depthScaler_;
    }
    return depthScaler_.Get();
}

// The children are searched once. Markers added later are not seen, and destroyed ones stay in the
// list as empty references that users must test.
const std::vector<host::Weak<DepthMarker>>& Room::depthMarkers() {
    if (!depthMarkersFound_) {
        for (DepthMarker* marker : GetObject()->GetComponentsInChildren<DepthMarker>(true)) depthMarkers_.emplace_back(marker);
        depthMarkersFound_ = true;
    }
    return depthMarkers_;
}

// Does nothing for a side that is no Movement, is inactive or does not follow depth sorting.
// Without a scaler the walker is set to scale 1, so a size from another room does not stay on it.
void Room::ApplyDepth(IMovementSide& side) {
    auto* walker = dynamic_cast<Movement*>(&side);
    if (!walker || !walker->IsActiveAndEnabled() || !walker->followDepthSorting()) return;
    if (DepthScaler* scaler = depthScaler()) scaler->Apply(walker);
    else walker->ScaleTo(1);
    const auto& markers = depthMarkers();
    if (markers.empty()) return;
    const float y = walker->GetObject()->Position().y;
    const std::string entityName = walker->entityName();
    // The order is passed from marker to marker: if the first turns 5 into 8, the second starts
    // from 8. The markers' order therefore matters, and the walker is written to only when the
    // final value differs.
    int order = walker->sortingOrder();
    const int before = order;
    for (const host::Weak<DepthMarker>& marker : markers)
        if (marker && marker->TargetRenderer()) order = marker->SortedOrder(y, entityName, order);
    if (order != before) walker->sortingOrder(order);
}

}  // namespace OrbelSystem
