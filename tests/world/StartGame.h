#pragma once
// Starts a game of the given content in a room of the world's data folder, stepping until it has started;
// none when it does not start.
#include <string>

#include "host/Object.h"
#include "host/World.h"

namespace worldtest {

template <class GameContent>
GameContent* StartGameIn(host::World& world, const std::string& room) {
    auto* object = world.CreateObject("MasterScene");
    object->SetActive(false);
    auto* content = object->AddComponent<GameContent>();
    content->StartScene = room;
    object->SetActive(true);
    for (int i = 0; i < 20 && !content->GameStarted; ++i) world.Step(0.25f);
    return content->GameStarted ? content : nullptr;
}

}  // namespace worldtest
