#pragma once
// The jump-and-run character: a physics body that runs left and right and jumps, driven by the arrow keys
// (right wins when both are held), the virtual axis "Horizontal", and for a jump the virtual button "Jump"
// (space), the secondary mouse button or the up arrow. Each physics step probes the ground with a ray
// straight down over groundedDistance that passes out of the character's own collider; a jump needs ground
// and is over once the rise has slowed below jumpingFallTolerance. A jump pressed in a frame without a
// physics step is kept for the next step. Late in each frame the input sets the horizontal velocity, the
// facing (a positive input looks left: the entity's flip decides the figure's side) and the animator's
// "Walk", "Grounded" and "Speed". The property setters act only on a change.
#include <string>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Rigidbody2D.h"
#include "scene/EntityContracts.h"

namespace OrbelSystem {

class Entity;

class Controller2D : public host::Component, public IEntityBehaviour {
public:
    float speed = 1;
    float jumpForce = 1;
    float groundedDistance = 0.1f;
    float jumpingFallTolerance = 0.1f;
    host::Weak<host::AudioSource> JumpAudio;

    template <class V>
    void VisitFields(V& v) {
        v("speed", speed);
        v("jumpForce", jumpForce);
        v("groundedDistance", groundedDistance);
        v("jumpingFallTolerance", jumpingFallTolerance);
        v("JumpAudio", JumpAudio);
    }

    std::string description() const override { return "controller2D"; }
    host::Component& component() override { return *this; }
    Entity* entity() override;

    void Jump();
    void Move();
    // Read from the keys and the virtual axis.
    static float InputValue();

    bool moving() const { return _moving; }
    void moving(bool value);
    bool grounded() const { return _grounded; }
    void grounded(bool value);
    bool lookLeft() const { return _lookLeft; }
    void lookLeft(bool value);
    bool jumping = false;
    // Back to where it stood at its start step, at rest (a lost run starts again).
    void ResetToStart();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnLateFrame() override;

private:
    host::Animator* animator();
    host::Rigidbody2D* body();
    static bool JumpPressedThisFrame();

    host::Weak<Entity> _entity;
    host::Weak<host::Animator> _animator;
    host::Weak<host::Rigidbody2D> _CharacterRigidbody;
    bool entityLooked_ = false, animatorLooked_ = false;
    bool _moving = false;
    bool _grounded = false;
    bool _lookLeft = false;
    bool jumpLatched_ = false;
    long long jumpTakenFrame_ = -1;
    host::Vec3 startPosition_;
};

}  // namespace OrbelSystem
