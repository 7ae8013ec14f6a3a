/*
 * Answers point, overlap, ray and segment questions about circles, filled areas and open lines.
 * Most tests first reject by the shape's stored bounds, so ComputeBounds must run after a shape is
 * changed and before it is queried. Circles are solved directly from centre and radius; the other
 * kinds go edge by edge through AnyEdge. Touching counts as overlapping.
 */
#include "host/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::geom2d {
namespace {

constexpr float kEps = 1e-6f;

// Calls f(a, b) for every edge; stops when f returns true. Closed paths include their closing edge.
template <class F> bool AnyEdge(const Shape& s, F&& f) {
    const bool closed = s.kind == Shape::Kind::Area;
    for (const auto& path : s.paths) {
        const size_t n = path.size();
        if (n < 2) continue;
        // Four points give four edges in an area but three in a line; the modulo below leads the
        // closing edge back to the first point.
        const size_t edges = closed ? n : n - 1;
        for (size_t i = 0; i < edges; ++i)
            if (f(path[i], path[(i + 1) % n])) return true;
    }
    return false;
}

// Zero when the three points lie on one line; points on opposite sides of the line through a and b
// give opposite signs.
float Orient(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - a); }

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    // This is only a box test, so p must already be known to lie on the line through a and b.
    return std::min(a.x, b.x) - kEps <= p.x && p.x <= std::max(a.x, b.x) + kEps &&
           std::min(a.y, b.y) - kEps <= p.y && p.y <= std::max(a.y, b.y) + kEps;
}

int Sign(float v, float scale) {
    // Rounding error grows with the values multiplied, so the tolerance does too: a scale of 10000
    // allows about 0.01 either way.
    const float tol = kEps * std::max(1.0f, scale);
    return v > tol ? 1 : (v < -tol ? -1 : 0);
}

// Whether any path of `inner` has a vertex inside `outer` (one vertex per path is enough once no edges cross).
bool AnyVertexInside(const Shape& inner, const Shape& outer) {
    for (const auto& path : inner.paths)
        if (!path.empty() && Contains(outer, path.front())) return true;
    return false;
}

bool CircleTouchesEdges(const Shape& edges, Vec2 c, float r) {
    const float r2 = r * r;
    return AnyEdge(edges, [&](Vec2 a, Vec2 b) { return SegmentDistanceSq(c, a, b) <= r2; });
}

bool EdgesCross(const Shape& a, const Shape& b) {
    return AnyEdge(a, [&](Vec2 p, Vec2 q) {
        // An edge clear of the other shape's bounds is dropped here, which saves walking all of
        // that shape's edges.
        Rect eb{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(p.x - q.x), std::fabs(p.y - q.y)};
        if (!BoundsOverlap(eb, b.bounds)) return false;
        return AnyEdge(b, [&](Vec2 r, Vec2 s) { return SegmentsIntersect(p, q, r, s); });
    });
}

}  // namespace

void Shape::ComputeBounds() {
    if (kind == Kind::Circle) {
        bounds = {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
        return;
    }
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    bool any = false;
    for (const auto& path : paths)
        for (Vec2 p : path) {
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
            any = true;
        }
    // Without points the extremes are still inverted, so an empty shape gets a default rectangle
    // instead.
    bounds = any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
}

// Casts a ray towards +x and flips the answer at each edge crossed, so a path inside another cuts
// a hole. In a square from 0 to 2, the point (1, 1) crosses only the side at x = 2 and is inside.
bool PointInPaths(const std::vector<std::vector<Vec2>>& paths, Vec2 p) {
    bool inside = false;
    for (const auto& path : paths) {
        const size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec2 a = path[i], b = path[j];
            // Counting an end as above only when strictly higher makes a shared vertex count once.
            // It also skips horizontal edges, so the division below never has a zero divisor.
            if ((a.y > p.y) != (b.y > p.y)) {
                float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (p.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

bool Contains(const Shape& s, Vec2 p) {
    if (!s.bounds.Contains(p)) return false;
    switch (s.kind) {
        case Shape::Kind::Circle: return (p - s.center).SqrLength() <= s.radius * s.radius;
        case Shape::Kind::Area: return PointInPaths(s.paths, p);
        case Shape::Kind::Line: return false;
    }
    return false;
}

bool BoundsOverlap(const Rect& a, const Rect& b) {
    // Inclusive comparisons let the zero-width or zero-height box of an axis-aligned edge still
    // overlap.
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

bool Overlaps(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    if (!BoundsOverlap(a.bounds, b.bounds)) return false;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= r * r;
    }
    if (a.kind == K::Circle || b.kind == K::Circle) {
        const Shape& c = a.kind == K::Circle ? a : b;
        const Shape& o = a.kind == K::Circle ? b : a;
        // A circle deep inside an area is near no edge, so its centre is tested too; a circle
        // around a small shape is caught by the edge distance.
        return (o.kind == K::Area && Contains(o, c.center)) || CircleTouchesEdges(o, c.center, c.radius);
    }
    if (EdgesCross(a, b)) return true;
    // No edges cross: one lies wholly inside the other's filled part, or they are apart.
    return (b.kind == K::Area && AnyVertexInside(a, b)) || (a.kind == K::Area && AnyVertexInside(b, a));
}

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    // Clamping keeps the nearest point on the segment, and a zero-length segment uses a. For p (3,
    // 4) and a segment from (0, 0) to (2, 0), 6 / 4 is clamped to 1, the nearest point is (2, 0)
    // and the result is 17.
    float t = len2 > 0 ? Clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + ab * t - p).SqrLength();
}

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float scale = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x),
                                  std::fabs(c.y), std::fabs(d.x), std::fabs(d.y)});
    // Orient multiplies two lengths, so its tolerance is scaled by the square of the largest
    // coordinate.
    const float s2 = scale * scale;
    int o1 = Sign(Orient(a, b, c), s2), o2 = Sign(Orient(a, b, d), s2);
    int o3 = Sign(Orient(c, d, a), s2), o4 = Sign(Orient(c, d, b), s2);
    // Each segment's ends must fall on different sides of the other; an end exactly on the line
    // counts as different from either side.
    if (o1 != o2 && o3 != o4) return true;
    // Segments on one line give four zeros and need these checks: (0, 0)-(2, 0) and (1, 0)-(3, 0)
    // meet because (1, 0) lies on the first.
    if (o1 == 0 && OnSegment(a, b, c)) return true;
    if (o2 == 0 && OnSegment(a, b, d)) return true;
    if (o3 == 0 && OnSegment(c, d, a)) return true;
    if (o4 == 0 && OnSegment(c, d, b)) return true;
    return false;
}

