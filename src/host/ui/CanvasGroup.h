#pragma once
// Alpha and interaction switches for a UI subtree. Groups multiply along the ancestors; a group that ignores
// its parent groups starts afresh.
#include "host/Component.h"

namespace host {

class Object;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class V> void VisitFields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

    // Combined values of the enabled groups on the object and its ancestors.
    static float AlphaOf(const Object& object);
    static bool InteractableOf(const Object& object);
    static bool BlocksRaycastsOf(const Object& object);
};

}  // namespace host
