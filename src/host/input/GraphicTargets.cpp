// Which UI objects the graphic caster can hit.
#include "host/Object.h"
#include "host/input/GraphicRaycaster.h"
#include "host/ui/Image.h"

namespace host {

bool GraphicRaycaster::IsRaycastTarget(const Object& object) {
    bool target = false;
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        target = g.raycastTarget && g.IsEnabled();
        return !target;
    });
    return target;
}

}  // namespace host
