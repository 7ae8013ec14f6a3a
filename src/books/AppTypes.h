#pragma once
// Registers every scene type of the app, from the host up to the sample story (idempotent), so any scene
// file of the app can be read.
namespace OrbelSystem {
void RegisterAppTypes();
}
