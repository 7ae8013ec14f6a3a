/*
 * Publishes the most recently created shared root as the instance and keeps its object across
 * scene loads. The loading routine checks that instance first, then the scene itself, before it
 * adds the scene to those open.
 */
#include "world/GlobalEntities.h"

#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"

namespace OrbelSystem {

void GlobalEntities::OnCreate() {
    _Instance = host::Weak<GlobalEntities>(this);
    GetWorld().KeepAcrossSceneLoads(GetObject()->Root());
}

host::Routine GlobalEntities::Load() {
    host::World* world = host::World::CurrentOrNull();
    // A scene without the root component is not loaded twice either.
    if (Instance() || !world || world->Scenes_().IsLoaded(kScene)) co_return;
    host::Log::Info("Loading Global Entities");
    // Without an operation to wait for, the routine ends here.
    if (auto op = world->Scenes_().LoadSceneAsync(kScene, host::LoadSceneMode::Additive))
        co_await host::Until(op->DonePredicate());
}

}  // namespace OrbelSystem
