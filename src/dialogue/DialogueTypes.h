#pragma once
// Registers the dialogue folder: installs the line table as the facade's dialogue side. Idempotent.
namespace OrbelSystem {

void RegisterDialogueTypes();

}  // namespace OrbelSystem
