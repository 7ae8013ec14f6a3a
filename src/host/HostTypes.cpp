#include "host/HostTypes.h"

#include "host/audio/AudioAnimTypes.h"
#include "host/input/InputTypes.h"
#include "host/physics/PhysicsTypes.h"
#include "host/render/RenderTypes.h"
#include "host/ui/UiToolkitTypes.h"

namespace host {

void RegisterHostTypes() {
    RegisterRenderTypes();
    RegisterUiToolkitTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterAudioAnimTypes();
}

}  // namespace host
