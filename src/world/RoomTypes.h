/*
 * Ties each component class to the string that stands for it in scene data, through calls on the
 * shared host::TypeRegistry<host::Component>. One inline function makes the calls one after
 * another and keeps no state of its own. The strings here equal the class names, but the registry
 * receives the two separately.
 */
#pragma once
// Registers the room components that scene data can name (part of RegisterWorldTypes). Idempotent.
#include "host/TypeRegistry.h"
#include "world/ClickFeedback.h"
#include "world/Depth.h"
#include "world/GlobalEntities.h"
#include "world/GroupFollower.h"
#include "world/LayeredImport.h"
#include "world/Movement.h"
#include "world/NavigationPolyline.h"
#include "world/Parallax.h"
#include "world/Room.h"
#include "world/RoomPortal.h"
#include "world/SystemCamera.h"
#include "world/SystemCameraDrag.h"
#include "world/SystemCameraOutline.h"
#include "world/TapSurface.h"
#include "world/Teleport.h"

namespace OrbelSystem {

// Defined in a header, so it has to be inline: several source files may include it without
// clashing definitions.
inline void RegisterRoomTypes() {
    using Components = host::TypeRegistry<host::Component>;
    // The string is the key that scene data uses. Renaming the class alone leaves existing data
    // readable, while changing the string breaks data that still holds the old one.
    Components::Register<Room>("Room");
    Components::Register<RoomPortal>("RoomPortal");
    Components::Register<SystemCamera>("SystemCamera");
    Components::Register<SystemCameraDrag>("SystemCameraDrag");
    Components::Register<SystemCameraOutline>("SystemCameraOutline");
    Components::Register<Parallax>("Parallax");
    Components::Register<PhotoshopGenerated>("PhotoshopGenerated");
    Components::Register<MovementAreaCarve>("MovementAreaCarve");
    Components::Register<GlobalEntities>("GlobalEntities");
    Components::Register<DepthScaler>("DepthScaler");
    Components::Register<DepthMarker>("DepthMarker");
    Components::Register<Movement>("Movement");
    Components::Register<NavigationPath>("NavigationPath");
    Components::Register<Teleport>("Teleport");
    Components::Register<TriggerNavigationAreaClick>("TriggerNavigationAreaClick");
    Components::Register<ClickFeedback>("ClickFeedback");
    Components::Register<MovementClick>("MovementClick");
    Components::Register<GroupedMovement>("GroupedMovement");
}

}  // namespace OrbelSystem
