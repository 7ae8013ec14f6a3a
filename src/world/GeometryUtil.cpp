/*
 * Geometry on point lists and rectangles, from winding and area to triangulation and the offsets
 * that move an outline's corners. Nothing is kept between calls, and paths are taken as closed,
 * the last point joining the first. Triangulate takes the winding from Area and cuts off one ear
 * at a time, with Snip judging each candidate. CornerOffsets repeats the arithmetic of
 * CornerOffset for a whole path, four corners at once under SSE2, so a change to one has to be
 * made in both.
 */
#include "world/GeometryUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace OrbelSystem {

using host::Vec2;

bool GeometryUtil::IsPathClockwise(std::span<const Vec2> path) {
    if (path.size() < 3) return false;
    float sum = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2& a = path[i];
        const Vec2& b = path[(i + 1) % path.size()];
        // Adds up twice the signed area under the edges. With y up, the square (0,0), (0,1),
        // (1,1), (1,0) gives 0 + 2 + 0 + 0 = 2, so it is clockwise.
        sum += (b.x - a.x) * (a.y + b.y);
    }
    return sum > 0;
}

Vec2 GeometryUtil::Centroid(std::span<const Vec2> poly) {
    float sumC = 0, sx = 0, sy = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[(i + 1) % poly.size()];
        float c = a.x * b.y - b.x * a.y;
        sumC += c;
        sx += (a.x + b.x) * c;
        sy += (a.y + b.y) * c;
    }
    if (sumC == 0) {
        // 1 / 0 otherwise; a flat shape still has a sensible middle.
        Vec2 mean;
        for (const Vec2& p : poly) mean += p;
        return poly.empty() ? Vec2{} : mean / static_cast<float>(poly.size());
    }
    // sumC is twice the signed area, so the divisor is six times the area and the winding's sign
    // cancels out. For the unit square sumC is 2 and sx is 3, which gives x = 3 / 6 = 0.5.
    float f = 1.0f / (sumC * 0.5f * 6.0f);
    return {f * sx, f * sy};
}

bool GeometryUtil::IsVertexConcave(std::span<const Vec2> vertices, int vertex) {
    int count = static_cast<int>(vertices.size());
    if (count == 0 || vertex < 0 || vertex >= count) return false;
    const Vec2& a = vertices[vertex];
    const Vec2& b = vertices[vertex == 0 ? count - 1 : vertex - 1];
    const Vec2& n = vertices[vertex + 1 == count ? 0 : vertex + 1];
    // Positive for a left turn, which is a concave corner only on a clockwise path; on a
    // counter-clockwise one the same test picks the convex corners. A straight corner gives false.
    return (a.x - b.x) * (n.y - a.y) - (a.y - b.y) * (n.x - a.x) > 0;
}

// Compares the way from s to e through p with the direct one, so tolerance limits the extra length
// and not the distance from the line. For s = (0,0), e = (10,0) and p = (5,1) the extra is about
// 0.2, although p is 1 away.
bool GeometryUtil::PointOnLine(host::Vec3 s, host::Vec3 e, host::Vec3 p, float tolerance) {
    using V = host::Vec3;
    return std::fabs(V::Distance(s, p) + V::Distance(e, p) - V::Distance(s, e)) < tolerance;
}

bool GeometryUtil::PointOnLine(Vec2 s, Vec2 e, Vec2 p, float tolerance) {
    return std::fabs(Vec2::Distance(s, p) + Vec2::Distance(e, p) - Vec2::Distance(s, e)) < tolerance;
}

host::Rect GeometryUtil::Join(const host::Rect& a, const host::Rect& b) {
    float xMin = std::min(a.xMin(), b.xMin()), xMax = std::max(a.xMax(), b.xMax());
    float yMin = std::min(a.yMin(), b.yMin()), yMax = std::max(a.yMax(), b.yMax());
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// Scales the position as well, so the rectangle also moves relative to the origin.
host::Rect GeometryUtil::ScaleRect(float scale, const host::Rect& r) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

GeometryUtil::Placement GeometryUtil::AddNextTo(PlacingDirection direction, const host::Rect& ref, Vec2 size,
                                                float offset) {
    // Left means that ref ends up on the left: with ref at x = 0, width 10 and offset 2, the new
    // rectangle starts at x = 12.
    if (direction == PlacingDirection::Left) {
        return {{ref.x + ref.width + offset, ref.y, size.x, size.y},
                {ref.x, ref.y, size.x + ref.width, std::max(size.y, ref.height)}};
    }
    return {{ref.x, ref.y + ref.height + offset, size.x, size.y},
            {ref.x, ref.y, std::max(size.x, ref.width), size.y + ref.height}};
}

// Signed: positive for a counter-clockwise path with y up, which Triangulate relies on. In the
// loop p trails i by one and starts at the last point, which closes the path.
float GeometryUtil::Area(std::span<const Vec2> points) {
    int n = static_cast<int>(points.size());
    float a = 0;
    for (int p = n - 1, i = 0; i < n; p = i++) a += points[p].x * points[i].y - points[p].y * points[i].x;
    return a * 0.5f;
}

// Expects A, B, C counter-clockwise. A point on an edge or corner counts as inside.
bool GeometryUtil::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    return Vec2::Cross(C - B, P - B) >= 0 && Vec2::Cross(B - A, P - A) >= 0 && Vec2::Cross(A - C, P - C) >= 0;
}

