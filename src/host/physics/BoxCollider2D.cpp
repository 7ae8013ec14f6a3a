/*
 * Builds a rectangle's local outline from its size and offset, and marks the outline changed when
 * the size differs.
 */
#include "host/physics/BoxCollider2D.h"

namespace host {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

geom2d::Shape BoxCollider2D::LocalShape() const {
    geom2d::Shape s;
    Vec2 h = size_ * 0.5f, c = Offset();
    // Size (2, 1) at offset (1, 0) spans x 0 to 2 and y -0.5 to 0.5.
    s.paths = {{{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}}};
    s.ComputeBounds();
    return s;
}

}  // namespace host
