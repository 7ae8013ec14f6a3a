/*
 * Turns an imported object's collider outline into an enlarged hole outline for the walkable area,
 * and finds the components beside or below an imported object. Each look-up is repeated on the
 * next call as long as it finds nothing.
 */
#include "world/LayeredImport.h"

#include "world/GeometryUtil.h"

namespace OrbelSystem {

host::PolygonCollider2D* MovementAreaCarve::polygonCollider2D() {
    if (!_polygonCollider2D) _polygonCollider2D = GetObject()->GetComponent<host::PolygonCollider2D>();
    return _polygonCollider2D.Get();
}

// Without a collider or a path, data stays as it was. Points are taken to world space before the
// enlarging, so the object's own scale does not change the margin.
void MovementAreaCarve::Carve(std::vector<host::Vec2>& data) {
    host::PolygonCollider2D* collider = polygonCollider2D();
    if (!collider || collider->PathCount() == 0) return;
    std::vector<host::Vec2> outline;
    for (host::Vec2 local : collider->GetPath(0)) {
        const host::Vec3 world = GetObject()->TransformPoint({local.x, local.y, 0});
        outline.push_back({world.x, world.y});
    }
    const host::Vec2 centre = GeometryUtil::Centroid(outline);
    for (host::Vec2 point : outline) {
        const host::Vec2 away = point - centre;
        const float length = away.Length();
        // With the centroid at the origin and enlarge 0.2, (3, 4) moves to (3.12, 4.16). A point
        // on the centroid has no direction and stays, which avoids dividing by zero.
        data.push_back(length > 0.00001f ? point + away * (enlarge / length) : point);
    }
}

host::SpriteRenderer* PhotoshopGenerated::spriteRenderer() {
    if (!spriteRenderer_) spriteRenderer_ = GetObject()->GetComponent<host::SpriteRenderer>();
    return spriteRenderer_.Get();
}

host::PolygonCollider2D* PhotoshopGenerated::mask() {
    if (!mask_) mask_ = GetObject()->GetComponent<host::PolygonCollider2D>();
    return mask_.Get();
}

MovementAreaCarve* PhotoshopGenerated::carve() {
    if (!carve_) carve_ = GetObject()->GetComponentInChildren<MovementAreaCarve>(true);
    return carve_.Get();
}

}  // namespace OrbelSystem
