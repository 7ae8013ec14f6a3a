#pragma once
namespace OrbelSystem {
// Registers the room and navigation components for scene files, with the physics types their data needs
// (idempotent).
void RegisterWorldTypes();
}  // namespace OrbelSystem
