#pragma once
// The app's start for tests that open the sample's scenes, and the process state such a run needs.
#include <filesystem>

#include "books/Start.h"
#include "core/CoreStatics.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/input/Input.h"
#include "support/TempDir.h"

namespace booktest {

// The statics of a previous run emptied, then the system started as the app starts it.
inline void RegisterSampleApp() {
    OrbelSystem::CoreStatics::ResetAll();
    OrbelSystem::StartOrbelSystem();
}

// The shipped data, the saves in a folder of the test's own, a mouse present and nothing pressed, a seed.
inline void PrepareSampleRun(const std::filesystem::path& saves, unsigned seed = 3) {
    host::Random::Default().Seed(seed);
    host::Input::Reset();
    host::Input::SetMousePresent(true);
    host::Resources::SetDataRoot(testsupport::DataDir());
    host::Resources::ClearCache();
    host::Storage::SetRoot(saves);
    host::Preferences::Reload();
}

// Gives the process its defaults back after a sample run.
inline void EndSampleRun() {
    OrbelSystem::CoreStatics::ResetAll();
    host::Input::Reset();
    host::Storage::SetRoot(host::Storage::DefaultRoot());
    host::Preferences::Reload();
}

}  // namespace booktest
