#pragma once
// Exact segment predicates used by the walkable-area checks and ray casts.
#include <algorithm>

#include "host/Math.h"

namespace OrbelSystem {

namespace segments_detail {

inline int Sign(float v) { return (v > 0) - (v < 0); }

// c lies on the line through a, b: is it within their box?
inline bool WithinBox(host::Vec2 a, host::Vec2 b, host::Vec2 c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

}  // namespace segments_detail

// Closed segments: touching at an end or overlapping on a line counts as intersecting. Inline, as the ray
// casts of a path request call it in their innermost loop.
inline bool SegmentsIntersect(host::Vec2 a, host::Vec2 b, host::Vec2 c, host::Vec2 d) {
    using host::Vec2;
    using segments_detail::Sign, segments_detail::WithinBox;
    int d1 = Sign(Vec2::Cross(b - a, c - a));
    int d2 = Sign(Vec2::Cross(b - a, d - a));
    // Most edges a ray is tested against lie wholly on one side of it: then only an end of the ray lying
    // on the edge's line within its box could meet it, and the box is checked before the line.
    if (d1 * d2 > 0)
        return (WithinBox(c, d, a) && Sign(Vec2::Cross(d - c, a - c)) == 0) ||
               (WithinBox(c, d, b) && Sign(Vec2::Cross(d - c, b - c)) == 0);
    int d3 = Sign(Vec2::Cross(d - c, a - c));
    int d4 = Sign(Vec2::Cross(d - c, b - c));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && WithinBox(a, b, c)) return true;
    if (d2 == 0 && WithinBox(a, b, d)) return true;
    if (d3 == 0 && WithinBox(c, d, a)) return true;
    if (d4 == 0 && WithinBox(c, d, b)) return true;
    return false;
}

float DistanceToSegment(host::Vec2 p, host::Vec2 a, host::Vec2 b);

}  // namespace OrbelSystem
