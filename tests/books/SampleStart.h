#pragma once
// The app's registrations for tests that open the sample's scenes, after emptying the core's statics.
#include "books/sample/SampleTypes.h"
#include "core/CoreStatics.h"
#include "core/input/OrbelInputTypes.h"
#include "host/HostTypes.h"
#include "story/StoryTypes.h"
#include "story/flow/Flow.h"
#include "ui/UiTypes.h"
#include "world/RoomTypes.h"
#include "world/WorldTypes.h"

namespace booktest {

inline void RegisterSampleApp() {
    OrbelSystem::CoreStatics::ResetAll();
    host::RegisterHostTypes();
    OrbelSystem::RegisterOrbelInputTypes();
    OrbelSystem::RegisterWorldTypes();
    OrbelSystem::RegisterRoomTypes();
    OrbelSystem::RegisterStoryTypes();
    OrbelSystem::RegisterFlowTypes();
    OrbelSystem::RegisterUiTypes();
    OrbelSystem::RegisterSampleTypes();
}

}  // namespace booktest
