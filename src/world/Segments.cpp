#include "world/Segments.h"

#include <algorithm>

namespace OrbelSystem {
namespace {

using host::Vec2;

int Sign(float v) { return (v > 0) - (v < 0); }

// c lies on the line through a, b: is it within their box?
bool WithinBox(Vec2 a, Vec2 b, Vec2 c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

}  // namespace

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int d1 = Sign(Vec2::Cross(b - a, c - a));
    int d2 = Sign(Vec2::Cross(b - a, d - a));
    int d3 = Sign(Vec2::Cross(d - c, a - c));
    int d4 = Sign(Vec2::Cross(d - c, b - c));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && WithinBox(a, b, c)) return true;
    if (d2 == 0 && WithinBox(a, b, d)) return true;
    if (d3 == 0 && WithinBox(c, d, a)) return true;
    if (d4 == 0 && WithinBox(c, d, b)) return true;
    return false;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float q = d.SqrLength();
    float t = q > 0 ? host::Clamp01(Vec2::Dot(p - a, d) / q) : 0.0f;
    return Vec2::Distance(p, a + d * t);
}

}  // namespace OrbelSystem
