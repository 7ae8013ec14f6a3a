#include "core/SceneSide.h"

#include "host/Resources.h"

namespace OrbelSystem {

namespace {
bool SpriteInResources(std::string_view path) {
    return host::Resources::Find(path, {".png", ".jpg"}).has_value();
}
}  // namespace

std::function<bool(std::string_view)> SceneSide::spriteExists = SpriteInResources;
IContentSide* SceneSide::content = nullptr;

IEntitySceneSide* SceneSide::FindEntity(std::string_view name) {
    return name.empty() ? nullptr : Neighbours::Scene().FindEntity(name);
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
bool SceneSide::SpriteExists(std::string_view path) { return spriteExists && spriteExists(path); }

// The installed sides are wiring, not game state: they stay (Neighbours::UninstallAll removes them).
void SceneSide::Reset() {
    spriteExists = SpriteInResources;
    content = nullptr;
}

}  // namespace OrbelSystem
