#pragma once
// The six feedback kinds (InteractionFeedback.h has what they share).
//
// | kind              | one-time                         | begin                  | end                     |
// | animator bool     | pulse: bool on, off after a while | bool on (pulse stopped) | bool off (pulse stopped) |
// | animator trigger  | set the trigger                  | set the trigger        | nothing                 |
// | audio             | play                             | play                   | stop                    |
// | enlarge           | grow and shrink RepeatTimes       | grow to EnlargeFactor  | shrink back to 1        |
// | particles         | Emit: emit EmitAmount; Play: play | as one-time            | Play: stop              |
// | wiggle            | WiggleTimes wiggles              | wiggle on and on        | stop after this wiggle  |
//
// The animator kinds drive the entity's state animator; `invertValue` swaps on and off. Size and rotation
// are relative to what the entity had at the feedback's start step. Size routines run on the entity (they
// stop when it is hidden) and do not stop each other: a second one starts from the size current then. A
// pulse or wiggle series restarts on a new one-time behaviour. Negative repeat counts do nothing. A missing
// animator, audio source or particle system makes its behaviour do nothing.
#include <string>

#include "host/Math.h"
#include "host/Routine.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "scene/InteractionFeedback.h"

namespace OrbelSystem {

class EntityAnimatorBoolFeedback : public EntityInteractionFeedback {
public:
    std::string animatorBoolName = "InFeedback";
    bool invertValue = false;
    float oneTimeActionDuration = 0.5f;

    template <class V>
    void VisitFields(V& v) {
        EntityInteractionFeedback::VisitFields(v);
        v("animatorBoolName", animatorBoolName);
        v("invertValue", invertValue);
        v("oneTimeActionDuration", oneTimeActionDuration);
    }
    std::string description() const override;
    void DoOneTimeBehaviour() override;
    void DoBeginBehaviour() override;
    void DoEndBehaviour() override;

private:
    void SetBool(bool on);
    host::Routine Pulse();
    host::RoutineHandle CurrentAction;
};

class EntityAnimatorTriggerFeedback : public EntityInteractionFeedback {
public:
    std::string animatorTriggerName = "DoFeedback";

    template <class V>
    void VisitFields(V& v) {
        EntityInteractionFeedback::VisitFields(v);
        v("animatorTriggerName", animatorTriggerName);
    }
    std::string description() const override;
    void DoOneTimeBehaviour() override;
    void DoBeginBehaviour() override { DoOneTimeBehaviour(); }
    void DoEndBehaviour() override {}
};

class EntityAudioFeedback : public EntityInteractionFeedback {
public:
    host::Weak<host::AudioSource> _usedAudioSource;

    template <class V>
    void VisitFields(V& v) {
        EntityInteractionFeedback::VisitFields(v);
        v("_usedAudioSource", _usedAudioSource);
    }
    std::string description() const override;
    // The designer's source, else the entity's (taken anew each use), else the first below this object.
    host::AudioSource* usedAudioSource();
    void DoOneTimeBehaviour() override;
    void DoBeginBehaviour() override { DoOneTimeBehaviour(); }
    void DoEndBehaviour() override;

private:
    host::Weak<host::AudioSource> found_;
};

class EntityEnlargeFeedback : public EntityInteractionFeedback {
public:
    bool EnlargeParentIfPresent = true;
    float EnlargeFactor = 1.1f;
    float EnlargeTime = 0.1f;
    float ShrinkTime = 0.1f;
    int RepeatTimes = 1;
    host::Vec3 originalScale{1, 1, 1};

    template <class V>
    void VisitFields(V& v) {
        EntityInteractionFeedback::VisitFields(v);
        v("EnlargeParentIfPresent", EnlargeParentIfPresent);
        v("EnlargeFactor", EnlargeFactor);
        v("EnlargeTime", EnlargeTime);
        v("ShrinkTime", ShrinkTime);
        v("RepeatTimes", RepeatTimes);
    }
    std::string description() const override;
    float currentEnlarge() const { return currentEnlarge_; }
    void currentEnlarge(float factor);
    void Enlarge(float target, float seconds);
    void EnlargeAndShrink(float target, float enlargeSeconds, float shrinkSeconds);
    void DoOneTimeBehaviour() override { EnlargeAndShrink(EnlargeFactor, EnlargeTime, ShrinkTime); }
    void DoBeginBehaviour() override { Enlarge(EnlargeFactor, EnlargeTime); }
    void DoEndBehaviour() override { Enlarge(1, ShrinkTime); }

protected:
    void OnStart() override;

private:
    void Run(host::Routine routine);
    host::Routine Grow(float from, float target, float seconds);
    host::Routine EnlargeRoutine(float target, float seconds);
    host::Routine EnlargeAndShrinkRoutine(float target, float enlargeSeconds, float shrinkSeconds);
    float currentEnlarge_ = 1;
};

class EntityParticleFeedback : public EntityInteractionFeedback {
public:
    enum class ParticleMode { Play = 0, Emit = 1 };
    ParticleMode mode = ParticleMode::Emit;
    int EmitAmount = 1;
    host::Weak<host::ParticleSystem> _usedParticleSystem;

    template <class V>
    void VisitFields(V& v) {
        EntityInteractionFeedback::VisitFields(v);
        v("mode", mode);
        v("EmitAmount", EmitAmount);
        v("_usedParticleSystem", _usedParticleSystem);
    }
    std::string description() const override;
    // The designer's system, else the first on this object or its active children (kept).
    host::ParticleSystem* usedParticleSystem();
    void DoOneTimeBehaviour() override;
    void DoBeginBehaviour() override { DoOneTimeBehaviour(); }
    void DoEndBehaviour() override;
};
HOST_ENUM(EntityParticleFeedback::ParticleMode, Play, Emit);

class EntityWiggleFeedback : public EntityInteractionFeedback {
public:
    float WiggleDuration = 0.25f;
    float WiggleAmplitude = 2;
    int WiggleTimes = 3;
    host::Quat OriginalRotation;

    template <class V>
    void VisitFields(V& v) {
        EntityInteractionFeedback::VisitFields(v);
        v("WiggleDuration", WiggleDuration);
        v("WiggleAmplitude", WiggleAmplitude);
        v("WiggleTimes", WiggleTimes);
    }
    std::string description() const override;
    void Wiggle();
    bool inConstantWiggle() const { return inConstantWiggle_; }
    void inConstantWiggle(bool value);
    bool IsWiggling() const { return CurrentRoutine.IsRunning(); }
    void DoOneTimeBehaviour() override { Wiggle(); }
    void DoBeginBehaviour() override { inConstantWiggle(true); }
    void DoEndBehaviour() override { inConstantWiggle(false); }

protected:
    void OnStart() override;

private:
    void StopWiggle();
    host::Routine OneWiggle();
    host::Routine Series(int times);
    host::Routine Constant();
    host::RoutineHandle CurrentRoutine;
    bool inConstantWiggle_ = false;
};

}  // namespace OrbelSystem
