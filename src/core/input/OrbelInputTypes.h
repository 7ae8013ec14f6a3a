#pragma once
namespace OrbelSystem {
// Registers the scene-loadable input components of the game (idempotent).
void RegisterOrbelInputTypes();
}  // namespace OrbelSystem
