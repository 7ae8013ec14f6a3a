/*
 * Hands out process-wide ids by counting up from 1.
 */
#include "host/Identity.h"

namespace host {

InstanceId NextInstanceId() {
    static InstanceId next = 0;
    return ++next;
}

}  // namespace host
