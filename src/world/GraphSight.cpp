/*
 * Answers which graph nodes see a point and which lines through a node can belong to a shortest
 * path. Fill comes before AddNodes, because each node's start is tested against the blockers once
 * and the result is kept. AddNodes stores every node twice: as a record for single queries, and as
 * one lane of a group of four for the bulk queries. Node n has the index of its point in the list
 * and is lane n % 4 of group n / 4, so both lists must grow and be cleared together.
 */
#include "world/GraphSight.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "host/Scratch.h"
#include "world/GeometryUtil.h"
#include "world/NavMeshBaker.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace OrbelSystem {

using host::Vec2;

// The nodes go because their stored start test belongs to the old blockers. The count of the
// others is kept so that RaycastFromWalkable can limit its inside test to them.
void GraphSight::Fill(std::span<const PolygonShape> others, std::span<const BlockerShape> baked) {
    blockers_.Fill(others, baked);
    otherCount_ = static_cast<int>(others.size());
    nodes_.clear();
    fours_.clear();
}

namespace {

// The unwalkable side of a vertex is a convex corner: a reflex corner of the outline, a convex one of a hole.
bool UnwalkableCornerIsConvex(const PolygonPath& path, size_t v, bool isOutline, bool clockwise) {
    // A straight vertex has turn 0 and fails both tests, so it counts as no corner. A square hole
    // listed counterclockwise turns left at each vertex, so all four of its corners give true.
    float turn = CornerTurn(path, v);
    bool pathInsideIsReflex = clockwise ? turn > 0 : turn < 0;
    bool pathInsideIsConvex = clockwise ? turn < 0 : turn > 0;
    return isOutline ? pathInsideIsReflex : pathInsideIsConvex;
}

}  // namespace

void GraphSight::AddNodes(const std::vector<PolygonPath>& polygon, std::span<const MovementAreaPoint> points) {
    // Each path's direction and corner offsets, found when a node first lies on it.
    host::Scratch<signed char> clockwiseList;
    host::Scratch<std::optional<Vec2>> offsetList;
    host::Scratch<size_t> offsetsFromList;
    std::vector<signed char>& clockwise = *clockwiseList;
    std::vector<std::optional<Vec2>>& offsets = *offsetList;
    std::vector<size_t>& offsetsFrom = *offsetsFromList;
    // All paths share one flat list, and offsetsFrom holds where each path's part begins, with
    // SIZE_MAX for one not computed yet. If a path of 4 vertices is needed first and one of 3
    // next, they begin at 0 and 4. The offset is returned by value, so a later resize of the list
    // cannot invalidate it.
    auto offsetAt = [&](size_t p, size_t v) {
        if (offsetsFrom.size() <= p) offsetsFrom.resize(polygon.size(), SIZE_MAX);
        if (offsetsFrom[p] == SIZE_MAX) {
            offsetsFrom[p] = offsets.size();
            offsets.resize(offsets.size() + polygon[p].size());
            CornerOffsets(polygon[p], NavMeshBaker::kBlockerClearance, std::span(offsets).subspan(offsetsFrom[p]));
        }
        return offsets[offsetsFrom[p] + v];
    };
    // Only the first batch reserves. An exact reserve for each small addition could reallocate
    // every time, where the vector's own growth does so rarely.
    if (nodes_.empty()) {
        nodes_.reserve(points.size());
        fours_.reserve((points.size() + 3) / 4);
    }
    // Points before this index are taken as classified already, so a later call must pass the same
    // list with new points at its end.
    for (size_t i = nodes_.size(); i < points.size(); ++i) {
        // Made in place: a node copied in whole would be read back before its fields reached the cache.
        Node& node = nodes_.emplace_back();
        node.at = points[i].coordinates.xy();
        node.startsInBlocker = blockers_.StartsInside(node.at);
        // The first polygon vertex at the node's position; the bake copies positions, so they match exactly.
        bool found = points[i].partOfTeleport;
        for (size_t p = 0; p < polygon.size() && !found; ++p) {
            const PolygonPath& path = polygon[p];
            for (size_t v = 0; v < path.size() && !found; ++v) {
                if (!(path[v] == node.at)) continue;
                found = true;
                if (clockwise.size() <= p) clockwise.resize(polygon.size(), -1);
                if (clockwise[p] < 0) clockwise[p] = GeometryUtil::IsPathClockwise(path) ? 1 : 0;
                // Leaving here or at the missing offset below keeps the zero corner, and Touches
                // then accepts every line. As found is already set, no later path is searched
                // either.
                if (!UnwalkableCornerIsConvex(path, v, p == 0, clockwise[p] == 1)) break;
                Vec2 toPrevious = path[v == 0 ? path.size() - 1 : v - 1] - node.at;
                Vec2 toNext = path[v + 1 == path.size() ? 0 : v + 1] - node.at;
                std::optional<Vec2> offset = offsetAt(p, v);
                if (!offset) break;
                node.corner = *offset;
                // With a clearance of 1 and neighbours at (-4, 0) and (0, -4) from the node, the
                // corner is (-1, -1) and the edge middles are (-3, -1) and (-1, -3).
                node.edgeA = *offset + toPrevious * 0.5f;
                node.edgeB = *offset + toNext * 0.5f;
                node.cornerSqr = node.corner.SqrLength();
                node.edgeASqr = node.edgeA.SqrLength();
                node.edgeBSqr = node.edgeB.SqrLength();
            }
        }
        // A new group starts at every fourth node: node 5 goes to lane 1 of group 1. Lanes not
        // filled yet hold zeros, and TouchingInFour masks them out.
        size_t lane = (nodes_.size() - 1) % 4;
        if (lane == 0) fours_.emplace_back();
        FourNodes& four = fours_.back();
        four.atX[lane] = node.at.x, four.atY[lane] = node.at.y;
        four.cornerX[lane] = node.corner.x, four.cornerY[lane] = node.corner.y, four.cornerSqr[lane] = node.cornerSqr;
        four.edgeAX[lane] = node.edgeA.x, four.edgeAY[lane] = node.edgeA.y, four.edgeASqr[lane] = node.edgeASqr;
        four.edgeBX[lane] = node.edgeB.x, four.edgeBY[lane] = node.edgeB.y, four.edgeBSqr[lane] = node.edgeBSqr;
    }
}

