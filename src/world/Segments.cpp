/*
 * Finds a point's distance to a segment by clamping its projection to the ends.
 */
#include "world/Segments.h"

namespace OrbelSystem {

using host::Vec2;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float q = d.SqrLength();
    // For coinciding ends q is 0, so t stays 0 and a is measured.
    float t = q > 0 ? host::Clamp01(Vec2::Dot(p - a, d) / q) : 0.0f;
    return Vec2::Distance(p, a + d * t);
}

}  // namespace OrbelSystem
