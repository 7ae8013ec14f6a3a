#pragma once
// Closed paths filled even-odd, as a multi-path polygon collider covers the plane: the walkable polygon
// (outline and holes) and each blocker.
#include <span>
#include <vector>

#include "host/Math.h"

namespace OrbelSystem {

// Points closer than this to an edge or corner count as on it, and a point on the boundary counts as inside.
// A walker that stopped on a corner node of the outline is therefore still on walkable ground.
constexpr float kOnEdgeTolerance = 1e-4f;

using PolygonPath = std::vector<host::Vec2>;

class PolygonShape {
public:
    PolygonShape() = default;
    explicit PolygonShape(std::vector<PolygonPath> paths);

    const std::vector<PolygonPath>& Paths() const { return paths_; }
    bool Empty() const { return edges_.empty(); }

    // Inside by the even-odd rule, or within kOnEdgeTolerance of an edge.
    bool OverlapPoint(host::Vec2 p) const;
    // The same for one closed path, without building a shape.
    static bool PathOverlapsPoint(std::span<const host::Vec2> path, host::Vec2 p);
    // A ray from a to b hits when a lies in the shape or the segment touches an edge; a zero-length ray never hits.
    bool Raycast(host::Vec2 a, host::Vec2 b) const { return !(a == b) && (OverlapPoint(a) || CrossesEdge(a, b)); }
    // The edge part of Raycast, for callers that know where the ray starts.
    bool CrossesEdge(host::Vec2 a, host::Vec2 b) const;

private:
    struct Edge {
        host::Vec2 a, b;
        float minX, maxX, minY, maxY;
    };
    struct PathRange {
        int first, count;
        float minX, maxX, minY, maxY;
    };
    // Bit k set: edge first + k (of the next `left`) has p's row within its rows, give or take the tolerance.
    unsigned RowsNearInFour(int first, int left, float y) const;

    std::vector<PolygonPath> paths_;
    std::vector<Edge> edges_;
    std::vector<PathRange> ranges_;
    // Each edge's lowest row less the tolerance, side by side, then each one's highest plus it; each half
    // three places longer, so four can always be read.
    std::vector<float> rows_;
    size_t rowsTo_ = 0;  // where the highest rows begin
};

}  // namespace OrbelSystem
