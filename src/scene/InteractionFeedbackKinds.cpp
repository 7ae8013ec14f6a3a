/*
 * Carries out the reactions themselves: an animator bool or trigger, sound, scaling, particles and
 * wiggling. Triggers, sounds and particles are single calls on a component found when needed, and
 * do nothing without it. The bool pulse, scaling and wiggle run as routines over several frames;
 * the pulse and the wiggle keep a handle so that a new run replaces the old one, while scaling
 * routines run on the entity. Scaling and wiggling start from the scale and rotation stored by
 * OnStart, so that must come before their first run.
 */
#include "scene/InteractionFeedbackKinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/Object.h"
#include "host/Time.h"
#include "host/anim/Animator.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
// Asked of the entity at each call and not kept, so a change of state animator is picked up.
host::Animator* AnimatorOf(EntityInteractionFeedback& f) {
    Entity* e = f.entity();
    return e ? e->stateAnimator() : nullptr;
}
// A total of 0 or less counts as finished, which avoids a division by zero. The clamp stops a long
// last frame from overshooting: 0.3 of 0.2 seconds gives 1, not 1.5.
float Progress(float t, float total) { return total > 0 ? std::clamp(t / total, 0.0f, 1.0f) : 1.0f; }
}  // namespace

// -- animator bool

std::string EntityAnimatorBoolFeedback::description() const {
    return "Set Animator Bool " + animatorBoolName + " on " + TriggerTypeExtension::PrettyString(triggerOn);
}

void EntityAnimatorBoolFeedback::SetBool(bool on) {
    // With invertValue set, on = true writes false and on = false writes true.
    if (host::Animator* a = AnimatorOf(*this)) a->SetBool(animatorBoolName, on != invertValue);
}

void EntityAnimatorBoolFeedback::DoOneTimeBehaviour() {
    // Stopping the old pulse restarts the full duration. If it kept running, its end would switch
    // the bool off in the middle of the new pulse.
    StopRoutine(CurrentAction);
    CurrentAction = StartRoutine(Pulse());
}

void EntityAnimatorBoolFeedback::DoBeginBehaviour() {
    // A pulse still waiting would otherwise switch the bool off while the span is open.
    StopRoutine(CurrentAction);
    SetBool(true);
}

void EntityAnimatorBoolFeedback::DoEndBehaviour() {
    StopRoutine(CurrentAction);
    SetBool(false);
}

host::Routine EntityAnimatorBoolFeedback::Pulse() {
    SetBool(true);
    co_await host::Seconds(oneTimeActionDuration);
    SetBool(false);
    // The pulse is over, so the handle is cleared and no longer refers to it.
    CurrentAction = {};
}

// -- animator trigger

std::string EntityAnimatorTriggerFeedback::description() const {
    return "Set Animator Trigger " + animatorTriggerName + " on " + TriggerTypeExtension::PrettyString(triggerOn);
}

void EntityAnimatorTriggerFeedback::DoOneTimeBehaviour() {
    if (host::Animator* a = AnimatorOf(*this)) a->SetTrigger(animatorTriggerName);
}

// -- audio

std::string EntityAudioFeedback::description() const {
    return "Play Audio " + TriggerTypeExtension::PrettyString(triggerOn);
}

host::AudioSource* EntityAudioFeedback::usedAudioSource() {
    // The source set on this feedback wins, then the entity's own, then one found in this object's
    // children. Only the last is kept in found_, so an entity that gains a source later still
    // takes precedence over it.
    if (host::AudioSource* set = _usedAudioSource.Get()) return set;
    if (Entity* e = entity())
        if (host::AudioSource* own = e->audioSource()) return own;
    if (!found_) found_ = host::Weak<host::AudioSource>(GetObject()->GetComponentInChildren<host::AudioSource>());
    return found_.Get();
}

void EntityAudioFeedback::DoOneTimeBehaviour() {
    if (host::AudioSource* s = usedAudioSource()) s->Play();
}

void EntityAudioFeedback::DoEndBehaviour() {
    if (host::AudioSource* s = usedAudioSource()) s->Stop();
}

// -- enlarge

std::string EntityEnlargeFeedback::description() const {
    return "Enlarge on " + TriggerTypeExtension::PrettyString(triggerOn);
}

void EntityEnlargeFeedback::OnStart() {
    if (Entity* e = entity()) originalScale = e->GetObject()->LocalScale();
}

void EntityEnlargeFeedback::currentEnlarge(float factor) {
    currentEnlarge_ = factor;
    GetObject()->SetLocalScale(originalScale * factor);
}

void EntityEnlargeFeedback::Run(host::Routine routine) {
    // On the entity, so hiding the entity ends it.
    if (Entity* e = entity()) e->StartRoutine(std::move(routine));
}

void EntityEnlargeFeedback::Enlarge(float target, float seconds) { Run(EnlargeRoutine(target, seconds)); }

void EntityEnlargeFeedback::EnlargeAndShrink(float target, float enlargeSeconds, float shrinkSeconds) {
    Run(EnlargeAndShrinkRoutine(target, enlargeSeconds, shrinkSeconds));
}

