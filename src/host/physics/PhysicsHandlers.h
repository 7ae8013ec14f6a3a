#pragma once
// Physics notifications. A component receives them by also deriving from one of these interfaces; they go
// only to the active and enabled components on the collider's own object (not to its ancestors, and not to
// the object of the rigid body the collider belongs to), in component order.
//
// Triggers (a pair where at least one collider is a trigger): Enter in the first fixed step the two overlap,
// Stay in every fixed step they overlap (the first one included, after Enter), Exit in the first step they
// no longer do. A collider that is disabled, deactivated or destroyed while overlapping sends Exit at once
// (from its disable step) to the components of both objects that are still active and enabled.
#include <string>

#include "host/Math.h"

namespace host {

class Collider2D;
class Object;
class Rigidbody2D;

class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A contact that began between two solid colliders in the last fixed step, seen from one of them.
struct Collision2D {
    Collider2D* self = nullptr;         // the receiving object's collider
    Collider2D* other = nullptr;        // the collider touched
    Object* otherObject = nullptr;
    std::string otherTag;
    Rigidbody2D* otherRigidbody = nullptr;  // none for a collider without a body
    Vec2 point;                         // a contact point in world space
    Vec2 normal;                        // from self towards other
    Vec2 relativeVelocity;              // other's velocity minus self's, at the contact
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
};

}  // namespace host
