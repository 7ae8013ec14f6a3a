#pragma once
// An open polyline (no inside): it collides and is hit by rays along its segments; point tests never hit it.
#include <vector>

#include "host/physics/Collider2D.h"

namespace host {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    geom2d::Shape LocalShape() const override;

    template <class V> void VisitFields(V& v) {
        Collider2D::VisitFields(v);
        v("points", points_);
    }

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace host