// The direction d must have unit length: the circle's quadratic leaves out its square, and t is
// returned as the distance.
std::optional<RayHit> Raycast(const Shape& s, Vec2 o, Vec2 d, float maxDistance, StartInside startInside) {
    // Written as a negation so that a NaN distance is refused as well as a negative one.
    if (!(maxDistance >= 0)) return std::nullopt;
    if (s.kind != Shape::Kind::Line && Contains(s, o)) {
        if (startInside == StartInside::Ignore) return std::nullopt;
        return RayHit{0, -d};
    }
    if (s.kind == Shape::Kind::Circle) {
        Vec2 m = o - s.center;
        float b = Vec2::Dot(m, d);
        float c = m.SqrLength() - s.radius * s.radius;
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        // The start is outside by now, so the smaller root is the entry. From (0, 0) along (1, 0)
        // to a circle of radius 2 at (5, 0), b is -5, c is 21 and t is 3.
        float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return std::nullopt;
        return RayHit{t, (o + d * t - s.center).Normalized()};
    }
    std::optional<RayHit> best;
    AnyEdge(s, [&](Vec2 p, Vec2 q) {
        Vec2 e = q - p;
        float denom = Vec2::Cross(d, e);
        // The cross product grows with the edge's length, so the limit does too; zero-length edges
        // are also skipped here.
        if (std::fabs(denom) <= kEps * e.Length()) return false;  // parallel
        Vec2 op = p - o;
        float t = Vec2::Cross(op, e) / denom;
        float u = Vec2::Cross(op, d) / denom;
        // The slack on u keeps a ray aimed at a shared corner from slipping between two edges.
        if (t < 0 || t > maxDistance || u < -kEps || u > 1 + kEps) return false;
        if (!best || t < best->distance) {
            Vec2 n = Vec2{e.y, -e.x}.Normalized();
            // The normal is turned against the ray, so the winding of the path does not matter.
            if (Vec2::Dot(n, d) > 0) n = -n;
            best = RayHit{t, n};
        }
        // Returning false keeps AnyEdge going, since a later edge may be nearer.
        return false;
    });
    return best;
}

bool SegmentTouchesEdges(const Shape& s, Vec2 a, Vec2 b) {
    if (s.kind == Shape::Kind::Circle) {
        const float r2 = s.radius * s.radius;
        float far2 = std::max((a - s.center).SqrLength(), (b - s.center).SqrLength());
        // Only the rim counts, so one end must reach it. With radius 2, a segment from the centre
        // to 1 away does not touch (1 < 4), but one to 3 away does (9 >= 4).
        return SegmentDistanceSq(s.center, a, b) <= r2 && far2 >= r2;
    }
    Rect sb{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
    if (!BoundsOverlap(sb, s.bounds)) return false;
    return AnyEdge(s, [&](Vec2 p, Vec2 q) { return SegmentsIntersect(a, b, p, q); });
}

}  // namespace host::geom2d
