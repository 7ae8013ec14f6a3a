/*
 * Keeps a rigid body's settings in step with its simulated Box2D body. Setters store the value
 * and, while body_ exists, pass it on at once; readings of motion and pose come from the body when
 * there is one and from the stored values or the transform otherwise. Enabling and disabling go
 * through the physics system, which holds the component while system_ is set. Angles are degrees
 * here and radians in Box2D.
 */
#include "host/physics/Rigidbody2D.h"

#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Box2DConvert.h"
#include "host/physics/PhysicsSystem.h"

namespace host {
using box2d::ToBox2D;

Rigidbody2D::~Rigidbody2D() {
    // Covers a component destroyed while a system still holds it, which would otherwise keep a
    // dangling pointer.
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        // Box2D recomputes the mass from the fixtures when the type changes, so the component's
        // own mass has to be applied again.
        system_->MassChanged(*this);
    }
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Unlike velocities, forces are not kept for later: without a simulated body the call has no
    // effect.
    if (!body_) return;
    // The last argument wakes a sleeping body, which would otherwise ignore the force.
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter({force.x, force.y}, true);
    else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(mass > 0)) mass = 0.0001f;
    if (mass_ == mass) return;
    mass_ = mass;
    if (body_) system_->MassChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->SetFixedRotation(freeze);
}

Vec2 Rigidbody2D::Position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return GetObject() ? GetObject()->Position().xy() : Vec2{};
}

float Rigidbody2D::Rotation() const {
    if (body_) return body_->GetAngle() * kRadToDeg;
    return GetObject() ? GetObject()->Rotation().ZAngle() : 0.0f;
}

void Rigidbody2D::OnEnable() {
    if (auto* system = PhysicsSystem::Find(GetWorld())) system->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->RemoveBody(*this);
}

}  // namespace host
