#include "world/BlockerSet.h"

namespace OrbelSystem {

bool BlockerSet::StartsInside(host::Vec2 a) const {
    for (const PolygonShape& s : shapes_)
        if (s.OverlapPoint(a)) return true;
    return false;
}

bool BlockerSet::CrossesEdge(host::Vec2 a, host::Vec2 b) const {
    for (const PolygonShape& s : shapes_)
        if (s.CrossesEdge(a, b)) return true;
    return false;
}

}  // namespace OrbelSystem
