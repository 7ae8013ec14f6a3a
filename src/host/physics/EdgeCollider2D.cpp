/*
 * Turns a list of points into an open line shape moved by the offset.
 */
#include "host/physics/EdgeCollider2D.h"

namespace host {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

geom2d::Shape EdgeCollider2D::LocalShape() const {
    geom2d::Shape s;
    s.kind = geom2d::Shape::Kind::Line;
    s.paths = {points_};
    // Moves the copy, so points_ itself stays free of the offset.
    for (auto& p : s.paths[0]) p += Offset();
    s.ComputeBounds();
    return s;
}

}  // namespace host
