/*
 * Registers AudioSource with the component type registry, once however often it is called.
 */
#include "host/audio/AudioTypes.h"

#include "host/TypeRegistry.h"
#include "host/audio/AudioSource.h"

namespace host {

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry<Component>::Register<AudioSource>("AudioSource");
}

}  // namespace host
