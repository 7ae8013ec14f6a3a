/*
 * Registers the play-test components with the host's component registry, each under its class name
 * as text.
 */
#include "core/playtest/PlayTestTypes.h"

#include "core/content/Content.h"
#include "core/playtest/OrbelTestRecorder.h"
#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestControls.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

void RegisterPlayTestTypes() {
    // Kept across calls: the first call registers, each later one returns at the check, so no name
    // is registered twice from here.
    static bool done = false;
    if (done) return;
    done = true;
    using R = host::TypeRegistry<host::Component>;
    R::Register<OrbelTestRecorder>("OrbelTestRecorder");
    R::Register<OrbelTestRunner>("OrbelTestRunner");
    R::Register<ReplayUIList>("ReplayUIList");
    R::Register<StartRecordingButton>("StartRecordingButton");
    R::Register<StartReplayButton>("StartReplayButton");
    R::Register<ScreenPositionIndicator>("ScreenPositionIndicator");
}

}  // namespace OrbelSystem
