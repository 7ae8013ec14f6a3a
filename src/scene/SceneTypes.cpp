#include "scene/SceneTypes.h"

#include "core/CoreStatics.h"
#include "core/SceneSide.h"
#include "host/TypeRegistry.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/EntityTasks.h"
#include "scene/Marker.h"

namespace OrbelSystem {

namespace {
template <class T>
void Kind(std::string_view className, std::string_view menuPath) {
    using Registry = host::TypeRegistry<Scripting::Task>;
    Registry::Register<T>(className);
    Registry::Register<T>(menuPath);
}
}  // namespace

void RegisterSceneTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<Entity>("Entity");
    Components::Register<EntityState>("EntityState");
    Components::Register<Marker>("Marker");

    using namespace Scripting;
    Kind<ModifyEntity>("ModifyEntity", "Entity/Modify");
    Kind<PlayEntityAnimation>("PlayEntityAnimation", "Entity/PlayAnimation");
    Kind<ChangeInvetory>("ChangeInvetory", "Entity/AddOrRemoveFromInventory");
    Kind<SnapOrUnsnap>("SnapOrUnsnap", "Entity/SnapOrUnsnap");

    SceneSide::entityLocator = [](std::string_view name) -> IEntitySceneSide* { return Entity::ByName().Get(name).Get(); };
    static const bool hooked = (CoreStatics::AddResetHook(&Entity::ResetStatics), true);
    (void)hooked;
}

}  // namespace OrbelSystem
