/*
 * Hands the joint to its world's physics system on enable and takes it back on disable or
 * destruction.
 */
#include "host/physics/SpringJoint2D.h"

#include "host/World.h"
#include "host/physics/PhysicsSystem.h"

namespace host {

SpringJoint2D::~SpringJoint2D() {
    if (system_) system_->RemoveJoint(*this);
}

void SpringJoint2D::OnEnable() {
    if (auto* system = PhysicsSystem::Find(GetWorld())) system->AddJoint(*this);
}

void SpringJoint2D::OnDisable() {
    if (system_) system_->RemoveJoint(*this);
}

}  // namespace host
