#pragma once
// A circle around the offset. Under non-uniform scale the radius grows with the larger of x and y.
#include "host/physics/Collider2D.h"

namespace host {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    geom2d::Shape LocalShape() const override;

    template <class V> void VisitFields(V& v) {
        Collider2D::VisitFields(v);
        v("radius", radius_);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace host
