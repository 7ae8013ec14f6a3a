#pragma once
// A spring between this object's rigid body and the connected body (or, without one, a point of the world),
// pulling their anchors toward `distance` apart. `frequency` (Hz) and `dampingRatio` set the spring's
// stiffness and damping from the two masses; frequency 0 makes the distance rigid. With
// `autoConfigureDistance` the distance is taken from the anchors' distance when the joint is made.
// The joint exists while the component is active and enabled and both bodies are simulated; disabling
// drops it, enabling makes it anew. The connected bodies do not collide with each other.
#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"

class b2Joint;

namespace host {

class PhysicsSystem;
class Rigidbody2D;

class SpringJoint2D : public Component {
public:
    ~SpringJoint2D() override;

    Weak<Rigidbody2D> connectedBody;
    Vec2 anchor;           // in this body's local frame
    Vec2 connectedAnchor;  // in the connected body's local frame, or a world point without one
    float distance = 1;
    float dampingRatio = 0;
    float frequency = 1;
    bool autoConfigureDistance = true;
    bool enableCollision = false;

    // Whether the simulated joint exists now.
    bool IsJointActive() const { return joint_ != nullptr; }

    template <class V> void VisitFields(V& v) {
        v("connectedBody", connectedBody);
        v("anchor", anchor);
        v("connectedAnchor", connectedAnchor);
        v("distance", distance);
        v("dampingRatio", dampingRatio);
        v("frequency", frequency);
        v("autoConfigureDistance", autoConfigureDistance);
        v("enableCollision", enableCollision);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    b2Joint* joint_ = nullptr;
    // What the joint was made or last updated with.
    InstanceId madeWith_ = 0;
    bool madeCollide_ = false;
    float appliedDistance_ = 0, appliedFrequency_ = 0, appliedDamping_ = 0;
};

}  // namespace host
