#pragma once
// Registers the drag, drop and snap components and their class-wide resets; called by RegisterSceneTypes.
namespace OrbelSystem {
void RegisterDragTypes();
}
