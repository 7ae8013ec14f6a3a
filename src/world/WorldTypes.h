#pragma once
namespace OrbelSystem {
// Registers the room and navigation components for scene files, with the physics types their data needs,
// and installs the rooms, shared entities and walkable areas as the facade's world side (idempotent).
void RegisterWorldTypes();
}  // namespace OrbelSystem
