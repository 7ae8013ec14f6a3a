/*
 * Moves a side-view character by arrow keys or axis and lets it jump off the ground. OnFrame
 * remembers a jump press, OnFixedStep refreshes the ground state and then spends the press, and
 * OnLateFrame sets the horizontal velocity and the animator's values. The setters for moving,
 * grounded and facing return early when nothing changes, so footsteps and shadow are touched only
 * on a transition.
 */
#include "books/minigames/Controller2D.h"

#include <cmath>

#include "host/Object.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/input/Input.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "world/Movement.h"

namespace OrbelSystem {

// Companions are looked up once: a runner without an entity or animator asks no more each frame.
Entity* Controller2D::entity() {
    if (!entityLooked_) _entity = EntityOfBehaviour(*this);
    entityLooked_ = true;
    return _entity.Get();
}

host::Animator* Controller2D::animator() {
    if (!animatorLooked_) _animator = GetObject()->GetComponentInChildren<host::Animator>(true);
    animatorLooked_ = true;
    return _animator.Get();
}

host::Rigidbody2D* Controller2D::body() {
    // Unlike the entity and the animator, a body not found is looked up again on the next call.
    if (!_CharacterRigidbody) _CharacterRigidbody = GetComponent<host::Rigidbody2D>();
    return _CharacterRigidbody.Get();
}

void Controller2D::moving(bool value) {
    if (value == _moving) return;
    _moving = value;
    if (host::Animator* a = animator()) a->SetBool("Walk", value);
    if (auto* walker = GetObject()->GetComponent<Movement>()) {
        if (value) walker->StartFootsteps();
        else walker->StopFootsteps();
    }
}

void Controller2D::grounded(bool value) {
    if (value == _grounded) return;
    _grounded = value;
    Entity* e = entity();
    if (e && e->shadowRenderer()) e->shadowVisible(value);
}

void Controller2D::lookLeft(bool value) {
    if (value == _lookLeft) return;
    _lookLeft = value;
    if (Entity* e = entity()) value ? e->LookLeft() : e->LookRight();
}

void Controller2D::OnEnable() {
    Entity* e = entity();
    // Without an entity the character faces left.
    lookLeft(!(e && e->lookingRight));
}

void Controller2D::OnStart() { startPosition_ = GetObject()->Position(); }

// Needs the position saved by OnStart. Velocity and a waiting press are cleared so that neither
// carries over into the new attempt.
void Controller2D::ResetToStart() {
    GetObject()->SetPosition(startPosition_);
    if (host::Rigidbody2D* rb = body()) rb->SetVelocity({0, 0});
    jumping = false;
    jumpLatched_ = false;
}

bool Controller2D::JumpPressedThisFrame() {
    return host::Input::GetButtonDown("Jump") || host::Input::GetMouseButtonDown(1) ||
           host::Input::GetKeyDown(host::Key::UpArrow);
}

void Controller2D::OnFrame() {
    // A frame may pass without a physics step; its press waits for the next step.
    if (JumpPressedThisFrame() && jumpTakenFrame_ != GetObject()->GetWorld().Time().frameCount) jumpLatched_ = true;
}

void Controller2D::OnFixedStep() {
    host::Rigidbody2D* rb = body();
    // The jump counts as over once the vertical speed drops below the tolerance. Until then the
    // ray may still reach the ground just after take-off, and the test of jumping below keeps that
    // from allowing a second jump.
    if (jumping && rb && rb->Velocity().y < jumpingFallTolerance) jumping = false;
    const host::Vec2 from = GetObject()->Position().xy();
    const bool ground = static_cast<bool>(host::Physics2D::RaycastFromOutside(from, {0, -1}, groundedDistance));
    grounded(ground && !jumping);
    const long long frame = GetObject()->GetWorld().Time().frameCount;
    // A step can see the press before OnFrame does. Recording the frame makes one press count
    // once: taken in frame 120, it is neither latched nor taken again in 120.
    if (jumpLatched_ || (JumpPressedThisFrame() && jumpTakenFrame_ != frame)) {
        // Cleared before Jump checks the ground, so a press in mid-air is used up rather than
        // saved for landing.
        jumpLatched_ = false;
        jumpTakenFrame_ = frame;
        Jump();
    }
}

void Controller2D::Jump() {
    host::Rigidbody2D* rb = body();
    if (!grounded()) return;
    if (host::AudioSource* audio = JumpAudio.Get()) audio->Play();
    jumping = true;
    if (rb) rb->AddForce({0, jumpForce}, host::ForceMode2D::Impulse);
}

// The arrow keys override the axis, and right wins when both are held.
float Controller2D::InputValue() {
    if (host::Input::GetKey(host::Key::RightArrow)) return 1;
    if (host::Input::GetKey(host::Key::LeftArrow)) return -1;
    return host::Input::GetAxis("Horizontal");
}

void Controller2D::Move() {
    const float input = InputValue();
    moving(input != 0);
    // With no input the character keeps its last facing.
    if (moving()) lookLeft(input > 0);
    // The vertical speed is passed through so that walking does not cancel a jump or a fall.
    if (host::Rigidbody2D* rb = body()) rb->SetVelocity({input * speed, rb->Velocity().y});
    if (host::Animator* a = animator()) a->SetFloat("Speed", std::fabs(input * speed));
}

void Controller2D::OnLateFrame() {
    if (host::Animator* a = animator()) a->SetBool("Grounded", grounded());
    Move();
}

}  // namespace OrbelSystem
