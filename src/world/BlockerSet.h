#pragma once
// Every polygon on the blocker layer of a walkable area; straight-line tests cast against these only.
// The edges of all blockers sit in a uniform grid, so a ray tests only the edges of the cells it crosses;
// a small room's few edges have their boxes tested four at a time, and only the edges whose boxes meet the
// ray's are tested exactly.
#include <cstdint>
#include <vector>

#include "world/MovementAreaPoint.h"
#include "world/PolygonShape.h"

namespace OrbelSystem {

class BlockerSet {
public:
    BlockerSet() = default;
    // Colliders first, then a bake's own blockers; the set keeps their edges, not the shapes.
    BlockerSet(std::span<const PolygonShape> shapes, std::span<const BlockerShape> baked) { Fill(shapes, baked); }
    explicit BlockerSet(const std::vector<PolygonShape>& shapes) { Fill(shapes, {}); }
    // Takes new blockers, keeping the lists' room.
    void Fill(std::span<const PolygonShape> shapes, std::span<const BlockerShape> baked);

    // Hit when a lies inside a blocker or the segment touches a blocker edge; a zero-length ray never hits.
    bool Raycast(host::Vec2 a, host::Vec2 b) const { return !(a == b) && (StartsInside(a) || CrossesEdge(a, b)); }
    bool StartsInside(host::Vec2 a) const { return shapes_.Contains(a, shapeCount_); }
    // a lies inside one of the first `count` blockers.
    bool StartsInsideOneOf(int count, host::Vec2 a) const { return shapes_.Contains(a, count); }
    bool CrossesEdge(host::Vec2 a, host::Vec2 b) const;
    int ShapeCount() const { return shapeCount_; }

private:
    // Up to this many edges a ray tests them all: cheaper than walking a grid, and nothing to build.
    static constexpr size_t kScannedEdges = 64;
    static_assert(kScannedEdges <= 64, "one bit per scanned edge");
    using Edge = EvenOddEdges::Edge;
    // The boxes of four edges side by side, for the scan.
    struct FourBoxes {
        float minX[4], maxX[4], minY[4], maxY[4];
    };
    int Column(float x) const;
    int Row(float y) const;
    // Bit i set: the box of edge i meets the given box (scanned sets only).
    std::uint64_t BoxesMeeting(float minX, float maxX, float minY, float maxY) const;
    // Its own function, so the scan of a few edges is not slowed by the grid walk's set-up.
    [[gnu::noinline]] bool CrossesEdgeInGrid(host::Vec2 a, host::Vec2 b) const;

    void BuildGrid();

    EvenOddEdges shapes_;
    int shapeCount_ = 0;
    std::vector<FourBoxes> scannedBoxes_;
    float x0_ = 0, y0_ = 0, cell_ = 1, inverseCell_ = 1, margin_ = 0;
    int nx_ = 0, ny_ = 0;
    std::vector<int> cellStart_;  // edges of cell (ix, iy) are cellEdges_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<int> cellEdges_;
};

}  // namespace OrbelSystem
