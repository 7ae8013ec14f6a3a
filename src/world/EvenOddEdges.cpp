/*
 * Tests points and segments against closed paths stored as one flat edge list. AddPath appends a
 * path's edges and its bounding box, and Finish lays out the edges' y bounds for reading four at a
 * time. Contains narrows the work by path box, then by rows, then by the exact test per edge, and
 * relies on Finish having run; CrossesEdge reads only the edges and boxes.
 */
#include "world/EvenOddEdges.h"

#include <algorithm>
#include <bit>
#include <cfloat>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "world/Segments.h"

namespace OrbelSystem {

using host::Vec2;

void EvenOddEdges::Clear() {
    edges_.clear();
    ranges_.clear();
    rows_.clear();
    rowsTo_ = 0;
}

void EvenOddEdges::Reserve(size_t edges, size_t paths) {
    edges_.reserve(edges);
    ranges_.reserve(paths);
    // The same size as Finish assigns, so filling within the reserved counts does not grow the
    // list there.
    rows_.reserve(2 * (edges + 3));
}

void EvenOddEdges::AddPath(std::span<const Vec2> path, int shape) {
    if (path.size() < 2) return;
    PathRange range{static_cast<int>(edges_.size()), 0, shape, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
    for (size_t i = 0; i < path.size(); ++i) {
        // The modulo closes the path by joining the last point to the first. A path of two points
        // stores its segment twice, once each way.
        Vec2 a = path[i], b = path[(i + 1) % path.size()];
        Edge e{a, b, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
        range.minX = std::min(range.minX, e.minX);
        range.maxX = std::max(range.maxX, e.maxX);
        range.minY = std::min(range.minY, e.minY);
        range.maxY = std::max(range.maxY, e.maxY);
        edges_.push_back(e);
    }
    range.count = static_cast<int>(edges_.size()) - range.first;
    ranges_.push_back(range);
}

void EvenOddEdges::Finish() {
    // With 5 edges each half has 8 places: lows at 0 to 4, highs at 8 to 12. The group starting at
    // edge 4 can then read places 4 to 7 and 12 to 15 without leaving the list.
    rowsTo_ = edges_.size() + 3;
    rows_.assign(2 * rowsTo_, 0);
    for (size_t i = 0; i < edges_.size(); ++i) {
        rows_[i] = edges_[i].minY - kOnEdgeTolerance;
        rows_[rowsTo_ + i] = edges_[i].maxY + kOnEdgeTolerance;
    }
}

namespace {
// Whether p lies on the edge from a to b (its box given); else flips inside when the edge crosses the line
// from p towards +x.
bool OnEdgeElseCount(Vec2 p, const EvenOddEdges::Edge& e, bool& inside) {
    // Beside the edge's rows it is neither near the edge nor crossed by it: most edges end here.
    if (p.y < e.minY - kOnEdgeTolerance || p.y > e.maxY + kOnEdgeTolerance) return false;
    // Comes before the crossing count, so a point on the boundary is reported whatever the parity
    // so far.
    if (p.x >= e.minX - kOnEdgeTolerance && p.x <= e.maxX + kOnEdgeTolerance && DistanceToSegment(p, e.a, e.b) <= kOnEdgeTolerance)
        return true;
    // Only one end may lie strictly above p. A corner at exactly p's height therefore counts once
    // where the outline passes through it, and a level edge is left out, which keeps the divisor
    // below from being zero.
    if ((e.a.y > p.y) != (e.b.y > p.y)) {
        float x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
        if (p.x < x) inside = !inside;
    }
    return false;
}

bool OutsideBox(Vec2 p, float minX, float maxX, float minY, float maxY) {
    return p.x < minX - kOnEdgeTolerance || p.x > maxX + kOnEdgeTolerance || p.y < minY - kOnEdgeTolerance ||
           p.y > maxY + kOnEdgeTolerance;
}
}  // namespace

unsigned EvenOddEdges::RowsNearInFour(int first, int left, float y) const {
    // With two edges left the mask is binary 0011, so the padding places never report an edge.
    unsigned present = left >= 4 ? 0xFu : (1u << left) - 1;
#if defined(__SSE2__)
    // The same comparisons as OnEdgeElseCount's first: a point whose row is not a number is near every edge.
    __m128 row = _mm_set1_ps(y);
    __m128 apart = _mm_or_ps(_mm_cmplt_ps(row, _mm_loadu_ps(&rows_[first])), _mm_cmpgt_ps(row, _mm_loadu_ps(&rows_[rowsTo_ + first])));
    return ~static_cast<unsigned>(_mm_movemask_ps(apart)) & present;
#else
    unsigned near = 0;
    for (int k = 0; k < 4; ++k)
        if ((present >> k & 1) && !(y < rows_[first + k] || y > rows_[rowsTo_ + first + k])) near |= 1u << k;
    return near;
#endif
}

bool EvenOddEdges::Contains(Vec2 p, int shapes) const {
    bool inside = false;
    int shape = ranges_.empty() ? 0 : ranges_.front().shape;
    for (const PathRange& r : ranges_) {
        // Relies on the shapes having been added in ascending order.
        if (r.shape >= shapes) break;
        if (r.shape != shape) {
            // One shape's paths are finished here, and an odd count means p is in it. Otherwise
            // inside is already false, so the next shape starts clean without a reset.
            if (inside) return true;
            shape = r.shape;
        }
        if (OutsideBox(p, r.minX, r.maxX, r.minY, r.maxY)) continue;  // outside the path's box: it adds no crossing
        // Edges beside p's row neither touch p nor cross its line, so only the others are looked at.
        int end = r.first + r.count;
        // Each pass handles the lowest set bit and then clears it: binary 0110 visits lanes 1 and
        // 2.
        for (int four = r.first; four < end; four += 4)
            for (unsigned near = RowsNearInFour(four, end - four, p.y); near != 0; near &= near - 1)
                if (OnEdgeElseCount(p, edges_[four + std::countr_zero(near)], inside)) return true;
    }
    return inside;
}

bool EvenOddEdges::PathContains(std::span<const Vec2> path, Vec2 p) {
    if (path.size() < 2) return false;
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
    for (Vec2 v : path) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    if (OutsideBox(p, minX, maxX, minY, maxY)) return false;
    bool inside = false;
    for (size_t i = 0; i < path.size(); ++i) {
        Vec2 a = path[i], b = path[(i + 1) % path.size()];
        if (OnEdgeElseCount(p, {a, b, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)}, inside))
            return true;
    }
    return inside;
}

// A segment lying wholly inside a shape meets no edge and gives false.
bool EvenOddEdges::CrossesEdge(Vec2 a, Vec2 b) const {
    float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (const PathRange& r : ranges_) {
        // Strict comparisons let boxes that merely touch through to the exact test.
        if (maxX < r.minX || minX > r.maxX || maxY < r.minY || minY > r.maxY) continue;
        for (int i = r.first; i < r.first + r.count; ++i) {
            const Edge& e = edges_[i];
            if (maxX < e.minX || minX > e.maxX || maxY < e.minY || minY > e.maxY) continue;
            if (SegmentsIntersect(a, b, e.a, e.b)) return true;
        }
    }
    return false;
}

}  // namespace OrbelSystem
