/*
 * Turns a pointer position into a sorted list of the objects under it. Raycast maps the screen
 * point into the world through the camera on its own object, PointHits2D finds the colliders there
 * and orders them front to back, and each hit is copied into a result for the event side. The
 * order is settled before the results are numbered, so a result's index is its rank within this
 * caster.
 */
#include "host/physics/Physics2DRaycaster.h"

#include <algorithm>

#include "host/Object.h"
#include "host/Scratch.h"
#include "host/input/PointerEventData.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/render/Camera.h"
#include "host/render/Renderer.h"
#include "host/render/SortingLayers.h"

namespace host {

// Room for a crowded spot from the first frame: the pointer moving onto more colliders than ever before
// would grow the lists in the middle of a drag.
constexpr size_t kCrowdedSpot = 64;

std::vector<PointHit2D> PointHits2D(Vec2 worldPoint, float eyeZ, std::uint32_t mask) {
    std::vector<PointHit2D> hits;
    PointHits2D(worldPoint, eyeZ, mask, hits);
    return hits;
}

void PointHits2D(Vec2 worldPoint, float eyeZ, std::uint32_t mask, std::vector<PointHit2D>& hits) {
    hits.clear();
    Scratch<Collider2D*> colliders;
    if (colliders->capacity() < kCrowdedSpot) colliders->reserve(kCrowdedSpot);
    Physics2D::OverlapPointAll(worldPoint, mask, *colliders);
    for (Collider2D* c : *colliders) {
        PointHit2D h;
        h.collider = c;
        h.object = c->GetObject();
        h.worldPosition = {worldPoint.x, worldPoint.y, 0};
        // An eye at z -10 and an object at z 0 give 10. The object's z is used, as the colliders
        // themselves are flat.
        h.distance = h.object->Position().z - eyeZ;
        if (auto* r = h.object->GetComponent<Renderer>()) {
            h.sortingLayer = SortingLayers::Rank(r->sortingLayerName);
            h.sortingOrder = r->sortingOrder;
        }
        hits.push_back(h);
    }
    // Distance matters only when both keys tie: rank 1, order 0 at distance 9 comes before rank 0,
    // order 5 at distance 1.
    StableSortInPlace(hits.begin(), hits.end(), [](const PointHit2D& a, const PointHit2D& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.distance < b.distance;
    });
}

Camera* Physics2DRaycaster::EventCamera() const { return GetComponent<Camera>(); }

std::uint32_t Physics2DRaycaster::FinalEventMask() const {
    Camera* cam = EventCamera();
    // A culling mask of 0b0110 with an event mask of 0b0011 leaves 0b0010. Without a camera the
    // mask is 0, which no layer passes.
    return cam ? (cam->cullingMask & eventMask) : 0u;
}

bool Physics2DRaycaster::IsRaycasterActive() const {
    Camera* cam = EventCamera();
    return IsActiveAndEnabled() && cam && cam->IsActiveAndEnabled();
}

std::optional<float> Physics2DRaycaster::EventCameraDepth() const {
    Camera* cam = EventCamera();
    return cam ? std::optional<float>(cam->depth) : std::nullopt;
}

void Physics2DRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    Camera* cam = EventCamera();
    if (!cam || !IsRaycasterActive()) return;
    Vec3 world = cam->ScreenToWorldPoint({pointer.position.x, pointer.position.y, 0});
    float eyeZ = cam->GetObject()->Position().z;
    // Counts from 0 on each call, while results is appended to and may already hold entries.
    float index = 0;
    Scratch<PointHit2D> hits;
    if (hits->capacity() < kCrowdedSpot) hits->reserve(kCrowdedSpot);
    if (results.capacity() < kCrowdedSpot) results.reserve(kCrowdedSpot);
    // The list is cleared in there, so it does not matter what the scratch list held before.
    PointHits2D(world.xy(), eyeZ, FinalEventMask(), *hits);
    for (const PointHit2D& h : *hits) {
        RaycastResult r;
        r.object = h.object;
        r.worldPosition = h.worldPosition;
        r.worldNormal = {0, 0, -1};
        r.screenPosition = pointer.position;
        r.distance = h.distance;
        r.index = index++;
        r.sortingLayer = h.sortingLayer;
        r.sortingOrder = h.sortingOrder;
        r.SetModule(this);
        results.push_back(r);
    }
}

}  // namespace host
