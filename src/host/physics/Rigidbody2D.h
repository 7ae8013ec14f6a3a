#pragma once
// A simulated body. Dynamic bodies move under gravity, forces and contacts; kinematic bodies move only by
// their velocity or by transform writes; static bodies stay where their transform puts them. The colliders on
// the body's object and on descendants without a body of their own make up its shape.
//
// After each fixed step the object's transform takes the body's position (x, y; z is kept) and z rotation.
// A transform write (on the object or an ancestor) moves the body there in the next fixed step, keeping its
// velocity. Values set while there is no simulated body (inactive object, no physics system) are kept and
// used when the body is made. The mass is the body's, whatever its colliders' sizes; angular velocity is in
// degrees per second.
#include <cstdint>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"

class b2Body;

namespace host {

class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Force at the centre of mass: Force acts over the next fixed step, Impulse changes the velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // The body's position and z rotation (degrees); the transform's while not simulated.
    Vec2 Position() const;
    float Rotation() const;
    // Whether the body is simulated now.
    bool IsSimulated() const { return body_ != nullptr; }

    template <class V> void VisitFields(V& v) {
        v("bodyType", bodyType_);
        v("mass", mass_);
        v("gravityScale", gravityScale_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("freezeRotation", freezeRotation_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while not simulated.
    Vec2 velocity_;
    float angularVelocity_ = 0;

    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
};

HOST_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static);
HOST_ENUM(ForceMode2D, Force, Impulse);

}  // namespace host
