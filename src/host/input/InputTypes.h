#pragma once
namespace host {
// Registers the scene-loadable input and widget components (idempotent).
void RegisterInputTypes();
}  // namespace host
