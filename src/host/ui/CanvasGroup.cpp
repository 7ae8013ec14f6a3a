/*
 * Combines the enabled groups from an object up through its ancestors, afresh on each call: alphas
 * multiply, so 0.5 below 0.5 gives 0.25, and a switch is on only if no group turns it off.
 */
#include "host/ui/CanvasGroup.h"

#include "host/Object.h"

namespace host {
namespace {
template <class F> void ForEachGroup(const Object& object, F&& f) {
    for (const Object* o = &object; o; o = o->Parent()) {
        bool stop = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {  // in place: asked per graphic per frame
            if (!g.IsEnabled()) return true;
            f(g);
            // The stop takes effect after this object's remaining groups are visited, and the
            // group that asks for it still counts itself.
            stop = stop || g.ignoreParentGroups;
            return true;
        });
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const Object& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace host