bool GeometryUtil::Snip(std::span<const Vec2> points, int u, int v, int w, int n, std::span<const int> V) {
    Vec2 A = points[V[u]], B = points[V[v]], C = points[V[w]];
    // Turns down flat and right-turning corners, so the triangle tested below is
    // counter-clockwise.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < FLT_TRUE_MIN) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        // A remaining point on the triangle's border blocks the ear too, even one that merely
        // repeats a corner's position.
        if (InsideTriangle(A, B, C, points[V[p]])) return false;
    }
    return true;
}

std::vector<int> GeometryUtil::Triangulate(std::span<const Vec2> points) {
    std::vector<int> result;
    int n = static_cast<int>(points.size());
    if (n < 3) return result;
    std::vector<int> V(n);
    bool ccw = Area(points) > 0;
    // V lists the indices counter-clockwise whichever way the path runs, because Snip accepts only
    // such ears.
    for (int i = 0; i < n; ++i) V[i] = ccw ? i : n - 1 - i;

    // Two full rounds without an ear end the search, and every ear found renews the budget.
    // Starting v at the last place makes V[0] the first tip tried.
    int nv = n, budget = 2 * nv, v = nv - 1;
    while (nv > 2) {
        // Out of attempts: the polygon is not simple; keep what was found.
        if (budget <= 0) return result;
        --budget;
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (Snip(points, u, v, w, nv, V)) {
            result.push_back(V[u]);
            result.push_back(V[v]);
            result.push_back(V[w]);
            // The old w moves into the freed place, or stays at 0 if the tip was last, and becomes
            // the next u.
            V.erase(V.begin() + v);
            --nv;
            budget = 2 * nv;
        }
    }
    // Reversing the list turns each counter-clockwise triple clockwise. The counter-clockwise unit
    // square yields 3,0,1 and 1,2,3, returned as 3,2,1 and 1,0,3.
    std::reverse(result.begin(), result.end());
    return result;
}

// Positive for a left turn, zero for a straight corner; the size grows with the lengths of both
// edges. Requires i to be below the path's size.
float CornerTurn(std::span<const host::Vec2> path, size_t i) {
    size_t n = path.size();
    host::Vec2 a = path[i], b = path[i == 0 ? n - 1 : i - 1], c = path[i + 1 == n ? 0 : i + 1];
    return (a.x - b.x) * (c.y - a.y) - (a.y - b.y) * (c.x - a.x);
}

std::optional<host::Vec2> CornerOffset(host::Vec2 toPrevious, host::Vec2 toNext, float distance) {
    using host::Vec2;
    auto unitOrZero = [](Vec2 v) {
        float l = v.Length();
        return l <= 0.00001f ? Vec2{} : v * (1.0f / l);
    };
    // Below this sine of the turn a corner is treated as lying on a straight edge.
    constexpr float kStraightTurn = 1e-4f;
    Vec2 u = unitOrZero(toPrevious), w = unitOrZero(toNext), b = unitOrZero(u + w);
    // No direction exists when a neighbour coincides with the corner or the two edges point
    // exactly opposite ways.
    if (b == Vec2{} || u == Vec2{} || w == Vec2{}) return std::nullopt;
    // The dot product limits this to edges running on nearly straight. A sharp spike also has a
    // tiny cross product, but its edges point the same way, so it still gets an offset, and a long
    // one.
    if (Vec2::Dot(u, w) < 0 && std::fabs(Vec2::Cross(u, w)) < kStraightTurn) return std::nullopt;
    float sinAlpha = std::fabs(Vec2::Cross(u, b));  // u and b are unit vectors
    if (sinAlpha <= 0) return std::nullopt;
    // Dividing by the sine of the half angle puts the moved corner at the given distance from both
    // edge lines. Edges towards (1,0) and (0,1) with distance 1 give a length of 1.414 along the
    // bisector, which is (1,1).
    return b * (distance / sinAlpha);
}

