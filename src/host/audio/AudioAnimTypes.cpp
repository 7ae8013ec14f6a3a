/*
 * Registers four component types under the names that scene data uses for them; a function-local
 * flag makes later calls return without registering anything again.
 */
#include "host/audio/AudioAnimTypes.h"

#include "host/TypeRegistry.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Skeleton.h"
#include "host/audio/AudioSource.h"

namespace host {

void RegisterAudioAnimTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry<Component>::Register<AudioSource>("AudioSource");
    TypeRegistry<Component>::Register<Animator>("Animator");
    TypeRegistry<Component>::Register<Skeleton>("Skeleton");
    TypeRegistry<Component>::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace host
