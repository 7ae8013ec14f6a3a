#pragma once
// Registers the scene folder's components and task kinds and lets records find their scene entities
// (idempotent; call again after the core statics were reset).
namespace OrbelSystem {
void RegisterSceneTypes();
}
