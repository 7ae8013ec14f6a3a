#pragma once
// Closed paths filled even-odd, as a multi-path polygon collider covers the plane: the walkable polygon
// (outline and holes) and each blocker.
#include <span>
#include <vector>

#include "host/Math.h"
#include "world/EvenOddEdges.h"

namespace OrbelSystem {

using PolygonPath = std::vector<host::Vec2>;

class PolygonShape {
public:
    PolygonShape() = default;
    explicit PolygonShape(std::vector<PolygonPath> paths);

    const std::vector<PolygonPath>& Paths() const { return paths_; }
    bool Empty() const { return edges_.Edges().empty(); }

    // Inside by the even-odd rule, or within kOnEdgeTolerance of an edge.
    bool OverlapPoint(host::Vec2 p) const { return edges_.Contains(p, 1); }
    // The same for one closed path, without building a shape.
    static bool PathOverlapsPoint(std::span<const host::Vec2> path, host::Vec2 p) { return EvenOddEdges::PathContains(path, p); }
    // A ray from a to b hits when a lies in the shape or the segment touches an edge; a zero-length ray never hits.
    bool Raycast(host::Vec2 a, host::Vec2 b) const { return !(a == b) && (OverlapPoint(a) || CrossesEdge(a, b)); }
    // The edge part of Raycast, for callers that know where the ray starts.
    bool CrossesEdge(host::Vec2 a, host::Vec2 b) const { return edges_.CrossesEdge(a, b); }

private:
    std::vector<PolygonPath> paths_;
    EvenOddEdges edges_;
};

}  // namespace OrbelSystem
