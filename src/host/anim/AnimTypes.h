#pragma once
// Registers the scene-loadable animation components: "Animator", "Skeleton", "ParticleSystem". Safe to call
// more than once.
namespace host {
void RegisterAnimTypes();
}
