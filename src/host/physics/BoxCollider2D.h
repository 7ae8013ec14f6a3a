#pragma once
// A rectangle of the given size centred on the offset.
#include "host/physics/Collider2D.h"

namespace host {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    geom2d::Shape LocalShape() const override;

    template <class V> void VisitFields(V& v) {
        Collider2D::VisitFields(v);
        v("size", size_);
    }

private:
    Vec2 size_{1, 1};
};

}  // namespace host
