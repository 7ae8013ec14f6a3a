/*
 * Registers the input components under the names scenes load them by; a static flag turns later
 * calls into no-ops, so callers need not coordinate.
 */
#include "host/input/InputTypes.h"

#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "host/input/EventSystem.h"
#include "host/input/GraphicRaycaster.h"
#include "host/input/PointerInputModule.h"

namespace host {

void RegisterInputTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = TypeRegistry<Component>;
    R::Register<EventSystem>("EventSystem");
    R::Register<PointerInputModule>("PointerInputModule");
    R::Register<GraphicRaycaster>("GraphicRaycaster");
}

}  // namespace host
