#pragma once
// Registers the task kinds of the story under their class names and their menu paths, so task assets and
// scene data can name them. Idempotent.
namespace OrbelSystem {

void RegisterStoryTypes();

}  // namespace OrbelSystem
