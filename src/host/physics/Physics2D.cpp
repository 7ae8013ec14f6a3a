/*
 * Answers point, ray and segment queries by visiting the colliders that pass a layer mask and
 * testing each one's geometry. A query runs through ForEachQueried, which takes the colliders from
 * the world's physics system or, without one, from the world itself. Rays then split in two: Cast
 * gathers and sorts a list, Nearest keeps a single best hit. The collider pointers in a result are
 * borrowed and last only as long as the colliders do.
 */
#include "host/physics/Physics2D.h"

#include <algorithm>

#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Collider2D.h"
#include "host/physics/PhysicsSystem.h"

namespace host {
namespace {

// The range check comes before the shift, because shifting a 32-bit mask by a negative count or by
// 32 and more is undefined. With mask ~(1u << 2), layer 2 finds its bit at 0 and is left out.
bool InMask(const Collider2D& c, std::uint32_t mask) {
    int layer = c.Layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) && c.IsActiveAndEnabled();
}

template <class F> void ForEachQueried(std::uint32_t mask, F&& f) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) {
        s->ForEachCollider([&](Collider2D& c) { if (InMask(c, mask)) f(c); });
        return;
    }
    World* w = World::CurrentOrNull();
    if (!w) return;
    for (Collider2D* c : w->FindAll<Collider2D>())
        if (InMask(*c, mask)) f(*c);
}

std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                               geom2d::StartInside startInside) {
    std::vector<RaycastHit2D> hits;
    Vec2 d = direction.Normalized();
    // Written as !(distance >= 0) so that NaN is refused along with negative lengths. Length 0
    // passes and can still hit a shape around the origin.
    if (d.SqrLength() == 0 || !(distance >= 0)) return hits;
    ForEachQueried(mask, [&](Collider2D& c) {
        if (auto h = geom2d::Raycast(c.WorldShape(), origin, d, distance, startInside)) {
            RaycastHit2D r;
            r.collider = &c;
            r.point = origin + d * h->distance;
            r.normal = h->normal;
            r.distance = h->distance;
            // A hit at 2.5 on a cast of length 10 gives 0.25; the guards keep an infinite or zero
            // length out of the division.
            r.fraction = distance < Physics2D::kInfinity && distance > 0 ? h->distance / distance : 0;
            hits.push_back(r);
        }
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

// The nearest hit of Cast without a list (a probe each fixed step allocates nothing); ties keep the first.
RaycastHit2D Nearest(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, geom2d::StartInside startInside) {
    RaycastHit2D best;
    Vec2 d = direction.Normalized();
    if (d.SqrLength() == 0 || !(distance >= 0)) return best;
    ForEachQueried(mask, [&](Collider2D& c) {
        auto h = geom2d::Raycast(c.WorldShape(), origin, d, distance, startInside);
        // Only a strictly nearer hit replaces the best, so for distances 4, 2, 2 the second
        // collider stays.
        if (!h || (best.collider && !(h->distance < best.distance))) return;
        best.collider = &c;
        best.point = origin + d * h->distance;
        best.normal = h->normal;
        best.distance = h->distance;
        best.fraction = distance < Physics2D::kInfinity && distance > 0 ? h->distance / distance : 0;
    });
    return best;
}

}  // namespace

Vec2 Physics2D::Gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->Gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(gravity);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t mask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, mask, out);
    return out;
}

void Physics2D::OverlapPointAll(Vec2 point, std::uint32_t mask, std::vector<Collider2D*>& out) {
    ForEachQueried(mask, [&](Collider2D& c) { if (c.OverlapPoint(point)) out.push_back(&c); });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t mask) {
    Collider2D* found = nullptr;
    // The walk has no early exit; once found is set, the remaining colliders skip the geometry
    // test.
    ForEachQueried(mask, [&](Collider2D& c) { if (!found && c.OverlapPoint(point)) found = &c; });
    return found;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    return Cast(origin, direction, distance, mask, geom2d::StartInside::Hit);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    return Nearest(origin, direction, distance, mask, geom2d::StartInside::Hit);
}

RaycastHit2D Physics2D::RaycastFromOutside(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    return Nearest(origin, direction, distance, mask, geom2d::StartInside::Ignore);
}

RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b, std::uint32_t mask) {
    float length = Vec2::Distance(a, b);
    if (length <= 0) return {};
    // Raycast normalises b - a, so the length has to go along as the limit; a hit's fraction then
    // runs from 0 at a to 1 at b.
    return Raycast(a, b - a, length, mask);
}

bool Physics2D::SegmentTouchesEdges(Vec2 a, Vec2 b, std::uint32_t mask) {
    bool hit = false;
    ForEachQueried(mask, [&](Collider2D& c) { if (!hit && geom2d::SegmentTouchesEdges(c.WorldShape(), a, b)) hit = true; });
    return hit;
}

}  // namespace host
