#pragma once
// Registers the interface components that scene data can name and connects the facade to the fader and
// the interface registry. Idempotent.
namespace OrbelSystem {

void RegisterUiTypes();

}  // namespace OrbelSystem
