/*
 * Finds scene objects by name through the installed neighbour sides, and the current room through
 * the running facade. Outside a LookupMemo each call asks the side afresh; while one lives, the
 * entity, room and movement lookups answer from one shared memo. Scopes may nest, and the
 * outermost one clears the memo when it ends, so no remembered pointer outlasts it.
 */
#include "core/SceneSide.h"

#include <string>

#include "host/Resources.h"

namespace OrbelSystem {

namespace {
bool SpriteInResources(std::string_view path) {
    return host::Resources::Find(path, {".png", ".jpg"}).has_value();
}
}  // namespace

std::function<bool(std::string_view)> SceneSide::spriteExists = SpriteInResources;
IContentSide* SceneSide::content = nullptr;

namespace {
struct Memo {
    int depth = 0;
    bool hasEntity = false;
    std::string entityName;
    // May hold null as a remembered answer, so hasEntity, not this pointer, tells whether a lookup
    // was made. A missing entity is thus not searched for again; hasRoom does the same for room.
    IEntitySceneSide* entity = nullptr;
    const AbstractEntityContent* record = nullptr;  // the last record that asked for its own entity
    IEntitySceneSide* recordEntity = nullptr;
    bool hasRoom = false;
    IRoomSide* room = nullptr;
    IEntitySceneSide* movingEntity = nullptr;  // whose movement is remembered
    IMovementSide* movement = nullptr;
};
Memo memo;
}  // namespace

SceneSide::LookupMemo::LookupMemo() { ++memo.depth; }
SceneSide::LookupMemo::~LookupMemo() {
    // An inner scope ending leaves the memo to the outer one. entityName may keep its old text,
    // since hasEntity guards it.
    if (--memo.depth > 0) return;
    memo.hasEntity = memo.hasRoom = false;
    memo.entity = nullptr;
    memo.record = nullptr;
    memo.recordEntity = nullptr;
    memo.room = nullptr;
    memo.movingEntity = nullptr;
    memo.movement = nullptr;
}

IEntitySceneSide* SceneSide::FindEntity(std::string_view name) {
    if (name.empty()) return nullptr;
    if (memo.depth == 0) return Neighbours::Scene().FindEntity(name);
    if (!memo.hasEntity || memo.entityName != name) {
        memo.entity = Neighbours::Scene().FindEntity(name);
        memo.entityName.assign(name);
        memo.hasEntity = true;
    }
    return memo.entity;
}

IEntitySceneSide* SceneSide::FindEntityOf(const AbstractEntityContent& record, std::string_view name) {
    if (memo.depth == 0 || name.empty()) return FindEntity(name);
    // Compares the record's address only. A rename inside the scope would go unnoticed and the old
    // entity would be returned.
    if (memo.record != &record) {
        memo.recordEntity = Neighbours::Scene().FindEntity(name);
        memo.record = &record;
    }
    return memo.recordEntity;
}
IRoomSide* SceneSide::CurrentRoom() {
    if (memo.depth == 0 || !memo.hasRoom) {
        IRoomSide* room = content ? content->currentRoom() : nullptr;
        if (memo.depth == 0) return room;
        memo.room = room;
        memo.hasRoom = true;
    }
    return memo.room;
}
IMovementSide* SceneSide::MovementOf(IEntitySceneSide& entity) {
    if (memo.depth == 0) return entity.movement();
    // The initial null never equals an entity's address, so no separate flag is needed, and a null
    // movement is remembered too.
    if (memo.movingEntity != &entity) {
        memo.movement = entity.movement();
        memo.movingEntity = &entity;
    }
    return memo.movement;
}
std::optional<host::Vec3> SceneSide::FindObjectPosition(std::string_view name) {
    return name.empty() ? std::nullopt : Neighbours::Scene().FindObjectPosition(name);
}
IRoomSide* SceneSide::FindRoom(std::string_view name) {
    return name.empty() ? nullptr : Neighbours::World().FindRoom(name);
}
IInventoryUI* SceneSide::FindInventory(std::string_view name) {
    return name.empty() ? nullptr : Neighbours::Interface().FindInventory(name);
}
// An emptied spriteExists counts as "no sprite"; calling an empty std::function would throw.
bool SceneSide::SpriteExists(std::string_view path) { return spriteExists && spriteExists(path); }

// The installed sides are wiring, not game state: they stay (Neighbours::UninstallAll removes them).
void SceneSide::Reset() {
    spriteExists = SpriteInResources;
    content = nullptr;
}

}  // namespace OrbelSystem
