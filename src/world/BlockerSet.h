#pragma once
// Every polygon on the blocker layer of a walkable area; straight-line tests cast against these only.
#include <vector>

#include "world/PolygonShape.h"

namespace OrbelSystem {

class BlockerSet {
public:
    BlockerSet() = default;
    explicit BlockerSet(std::vector<PolygonShape> shapes) : shapes_(std::move(shapes)) {}

    // Hit when a lies inside a blocker or the segment touches a blocker edge; a zero-length ray never hits.
    bool Raycast(host::Vec2 a, host::Vec2 b) const { return !(a == b) && (StartsInside(a) || CrossesEdge(a, b)); }
    bool StartsInside(host::Vec2 a) const;
    bool CrossesEdge(host::Vec2 a, host::Vec2 b) const;
    const std::vector<PolygonShape>& Shapes() const { return shapes_; }

private:
    std::vector<PolygonShape> shapes_;
};

}  // namespace OrbelSystem
