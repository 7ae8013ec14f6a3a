#pragma once
namespace host {
// Registers the scene-loadable input components: event system, pointer module, UI ray caster (idempotent).
void RegisterInputTypes();
}  // namespace host
