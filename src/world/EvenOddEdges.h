#pragma once
// The edges of closed paths, each path belonging to one shape, every shape filled even-odd on its own: what
// a polygon collider and the set of a walkable area's blockers test points against. Filled once, then only
// read; Clear keeps the lists' room for the next filling.
#include <span>
#include <vector>

#include "host/Math.h"

namespace OrbelSystem {

// Points closer than this to an edge or corner count as on it, and a point on the boundary counts as inside.
// A walker that stopped on a corner node of the outline is therefore still on walkable ground.
constexpr float kOnEdgeTolerance = 1e-4f;

class EvenOddEdges {
public:
    struct Edge {
        host::Vec2 a, b;
        float minX, maxX, minY, maxY;
    };

    void Clear();
    void Reserve(size_t edges, size_t paths);
    // Shapes are numbered from 0 and their paths added in that order. A path of fewer than two points adds nothing.
    void AddPath(std::span<const host::Vec2> path, int shape);
    // After the last AddPath, before the first test.
    void Finish();

    const std::vector<Edge>& Edges() const { return edges_; }
    // Inside one of the shapes numbered below `shapes` by the even-odd rule, or within kOnEdgeTolerance of
    // one of their edges.
    bool Contains(host::Vec2 p, int shapes) const;
    // The segment touches an edge of any shape.
    bool CrossesEdge(host::Vec2 a, host::Vec2 b) const;
    // Contains for one closed path, without filling a set.
    static bool PathContains(std::span<const host::Vec2> path, host::Vec2 p);

private:
    struct PathRange {
        int first, count, shape;
        float minX, maxX, minY, maxY;
    };
    // Bit k set: edge first + k (of the next `left`) has p's row within its rows, give or take the tolerance.
    unsigned RowsNearInFour(int first, int left, float y) const;

    std::vector<Edge> edges_;
    std::vector<PathRange> ranges_;
    // Each edge's lowest row less the tolerance, side by side, then each one's highest plus it; each half
    // three places longer, so four can always be read.
    std::vector<float> rows_;
    size_t rowsTo_ = 0;  // where the highest rows begin
};

}  // namespace OrbelSystem