// out needs room for as many entries as the path has points.
void CornerOffsets(std::span<const Vec2> path, float distance, std::span<std::optional<Vec2>> out) {
    size_t n = path.size();
#if defined(__SSE2__)
    // Each square root and division waits for the one before; four corners side by side share the wait.
    auto unitOrZero = [](__m128 x, __m128 y, __m128& ux, __m128& uy) {
        __m128 l = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
        // The mask clears lanes of near-zero length, wiping out the infinity or NaN their division
        // produces. "Not less or equal" keeps a NaN length, as the scalar comparison does.
        __m128 keep = _mm_cmpnle_ps(l, _mm_set1_ps(0.00001f));
        __m128 r = _mm_div_ps(_mm_set1_ps(1.0f), l);
        ux = _mm_and_ps(keep, _mm_mul_ps(x, r));
        uy = _mm_and_ps(keep, _mm_mul_ps(y, r));
    };
    auto isZero = [](__m128 x, __m128 y) { return _mm_and_ps(_mm_cmpeq_ps(x, _mm_setzero_ps()), _mm_cmpeq_ps(y, _mm_setzero_ps())); };
    // Only the sign bit is set, so and-not with it gives the absolute value of four lanes.
    const __m128 sign = _mm_set1_ps(-0.0f);
    for (size_t first = 0; first < n; first += 4) {
        // Lanes past the last corner stay zero and are not written back: with six corners the
        // second group uses two lanes.
        float px[4] = {}, py[4] = {}, nx[4] = {}, ny[4] = {};
        alignas(16) float ox[4], oy[4], none[4];
        size_t lanes = std::min<size_t>(4, n - first);
        for (size_t k = 0; k < lanes; ++k) {
            size_t i = first + k;
            Vec2 v = path[i], toPrevious = path[i == 0 ? n - 1 : i - 1] - v, toNext = path[i + 1 == n ? 0 : i + 1] - v;
            px[k] = toPrevious.x, py[k] = toPrevious.y, nx[k] = toNext.x, ny[k] = toNext.y;
        }
        __m128 ux, uy, wx, wy, bx, by;
        // Set lane by lane: one wide load of four single stores would wait for them to reach the cache.
        auto lanesOf = [](const float* v) { return _mm_setr_ps(v[0], v[1], v[2], v[3]); };
        unitOrZero(lanesOf(px), lanesOf(py), ux, uy);
        unitOrZero(lanesOf(nx), lanesOf(ny), wx, wy);
        unitOrZero(_mm_add_ps(ux, wx), _mm_add_ps(uy, wy), bx, by);
        __m128 missing = _mm_or_ps(isZero(bx, by), _mm_or_ps(isZero(ux, uy), isZero(wx, wy)));
        __m128 dot = _mm_add_ps(_mm_mul_ps(ux, wx), _mm_mul_ps(uy, wy));
        __m128 cross = _mm_andnot_ps(sign, _mm_sub_ps(_mm_mul_ps(ux, wy), _mm_mul_ps(uy, wx)));
        // The limit has to stay equal to kStraightTurn in CornerOffset, or the two would disagree
        // about straight corners.
        missing = _mm_or_ps(missing, _mm_and_ps(_mm_cmplt_ps(dot, _mm_setzero_ps()), _mm_cmplt_ps(cross, _mm_set1_ps(1e-4f))));
        __m128 sinAlpha = _mm_andnot_ps(sign, _mm_sub_ps(_mm_mul_ps(ux, by), _mm_mul_ps(uy, bx)));
        missing = _mm_or_ps(missing, _mm_cmple_ps(sinAlpha, _mm_setzero_ps()));
        __m128 scale = _mm_div_ps(_mm_set1_ps(distance), sinAlpha);
        _mm_store_ps(ox, _mm_mul_ps(bx, scale));
        _mm_store_ps(oy, _mm_mul_ps(by, scale));
        _mm_store_ps(none, missing);
        for (size_t k = 0; k < lanes; ++k) {
            std::uint32_t bits;
            // A missing lane is all one bits, which read as a float is NaN, so the raw bits are
            // tested.
            std::memcpy(&bits, &none[k], sizeof bits);
            if (bits) out[first + k].reset();
            else out[first + k] = Vec2{ox[k], oy[k]};
        }
    }
#else
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the first
    // corner.
    for (size_t i = 0; i < n; ++i) out[i] = CornerOffset(path[(i + n - 1) % n] - path[i], path[(i + 1) % n] - path[i], distance);
#endif
}

}  // namespace OrbelSystem
