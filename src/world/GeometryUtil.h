#pragma once
// Stateless helpers for the room plane (x right, y up), single precision.
#include <optional>
#include <span>
#include <vector>

#include "host/Math.h"

namespace OrbelSystem {

class GeometryUtil {
public:
    // No room reaches this far: a coordinate beyond it (or not a number) is bad data, refused where it is
    // read, before grids and searches would scale or count with it.
    static constexpr float kCoordinateLimit = 1e6f;
    static bool WithinRoomReach(float v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }
    static bool WithinRoomReach(host::Vec2 p) { return WithinRoomReach(p.x) && WithinRoomReach(p.y); }

    enum class PlacingDirection { Left = 0, Bottom = 1 };

    struct Placement {
        host::Rect result;            // the placed rectangle
        host::Rect changedReference;  // the reference grown to hold it (offset not included)
    };

    static host::Vec2 to2D(host::Vec3 v) { return v.xy(); }
    static float dist2D(host::Vec3 a, host::Vec3 b) { return host::Vec2::Distance(a.xy(), b.xy()); }

    static bool IsPathClockwise(std::span<const host::Vec2> path);
    // Area centroid. A polygon without area has none: gives the mean of its points (origin when empty).
    static host::Vec2 Centroid(std::span<const host::Vec2> poly);
    // The path turns left at the vertex: a reflex corner of a clockwise path.
    static bool IsVertexConcave(std::span<const host::Vec2> vertices, int vertex);

    static bool PointOnLine(host::Vec3 lineStart, host::Vec3 lineEnd, host::Vec3 point, float tolerance);
    static bool PointOnLine(host::Vec2 lineStart, host::Vec2 lineEnd, host::Vec2 point, float tolerance);

    static host::Rect Join(const host::Rect& a, const host::Rect& b);
    static host::Rect ScaleRect(float scale, const host::Rect& rect);
    static Placement AddNextTo(PlacingDirection direction, const host::Rect& reference, host::Vec2 size, float offset);

    // Ear clipping of one simple polygon; every three entries are one triangle.
    static std::vector<int> Triangulate(std::span<const host::Vec2> points);
    static float Area(std::span<const host::Vec2> points);
    static bool Snip(std::span<const host::Vec2> points, int u, int v, int w, int n, std::span<const int> V);
    static bool InsideTriangle(host::Vec2 A, host::Vec2 B, host::Vec2 C, host::Vec2 P);
};

// The turn of a closed path at a vertex: positive where it turns left.
float CornerTurn(std::span<const host::Vec2> path, size_t vertex);

// The move from a corner along the bisector of its two edges (given as vectors to its neighbours, towards
// the side of the smaller angle) that keeps `distance` from both edge lines. Nothing for a corner without
// a bisector: an edge of no length, or two edges on one straight line.
std::optional<host::Vec2> CornerOffset(host::Vec2 toPrevious, host::Vec2 toNext, float distance);
// CornerOffset at every corner of a closed path (out as long as the path), four corners at a time with the
// same arithmetic, so both give the same offsets.
void CornerOffsets(std::span<const host::Vec2> path, float distance, std::span<std::optional<host::Vec2>> out);

}  // namespace OrbelSystem
