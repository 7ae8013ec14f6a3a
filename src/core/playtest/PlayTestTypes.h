#pragma once
namespace OrbelSystem {
// Registers the play-test components (once) and connects the input module to the replayer and the facade
// (again on every call, so a reset of the input seams is undone).
void RegisterPlayTestTypes();
}  // namespace OrbelSystem
