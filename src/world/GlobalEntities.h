#pragma once
// The scene of the entities shared by every room, loaded beside the rooms.
#include <string_view>

#include "host/Routine.h"
#include "host/Log.h"
#include "host/SceneManager.h"
#include "host/World.h"

namespace OrbelSystem {

struct GlobalEntities {
    static constexpr std::string_view kScene = "Scenes/GlobalEntities";

    // Loads the scene beside the others when it is not loaded, finishing when it is there.
    static host::Routine Load() {
        host::World* world = host::World::CurrentOrNull();
        if (!world || world->Scenes_().IsLoaded(kScene)) co_return;
        host::Log::Info("Loading Global Entities");
        if (auto op = world->Scenes_().LoadSceneAsync(kScene, host::LoadSceneMode::Additive))
            co_await host::Until(op->DonePredicate());
    }
};

}  // namespace OrbelSystem
