#pragma once
// The process-wide state of the core (registries, relation tables, class-wide events, scene seams),
// reset in one call for tests. Later folders add their own statics through AddResetHook.
#include <functional>

namespace OrbelSystem {

struct CoreStatics {
    static void ResetAll();
    static void AddResetHook(std::function<void()> hook);
};

}  // namespace OrbelSystem
