/*
 * Runs eight registration functions in a fixed sequence, host types first and sample types last,
 * with no guard of its own, so repeated calls rely on each being repeatable.
 */
#include "books/AppTypes.h"

#include "books/sample/SampleTypes.h"
#include "core/input/OrbelInputTypes.h"
#include "host/HostTypes.h"
#include "story/StoryTypes.h"
#include "story/flow/Flow.h"
#include "ui/UiTypes.h"
#include "world/RoomTypes.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {

void RegisterAppTypes() {
    host::RegisterHostTypes();
    RegisterOrbelInputTypes();
    RegisterWorldTypes();
    RegisterRoomTypes();
    RegisterStoryTypes();
    RegisterFlowTypes();
    RegisterUiTypes();
    RegisterSampleTypes();
}

}  // namespace OrbelSystem
