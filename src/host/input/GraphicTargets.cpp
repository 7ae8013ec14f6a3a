// Which UI objects the graphic caster can hit.
#include "host/Object.h"
#include "host/input/GraphicRaycaster.h"
#include "host/ui/Image.h"

namespace host {

bool GraphicRaycaster::IsRaycastTarget(const Object& object) {
    for (auto* g : object.GetComponents<Graphic>())
        if (g->raycastTarget && g->IsEnabled()) return true;
    return false;
}

}  // namespace host
