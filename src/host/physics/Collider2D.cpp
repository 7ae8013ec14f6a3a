/*
 * Keeps a collider's outline up to date and enters or removes it from the physics system. The
 * outline is made in two steps, the subclass's LocalShape and then the object's transform, and
 * each result is kept with the version it was built from. Setters only raise that version; the
 * rebuild waits until someone asks for the shape.
 */
#include "host/physics/Collider2D.h"

#include "host/Object.h"
#include "host/World.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/ShapeTransform.h"

namespace host {

Collider2D::~Collider2D() {
    if (system_) system_->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

int Collider2D::Layer() const { return GetObject() ? GetObject()->Layer() : 0; }

const geom2d::Shape& Collider2D::WorldShape() const {
    const Object* o = GetObject();
    // With no object there is no transform to apply, so the last outline built is returned.
    if (!o) return world_;
    std::uint64_t stamp = TransformStamp(*o);
    // A new transform stamp or a new shape version makes the kept outline stale. Versions start at
    // 1 against a kept 0, so the first call builds it.
    if (stamp != worldStamp_ || shapeVersion_ != worldShapeVersion_) {
        MapShapeInto(KeptLocalShape(), WorldAffine(*o), RadiusScale(*o), world_);
        worldStamp_ = stamp;
        worldShapeVersion_ = shapeVersion_;
    }
    return world_;
}

const geom2d::Shape& Collider2D::KeptLocalShape() const {
    if (localShapeVersion_ != shapeVersion_) {
        local_ = LocalShape();
        localShapeVersion_ = shapeVersion_;
    }
    return local_;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const { return geom2d::Contains(WorldShape(), worldPoint); }

Rect Collider2D::Bounds() const { return WorldShape().bounds; }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Asked each step for a moving collider: no list of components is made.
    Rigidbody2D* found = nullptr;
    for (const Object* o = GetObject(); o && !found; o = o->Parent())
        o->ForEachComponent<Rigidbody2D>([&](Rigidbody2D& body) {
            // A disabled body is passed over and the search goes on, up through the parents.
            if (body.IsActiveAndEnabled()) found = &body;
            return found == nullptr;
        });
    return found;
}

void Collider2D::OnEnable() {
    if (auto* system = PhysicsSystem::Find(GetWorld())) system->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

}  // namespace host
