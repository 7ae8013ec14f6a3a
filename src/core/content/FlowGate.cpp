#include "core/content/FlowGate.h"

namespace OrbelSystem {

Semaphore& FlowGate::Lock() {
    static Semaphore gate;
    return gate;
}

}  // namespace OrbelSystem
