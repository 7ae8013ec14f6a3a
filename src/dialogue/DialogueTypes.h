#pragma once
// Registers the dialogue folder: the say-line task, and the line table as the facade's dialogue side.
// Idempotent.
namespace OrbelSystem {

void RegisterDialogueTypes();

}  // namespace OrbelSystem
