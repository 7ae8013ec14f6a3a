/*
 * Registers the play-test types and then, once per process, the input components under the names
 * they are looked up by.
 */
#include "core/input/OrbelInputTypes.h"

#include "core/input/FollowCursor.h"
#include "core/input/OrbelInput.h"
#include "core/playtest/PlayTestTypes.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

void RegisterOrbelInputTypes() {
    // Stands before the guard, so it runs on every call.
    RegisterPlayTestTypes();
    static bool done = false;
    if (done) return;
    done = true;
    using R = host::TypeRegistry<host::Component>;
    R::Register<OrbelInput>("OrbelInput");
    R::Register<FollowCursor>("FollowCursor");
    R::Register<DrawPointerGizmo>("DrawPointerGizmo");
}

}  // namespace OrbelSystem