// Moves the factor in a straight line over the given time: from 1 to 1.2 in 0.5 seconds, it stands
// at 1.1 after 0.25. With a time of 0 the loop is skipped and the target is set at once.
host::Routine EntityEnlargeFeedback::Grow(float from, float target, float seconds) {
    // The routine runs on the entity and can outlive this component, so the weak handle is checked
    // after each wait, before any member is touched.
    host::Weak<EntityEnlargeFeedback> self(this);
    for (float t = 0; t < seconds;) {
        co_await host::NextFrame{};
        if (!self) co_return;
        t += host::Time::DeltaTime();
        currentEnlarge(from + Progress(t, seconds) * (target - from));
    }
    if (self) currentEnlarge(target);
}

host::Routine EntityEnlargeFeedback::EnlargeRoutine(float target, float seconds) {
    co_await Grow(currentEnlarge_, target, seconds);
}

// Grows and shrinks RepeatTimes times, and does nothing if that is 0 or less. Grow also returns
// when this component is gone, so each wait is followed by a check before the next member is used.
host::Routine EntityEnlargeFeedback::EnlargeAndShrinkRoutine(float target, float enlargeSeconds, float shrinkSeconds) {
    host::Weak<EntityEnlargeFeedback> self(this);
    const float start = currentEnlarge_;
    for (int count = 0; count < RepeatTimes; ++count) {
        co_await Grow(start, target, enlargeSeconds);
        if (!self) co_return;
        // Back to normal size even without shrink frames: a shrink time of 0 must not leave it enlarged.
        co_await Grow(target, 1, shrinkSeconds);
        if (!self) co_return;
    }
}

// -- particles

std::string EntityParticleFeedback::description() const {
    return "SpawnParticles on " + TriggerTypeExtension::PrettyString(triggerOn);
}

host::ParticleSystem* EntityParticleFeedback::usedParticleSystem() {
    // Searched only while none is held, so a particle system that was already set is kept.
    if (!_usedParticleSystem)
        _usedParticleSystem = host::Weak<host::ParticleSystem>(GetObject()->GetComponentInChildren<host::ParticleSystem>());
    return _usedParticleSystem.Get();
}

void EntityParticleFeedback::DoOneTimeBehaviour() {
    host::ParticleSystem* p = usedParticleSystem();
    if (!p) return;
    if (mode == ParticleMode::Emit) p->Emit(EmitAmount);
    else p->Play();
}

void EntityParticleFeedback::DoEndBehaviour() {
    // Only Play mode is stopped; in Emit mode the end behaviour does nothing, and particles
    // already emitted are left alone.
    if (host::ParticleSystem* p = usedParticleSystem(); p && mode == ParticleMode::Play) p->Stop();
}

// -- wiggle

std::string EntityWiggleFeedback::description() const {
    return "Wiggle on " + TriggerTypeExtension::PrettyString(triggerOn);
}

void EntityWiggleFeedback::OnStart() {
    if (Entity* e = entity()) OriginalRotation = e->GetObject()->LocalRotation();
}

void EntityWiggleFeedback::StopWiggle() {
    // With no wiggle running the rotation is left as it is.
    if (!CurrentRoutine.IsRunning()) return;
    StopRoutine(CurrentRoutine);
    // A wiggle cut short would leave the thing tilted.
    if (Entity* e = entity()) e->GetObject()->SetLocalRotation(OriginalRotation);
}

void EntityWiggleFeedback::Wiggle() {
    // Two routines writing the same rotation would fight each other, so the old one is stopped and
    // its tilt undone first.
    StopWiggle();
    CurrentRoutine = StartRoutine(Series(std::max(0, WiggleTimes)));
}

void EntityWiggleFeedback::inConstantWiggle(bool value) {
    // Setting the same value again must not restart a wiggle that is under way.
    if (value == inConstantWiggle_) return;
    StopWiggle();
    inConstantWiggle_ = value;
    CurrentRoutine = value ? StartRoutine(Constant()) : host::RoutineHandle{};
}

host::Routine EntityWiggleFeedback::OneWiggle() {
    Entity* e = entity();
    if (!e) co_return;
    host::Object& o = *e->GetObject();
    if (WiggleDuration <= 0) {
        co_await host::NextFrame{};  // at least a frame, or a constant wiggle would never yield
        co_return;
    }
    for (float time = 0; time < WiggleDuration;) {
        // One full sine wave per wiggle: with amplitude 10 and duration 1, the angle is 10 at 0.25
        // seconds, 0 at 0.5 and -10 at 0.75.
        const float angle = WiggleAmplitude * std::sin(2 * std::numbers::pi_v<float> * time / WiggleDuration);
        // Built on the stored rotation and not the current one, so the angles don't add up from
        // frame to frame.
        o.SetLocalRotation(OriginalRotation * host::Quat::Euler(0, 0, angle));
        co_await host::NextFrame{};
        time += host::Time::DeltaTime();
    }
    // Frames seldom land exactly on the end of the wave, so the last angle is rarely 0 and the
    // rotation is put back outright.
    o.SetLocalRotation(OriginalRotation);
}

host::Routine EntityWiggleFeedback::Series(int times) {
    for (int count = 0; count < times; ++count) co_await OneWiggle();
    CurrentRoutine = {};
}

host::Routine EntityWiggleFeedback::Constant() {
    // The flag is tested only between wiggles, so at least one wiggle is run.
    do co_await OneWiggle();
    while (inConstantWiggle_);
    CurrentRoutine = {};
}

}  // namespace OrbelSystem
