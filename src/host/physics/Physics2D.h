#pragma once
// Queries on the 2D colliders of the current world. They see every active and enabled collider whose layer
// is in the mask, triggers included, at its transform as it is now (no fixed step needed). Edges are
// two-sided; areas use even-odd fill. Without a physics system they find the colliders by walking the world.
#include <cstdint>
#include <limits>
#include <vector>

#include "host/Layers.h"
#include "host/Math.h"

namespace host {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // distance over the cast's length (0 for an unbounded cast)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Gravity of the current world's simulation; (0, -9.81) by default. No-op without a physics system.
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);

    // Every collider containing the point, in registration order.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t mask = Layers::kAll);
    // The same, appended to out (which keeps its capacity for the next query).
    static void OverlapPointAll(Vec2 point, std::uint32_t mask, std::vector<Collider2D*>& out);
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t mask = Layers::kAll);

    // One hit per collider, nearest first (ties in registration order). A ray starting inside an area or
    // circle hits it at distance 0 with the normal against the ray. A zero direction hits nothing.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                std::uint32_t mask = kDefaultRaycastLayers);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t mask = kDefaultRaycastLayers);
    // The nearest hit, leaving out every shape that contains the origin (a character's ray down to the
    // ground passes out of its own collider).
    static RaycastHit2D RaycastFromOutside(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                           std::uint32_t mask = kDefaultRaycastLayers);
    // The segment from a to b as a ray; a zero-length segment hits nothing.
    static RaycastHit2D Linecast(Vec2 a, Vec2 b, std::uint32_t mask = kDefaultRaycastLayers);
    // Whether the segment touches any edge of a collider in the mask (either side, ends included); a segment
    // lying wholly inside or outside a polygon touches none.
    static bool SegmentTouchesEdges(Vec2 a, Vec2 b, std::uint32_t mask);
};

}  // namespace host
