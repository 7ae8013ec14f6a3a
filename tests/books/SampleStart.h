#pragma once
// The app's start for tests that open the sample's scenes, after emptying the core's statics.
#include "books/Start.h"
#include "core/CoreStatics.h"

namespace booktest {

inline void RegisterSampleApp() {
    OrbelSystem::CoreStatics::ResetAll();
    OrbelSystem::StartOrbelSystem();
}

}  // namespace booktest
