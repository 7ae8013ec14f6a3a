#pragma once
// Exact 2D geometry behind the colliders' queries: areas made of closed paths with even-odd fill (holes
// allowed, concave allowed), circles and open polylines. Everything here is in world space.
#include <optional>
#include <vector>

#include "host/Math.h"

namespace host::geom2d {

struct Shape {
    enum class Kind { Area, Circle, Line };
    Kind kind = Kind::Area;
    // Area: closed paths (the closing edge is implied), even-odd fill. Line: open polylines.
    std::vector<std::vector<Vec2>> paths;
    Vec2 center;      // Circle
    float radius = 0;  // Circle
    Rect bounds;

    void ComputeBounds();
    bool operator==(const Shape&) const = default;
};

// Even-odd point test over closed paths.
bool PointInPaths(const std::vector<std::vector<Vec2>>& paths, Vec2 p);
bool Contains(const Shape& shape, Vec2 p);
bool BoundsOverlap(const Rect& a, const Rect& b);
// Touching counts as overlapping.
bool Overlaps(const Shape& a, const Shape& b);

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b);
// Closed segments; touching and collinear overlap count.
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

struct RayHit {
    float distance = 0;
    Vec2 normal;
};
enum class StartInside { Hit, Ignore };
// Nearest crossing of the ray (unit direction) within maxDistance; edges are two-sided. A ray starting in an
// area or circle hits at distance 0 with the normal against the ray, or ignores that shape.
std::optional<RayHit> Raycast(const Shape& shape, Vec2 origin, Vec2 unitDirection, float maxDistance,
                              StartInside startInside);
// Whether the segment touches any edge (a circle's rim counts as its edge).
bool SegmentTouchesEdges(const Shape& shape, Vec2 a, Vec2 b);

}  // namespace host::geom2d
