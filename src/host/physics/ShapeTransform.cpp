/*
 * Builds 2D affine maps from object transforms by following where the origin and the two unit
 * points land, then applies them to collider shapes. The stamp is a hash over the parent chain,
 * compared to notice transform writes.
 */
#include "host/physics/ShapeTransform.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"

namespace host {

Affine2D WorldAffine(const Object& o) {
    Vec2 t = o.TransformPoint({0, 0, 0}).xy();
    return {o.TransformPoint({1, 0, 0}).xy() - t, o.TransformPoint({0, 1, 0}).xy() - t, t};
}

Affine2D RelativeAffine(const Object& object, const Object& frame) {
    // With no ancestor relation there is no chain to climb, so the world map is used.
    if (!object.IsChildOf(&frame)) return WorldAffine(object);
    Vec3 pts[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (const Object* o = &object; o != &frame; o = o->Parent())
        for (auto& p : pts) p = o->LocalPosition() + o->LocalRotation() * Vec3::Scale(o->LocalScale(), p);
    // The climb stops below the frame, so the frame's scale is still missing, while its position
    // and rotation stay out. A plain child at (2, 0) under a frame scaled (3, 1) gives t (6, 0),
    // ex (3, 0) and ey (0, 1).
    Vec3 s = frame.LossyScale();
    for (auto& p : pts) p = {p.x * s.x, p.y * s.y, 0};
    Vec2 t = pts[0].xy();
    return {pts[1].xy() - t, pts[2].xy() - t, t};
}

std::uint64_t TransformStamp(const Object& object) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Object* o = &object; o; o = o->Parent()) {
        h = (h ^ o->TransformVersion()) * 1099511628211ull;
        // Mixing in the address makes a different parent change the hash even when its version
        // number is the same.
        h = (h ^ reinterpret_cast<std::uintptr_t>(o)) * 1099511628211ull;
    }
    return h;
}

float RadiusScale(const Object& object) {
    Vec3 s = object.LossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

geom2d::Shape MapShape(const geom2d::Shape& local, const Affine2D& a, float radiusScale) {
    geom2d::Shape out;
    MapShapeInto(local, a, radiusScale, out);
    return out;
}

void MapShapeInto(const geom2d::Shape& local, const Affine2D& a, float radiusScale, geom2d::Shape& out) {
    out.kind = local.kind;
    out.paths.resize(local.paths.size());
    for (size_t i = 0; i < local.paths.size(); ++i) {
        // Clearing keeps each path's capacity for the points that follow.
        out.paths[i].clear();
        for (Vec2 p : local.paths[i]) out.paths[i].push_back(a.Apply(p));
    }
    out.center = a.Apply(local.center);
    out.radius = local.radius * radiusScale;
    out.ComputeBounds();
}

}  // namespace host
