#pragma once
// Registers the room components that scene data can name and connects the facade and the records to the
// loaded rooms. Idempotent.
#include "core/content/Content.h"
#include "core/input/InputSeams.h"
#include "host/TypeRegistry.h"
#include "host/render/Camera.h"
#include "world/GlobalEntities.h"
#include "world/Movement.h"
#include "world/Room.h"
#include "world/RoomPortal.h"
#include "world/SystemCamera.h"

namespace OrbelSystem {

inline void RegisterRoomTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<Room>("Room");
    Components::Register<RoomPortal>("RoomPortal");
    Components::Register<SystemCamera>("SystemCamera");
    Components::Register<Movement>("Movement");
    Room::InstallSeams();
    GlobalEntities::InstallSeams();
    // Pointer helpers and play-test screenshots look through the current room's camera.
    InputSeams::currentRoomCamera = []() -> host::Camera* {
        Content* content = Content::Instance();
        auto* room = content ? dynamic_cast<Room*>(content->CurrentRoom()) : nullptr;
        SystemCamera* camera = room ? room->Camera() : nullptr;
        return camera ? camera->GetComponent<host::Camera>() : nullptr;
    };
    InputSeams::currentRoomIsCloseUp = [] { return Content::Instance() && Content::Instance()->InCloseup(); };
}

}  // namespace OrbelSystem
