/*
 * Describes a circle to the shared shape code by centre and radius, without paths.
 */
#include "host/physics/CircleCollider2D.h"

namespace host {

void CircleCollider2D::SetRadius(float radius) {
    if (radius < 0) radius = 0;
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

geom2d::Shape CircleCollider2D::LocalShape() const {
    geom2d::Shape s;
    s.kind = geom2d::Shape::Kind::Circle;
    s.center = Offset();
    // Clamped again because VisitFields hands out radius_ without passing through SetRadius.
    s.radius = radius_ < 0 ? 0 : radius_;
    s.ComputeBounds();
    return s;
}

}  // namespace host
