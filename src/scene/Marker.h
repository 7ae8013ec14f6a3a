#pragma once
// A walk-to point of an entity: where the player stands before a click action, found on the entity's
// object or its children (the one named "Marker" among several).
#include "host/Component.h"

namespace OrbelSystem {

class Marker : public host::Component {
public:
    bool DoNotRegenerate = false;  // protects a hand-placed marker from regeneration

    template <class V>
    void VisitFields(V& v) {
        v("DoNotRegenerate", DoNotRegenerate);
    }
};

}  // namespace OrbelSystem
