#pragma once
// A segment in room space; everything but its two ends is derived on demand.
#include "host/Math.h"

namespace OrbelSystem {

struct Line {
    host::Vec3 start;
    host::Vec3 end;

    constexpr Line() = default;
    constexpr Line(host::Vec3 s, host::Vec3 e) : start(s), end(e) {}

    constexpr host::Vec2 start2D() const { return start.xy(); }
    constexpr host::Vec2 end2D() const { return end.xy(); }
    constexpr host::Vec3 center() const { return (start + end) * 0.5f; }
    constexpr host::Vec2 center2D() const { return (start2D() + end2D()) * 0.5f; }
    float length() const { return host::Vec3::Distance(start, end); }
    float length2D() const { return host::Vec2::Distance(start2D(), end2D()); }
    constexpr host::Vec3 directionVector() const { return end - start; }
    constexpr host::Vec2 directionVector2D() const { return (end - start).xy(); }
    // Unit normal to the left of the direction; zero for a segment of (almost) no length in the plane.
    host::Vec2 ortho2D() const;
    host::Quat orientation() const;

    bool PointOnLine(host::Vec3 point, float tolerance) const;
    // Compares the distance excess with tolerance squared: callers tuned their tolerances to that.
    bool PointOnLine2D(host::Vec2 point, float tolerance) const;
    host::Vec2 ClosestPoint2D(host::Vec2 p) const;
};

constexpr Line operator+(host::Vec3 v, const Line& l) { return Line(l.start + v, l.end + v); }

}  // namespace OrbelSystem
