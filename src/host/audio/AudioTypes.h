#pragma once
// Registers the scene-loadable audio component "AudioSource". Safe to call more than once.
namespace host {
void RegisterAudioTypes();
}
