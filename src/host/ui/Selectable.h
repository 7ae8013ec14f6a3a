#pragma once
// Base of the interactive widgets: the interactable switch, combined with the canvas groups above it.
#include "host/Component.h"

namespace host {

class Selectable : public Component {
public:
    bool interactable = true;

    template <class V> void VisitFields(V& v) { v("interactable", interactable); }

    // Interactable itself and under interactable canvas groups, and active and enabled.
    bool IsInteractable() const;
};

}  // namespace host
