#include "world/GeometryUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace OrbelSystem {

using host::Vec2;

bool GeometryUtil::IsPathClockwise(std::span<const Vec2> path) {
    if (path.size() < 3) return false;
    float sum = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec2& a = path[i];
        const Vec2& b = path[(i + 1) % path.size()];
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
    float f = 1.0f / (sumC * 0.5f * 6.0f);
    return {f * sx, f * sy};
}

bool GeometryUtil::IsVertexConcave(std::span<const Vec2> vertices, int vertex) {
    int count = static_cast<int>(vertices.size());
    if (count == 0 || vertex < 0 || vertex >= count) return false;
    const Vec2& a = vertices[vertex];
    const Vec2& b = vertices[vertex == 0 ? count - 1 : vertex - 1];
    const Vec2& n = vertices[(vertex + 1) % count];
    return (a.x - b.x) * (n.y - a.y) - (a.y - b.y) * (n.x - a.x) > 0;
}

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

host::Rect GeometryUtil::ScaleRect(float scale, const host::Rect& r) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

GeometryUtil::Placement GeometryUtil::AddNextTo(PlacingDirection direction, const host::Rect& ref, Vec2 size,
                                                float offset) {
    if (direction == PlacingDirection::Left) {
        return {{ref.x + ref.width + offset, ref.y, size.x, size.y},
                {ref.x, ref.y, size.x + ref.width, std::max(size.y, ref.height)}};
    }
    return {{ref.x, ref.y + ref.height + offset, size.x, size.y},
            {ref.x, ref.y, std::max(size.x, ref.width), size.y + ref.height}};
}

float GeometryUtil::Area(std::span<const Vec2> points) {
    int n = static_cast<int>(points.size());
    float a = 0;
    for (int p = n - 1, i = 0; i < n; p = i++) a += points[p].x * points[i].y - points[p].y * points[i].x;
    return a * 0.5f;
}

bool GeometryUtil::InsideTriangle(Vec2 A, Vec2 B, Vec2 C, Vec2 P) {
    return Vec2::Cross(C - B, P - B) >= 0 && Vec2::Cross(B - A, P - A) >= 0 && Vec2::Cross(A - C, P - C) >= 0;
}

bool GeometryUtil::Snip(std::span<const Vec2> points, int u, int v, int w, int n, std::span<const int> V) {
    Vec2 A = points[V[u]], B = points[V[v]], C = points[V[w]];
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < FLT_TRUE_MIN) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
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
    for (int i = 0; i < n; ++i) V[i] = ccw ? i : n - 1 - i;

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
            V.erase(V.begin() + v);
            --nv;
            budget = 2 * nv;
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

float CornerTurn(std::span<const host::Vec2> path, size_t i) {
    size_t n = path.size();
    host::Vec2 a = path[i], b = path[(i + n - 1) % n], c = path[(i + 1) % n];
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
    if (b == Vec2{} || u == Vec2{} || w == Vec2{}) return std::nullopt;
    if (Vec2::Dot(u, w) < 0 && std::fabs(Vec2::Cross(u, w)) < kStraightTurn) return std::nullopt;
    float sinAlpha = std::fabs(Vec2::Cross(u, b));  // u and b are unit vectors
    if (sinAlpha <= 0) return std::nullopt;
    return b * (distance / sinAlpha);
}

}  // namespace OrbelSystem
