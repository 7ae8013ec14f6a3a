/*
 * Makes three animation components creatable by name through the type registry; a static flag
 * turns every call after the first into a no-op.
 */
#include "host/anim/AnimTypes.h"

#include "host/TypeRegistry.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Skeleton.h"

namespace host {

void RegisterAnimTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = TypeRegistry<Component>;
    R::Register<Animator>("Animator");
    R::Register<Skeleton>("Skeleton");
    R::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace host
