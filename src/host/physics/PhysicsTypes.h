#pragma once
namespace host {
// Registers the 2D physics components for scene files (idempotent).
void RegisterPhysicsTypes();
}  // namespace host