// A node sees its own position even when it starts inside a blocker; any other target needs a
// clear start and no crossed edge.
bool GraphSight::NodeSees(int node, Vec2 to) const {
    const Node& n = nodes_[node];
    if (n.at == to) return true;
    return !n.startsInBlocker && !blockers_.CrossesEdge(n.at, to);
}

// Tests the whole line through the node, in both directions: it cuts the corner when the three
// points lie on both sides of it. For points (-1, -1), (-3, -1) and (-1, -3), direction (1, 0) has
// all of them on its right and touches, while (1, 1) has one on each side and does not.
bool GraphSight::Touches(int node, Vec2 towards) const {
    const Node& n = nodes_[node];
    Vec2 d = towards - n.at;
    float dSqr = d.SqrLength();
    // A point within rounding of the line counts as on it.
    auto side = [&](Vec2 e, float eSqr) {
        float c = Vec2::Cross(d, e);
        // Comparing squares avoids roots: the sine of the angle between d and e must exceed 1e-5
        // to count as a side. The equality makes a zero vector count as on the line.
        return c * c <= 1e-10f * dSqr * eSqr ? 0 : (c > 0 ? 1 : -1);
    };
    int a = side(n.corner, n.cornerSqr), b = side(n.edgeA, n.edgeASqr), c = side(n.edgeB, n.edgeBSqr);
    bool left = a > 0 || b > 0 || c > 0, right = a < 0 || b < 0 || c < 0;
    return !(left && right);
}

unsigned GraphSight::TouchingInFour(size_t four, Vec2 towards) const {
    size_t first = 4 * four;
    // In a last group with two nodes this gives binary 11, so empty lanes are never reported. The
    // group must exist, or the unsigned subtraction would wrap.
    unsigned present = nodes_.size() - first >= 4 ? 0xFu : (1u << (nodes_.size() - first)) - 1;
#if defined(__SSE2__)
    // Touches' arithmetic step by step, in the same order, so both give the same answers.
    const FourNodes& f = fours_[four];
    __m128 dx = _mm_sub_ps(_mm_set1_ps(towards.x), _mm_loadu_ps(f.atX));
    __m128 dy = _mm_sub_ps(_mm_set1_ps(towards.y), _mm_loadu_ps(f.atY));
    __m128 scaled = _mm_mul_ps(_mm_set1_ps(1e-10f), _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
    __m128 left = _mm_setzero_ps(), right = _mm_setzero_ps();
    auto side = [&](const float* ex, const float* ey, const float* eSqr) {
        __m128 c = _mm_sub_ps(_mm_mul_ps(dx, _mm_loadu_ps(ey)), _mm_mul_ps(dy, _mm_loadu_ps(ex)));
        __m128 onLine = _mm_cmple_ps(_mm_mul_ps(c, c), _mm_mul_ps(scaled, _mm_loadu_ps(eSqr)));
        __m128 positive = _mm_cmpgt_ps(c, _mm_setzero_ps());
        left = _mm_or_ps(left, _mm_andnot_ps(onLine, positive));
        // The all-ones mask turns "neither on the line nor positive" into the right side, as the
        // last case of the scalar test does.
        right = _mm_or_ps(right, _mm_andnot_ps(_mm_or_ps(onLine, positive), _mm_castsi128_ps(_mm_set1_epi32(-1))));
    };
    side(f.cornerX, f.cornerY, f.cornerSqr);
    side(f.edgeAX, f.edgeAY, f.edgeASqr);
    side(f.edgeBX, f.edgeBY, f.edgeBSqr);
    // A lane marked on both sides is cut, so the inverted mask holds the touching nodes.
    return ~static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(left, right))) & present;
#else
    unsigned touching = 0;
    for (unsigned k = 0; k < 4; ++k)
        if ((present >> k & 1) && Touches(static_cast<int>(first + k), towards)) touching |= 1u << k;
    return touching;
#endif
}

void GraphSight::NodesTouching(Vec2 towards, std::span<std::uint64_t> words) const {
    // Gathered per word: setting bits in memory one by one would wait on each store.
    for (size_t w = 0; w < words.size(); ++w) {
        std::uint64_t bits = 0;
        // Sixteen groups of four bits fill a word: group 17 lands in word 1 at bits 4 to 7, which
        // are nodes 68 to 71. Words beyond the last group become 0.
        for (size_t k = 0; k < 16 && 16 * w + k < fours_.size(); ++k)
            bits |= static_cast<std::uint64_t>(TouchingInFour(16 * w + k, towards)) << (4 * k);
        words[w] = bits;
    }
}

bool GraphSight::RaycastFromWalkable(Vec2 a, Vec2 b) const {
    // Tested first so that a zero-length ray misses even when the point lies inside a blocker.
    if (a == b) return false;
    return blockers_.StartsInsideOneOf(otherCount_, a) || blockers_.CrossesEdge(a, b);
}

}  // namespace OrbelSystem
