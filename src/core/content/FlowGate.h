#pragma once
// The flow gate: held while a flow step continues or an awaited task runs; while it is held no game event
// reaches a listener. The story's Flow hands out this same gate; the core reaches it here.
#include "core/Semaphore.h"

namespace OrbelSystem {

struct FlowGate {
    static Semaphore& Lock();
};

}  // namespace OrbelSystem
