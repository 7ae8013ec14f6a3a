#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is active and enabled: its layer is its
// object's, its outline follows its object's transform (position, z rotation, scale), and it belongs to the
// nearest rigid body on its object or an ancestor, or stands alone as a static collider.
//
// Solid colliders collide with rigid bodies; triggers only report overlaps (PhysicsHandlers.h). Queries
// (Physics2D.h) see both.
#include <cstdint>

#include "host/Component.h"
#include "host/Math.h"
#include "host/physics/Geometry2D.h"

namespace host {

class PhysicsSystem;
class Rigidbody2D;
struct ColliderProxy;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    int Layer() const;

    // World-space point test.
    bool OverlapPoint(Vec2 worldPoint) const;
    // World-space axis-aligned bounds.
    Rect Bounds() const;
    // The outline in world space, recomputed when the transform or the shape changed.
    const geom2d::Shape& WorldShape() const;
    // The outline in the object's local space (offset applied, object scale not).
    virtual geom2d::Shape LocalShape() const = 0;
    // The same, built again only when the outline changed (ShapeVersion).
    const geom2d::Shape& KeptLocalShape() const;
    // The rigid body the collider belongs to while physics runs, or none.
    Rigidbody2D* AttachedRigidbody() const;

    // Counts changes of the outline (size, offset, paths, trigger flag).
    std::uint64_t ShapeVersion() const { return shapeVersion_; }

    template <class V> void VisitFields(V& v) {
        v("isTrigger", isTrigger_);
        v("offset", offset_);
    }

protected:
    void ShapeChanged() { ++shapeVersion_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    bool isTrigger_ = false;
    Vec2 offset_;
    std::uint64_t shapeVersion_ = 1;
    mutable geom2d::Shape local_, world_;
    mutable std::uint64_t localShapeVersion_ = 0;
    mutable std::uint64_t worldStamp_ = 0;
    mutable std::uint64_t worldShapeVersion_ = 0;
    PhysicsSystem* system_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace host
