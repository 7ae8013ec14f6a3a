/*
 * Computes normals, orientation, nearness and closest points from a segment's two ends, without
 * keeping any state.
 */
#include "world/Line.h"

#include <cfloat>
#include <cmath>

namespace OrbelSystem {

host::Vec2 Line::ortho2D() const {
    host::Vec2 d = directionVector2D();
    float l = d.Length();
    if (l <= 0.00001f) return {};
    return {-d.y / l, d.x / l};
}

host::Quat Line::orientation() const { return host::Quat::LookRotation(directionVector(), {0, 1, 0}); }

bool Line::PointOnLine(host::Vec3 point, float tolerance) const {
    // The two distances add up to the length only for a point on the segment, so points beyond the
    // ends fail too.
    float excess = host::Vec3::Distance(start, point) + host::Vec3::Distance(end, point) - length();
    return std::fabs(excess) < tolerance;
}

bool Line::PointOnLine2D(host::Vec2 point, float tolerance) const {
    float excess = host::Vec2::Distance(start2D(), point) + host::Vec2::Distance(end2D(), point) - length2D();
    // A tolerance of 0.1 accepts an excess below 0.01.
    return std::fabs(excess) < tolerance * tolerance;
}

host::Vec2 Line::ClosestPoint2D(host::Vec2 p) const {
    host::Vec2 s = start2D();
    host::Vec2 d = end2D() - s;
    float q = d.SqrLength();
    // Avoids dividing zero by zero when both ends coincide.
    if (q < FLT_TRUE_MIN) return s;
    float t = host::Clamp01(host::Vec2::Dot(p - s, d) / q);
    return s + d * t;
}

}  // namespace OrbelSystem
