#include "host/HostTypes.h"

#include "host/audio/AudioAnimTypes.h"
#include "host/input/InputTypes.h"
#include "host/physics/PhysicsTypes.h"
#include "host/render/RenderTypes.h"

namespace host {

void RegisterHostTypes() {
    RegisterRenderTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterAudioAnimTypes();
}

}  // namespace host
