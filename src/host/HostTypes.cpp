/*
 * Calls the registration function of each host folder in a fixed order, giving callers a single
 * entry point for the component types.
 */
#include "host/HostTypes.h"

#include "host/anim/AnimTypes.h"
#include "host/audio/AudioTypes.h"
#include "host/input/InputTypes.h"
#include "host/physics/PhysicsTypes.h"
#include "host/render/RenderTypes.h"
#include "host/ui/UiToolkitTypes.h"

namespace host {

// Each folder registers its own types.
void RegisterHostTypes() {
    RegisterRenderTypes();
    RegisterUiToolkitTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
}

}  // namespace host
