#pragma once
// What the nodes of a walkable area's graph see: the blockers that straight lines are cast against, and
// per node its own position classified once and the corner of unwalkable ground it stands at.
//
// A shortest path bends at a node only round the blocker corner next to it, so a line through the node
// that cuts across that corner is never part of one: a visibility graph needs only the lines that touch
// the corners at both ends (bitangent lines). The blocker corner stands back from the polygon's, and a
// line may pass through that margin, so the test is made against the blocker corner and the first half of
// its two edges. A node whose corner is not a convex one of unwalkable ground (a teleport end, a concave
// corner of a hole, or a stored node that matches no polygon vertex) keeps every line.
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "world/BlockerSet.h"
#include "world/MovementAreaPoint.h"

namespace OrbelSystem {

class GraphSight {
public:
    GraphSight() = default;
    // others are colliders of the blocker layer that are not part of the bake.
    GraphSight(std::span<const PolygonShape> others, std::span<const BlockerShape> baked) { Fill(others, baked); }
    // Takes new blockers and forgets the nodes, keeping the lists' room.
    void Fill(std::span<const PolygonShape> others, std::span<const BlockerShape> baked);

    // Classifies the points from nodeCount() on; polygon is the walkable polygon the nodes were taken from.
    void AddNodes(const std::vector<PolygonPath>& polygon, std::span<const MovementAreaPoint> points);
    int nodeCount() const { return static_cast<int>(nodes_.size()); }

    // The straight line from a node to a point is free of blockers.
    bool NodeSees(int node, host::Vec2 to) const;
    // A line from the node towards the point can be part of a shortest path (see above).
    bool Touches(int node, host::Vec2 towards) const;
    // Calls f(node), in node order, for every node that Touches the point; four nodes are tested at once.
    template <class F>
    void ForEachNodeTouching(host::Vec2 towards, F&& f) const {
        for (size_t four = 0; four < fours_.size(); ++four)
            for (unsigned touching = TouchingInFour(four, towards); touching != 0; touching &= touching - 1)
                f(static_cast<int>(4 * four) + std::countr_zero(touching));
    }
    // Bit n of words (64 nodes to a word, words enough for every node): node n Touches the point.
    void NodesTouching(host::Vec2 towards, std::span<std::uint64_t> words) const;
    // Hit when a lies inside a blocker or the segment touches a blocker edge; a zero-length ray never hits.
    bool Raycast(host::Vec2 a, host::Vec2 b) const { return blockers_.Raycast(a, b); }
    // The same for a start known to lie on walkable ground, which the bake's own blockers keep clear of.
    bool RaycastFromWalkable(host::Vec2 a, host::Vec2 b) const;

private:
    struct Node {
        host::Vec2 at;
        // The blocker corner and the middles of its two edges, from the node; all zero when every line is kept.
        host::Vec2 corner, edgeA, edgeB;
        // Their squared lengths, which every tangent test needs.
        float cornerSqr = 0, edgeASqr = 0, edgeBSqr = 0;
        bool startsInBlocker = false;
    };

    // The same nodes side by side, four at a time, for ForEachNodeTouching.
    struct FourNodes {
        float atX[4], atY[4];
        float cornerX[4], cornerY[4], cornerSqr[4];
        float edgeAX[4], edgeAY[4], edgeASqr[4];
        float edgeBX[4], edgeBY[4], edgeBSqr[4];
    };
    // Bit k set: node 4 * four + k exists and Touches the point.
    unsigned TouchingInFour(size_t four, host::Vec2 towards) const;

    BlockerSet blockers_;
    int otherCount_ = 0;
    std::vector<Node> nodes_;
    std::vector<FourNodes> fours_;
};

}  // namespace OrbelSystem
