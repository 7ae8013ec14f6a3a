#include "core/SceneSide.h"

#include "host/Resources.h"

namespace OrbelSystem {

namespace {
bool SpriteInResources(std::string_view path) {
    return host::Resources::Find(path, {".png", ".jpg"}).has_value();
}
}  // namespace

std::function<IEntitySceneSide*(std::string_view)> SceneSide::entityLocator;
std::function<std::optional<host::Vec3>(std::string_view)> SceneSide::objectLocator;
std::function<IRoomSide*(std::string_view)> SceneSide::roomLocator;
std::function<IInventoryUI*(std::string_view)> SceneSide::inventoryLocator;
std::function<bool(std::string_view)> SceneSide::spriteExists = SpriteInResources;
IContentSide* SceneSide::content = nullptr;

IEntitySceneSide* SceneSide::FindEntity(std::string_view name) {
    return name.empty() || !entityLocator ? nullptr : entityLocator(name);
}
std::optional<host::Vec3> SceneSide::FindObjectPosition(std::string_view name) {
    return name.empty() || !objectLocator ? std::nullopt : objectLocator(name);
}
IRoomSide* SceneSide::FindRoom(std::string_view name) {
    return name.empty() || !roomLocator ? nullptr : roomLocator(name);
}
IInventoryUI* SceneSide::FindInventory(std::string_view name) {
    return name.empty() || !inventoryLocator ? nullptr : inventoryLocator(name);
}
bool SceneSide::SpriteExists(std::string_view path) { return spriteExists && spriteExists(path); }

void SceneSide::Reset() {
    entityLocator = nullptr;
    objectLocator = nullptr;
    roomLocator = nullptr;
    inventoryLocator = nullptr;
    spriteExists = SpriteInResources;
    content = nullptr;
}

}  // namespace OrbelSystem
