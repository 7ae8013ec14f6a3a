#pragma once
// Registers the scene-loadable audio and animation components: "AudioSource", "Animator", "Skeleton",
// "ParticleSystem". Safe to call more than once.
namespace host {

void RegisterAudioAnimTypes();

}  // namespace host
