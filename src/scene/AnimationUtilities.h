#pragma once
// Small components that tie the animator to the story objects:
// - AnimationAnchor pins an entity (by record name) under its object while IsBound is on, and puts it back
//   under its old parent when IsBound goes off. A missing record is looked for again every frame.
// - ExposedAnimatorBool drives one bool of an entity's state animator from its Value.
// - AlternateAnimatorFloat drifts an animator float between random targets at random intervals.
// - RotateIfOn turns its object about z while the entity's record is on, clockwise, counter-clockwise or
//   to and fro; the method is kept in the record's parasite "RotateIfOn" ("cw", "ccw", "pp"), so it
//   survives leaving and re-entering the room. Objects snapped onto it turn along while it turns.
#include <string>

#include "host/Component.h"
#include "host/Fields.h"

namespace host {
class Animator;
class Object;
}  // namespace host

namespace OrbelSystem {

class Entity;

class AnimationAnchor : public host::Component {
public:
    std::string AnchoredEntity;  // record name
    host::Weak<host::Object> _ParentBackup;
    bool NullLocalPosition = true;
    bool IsBound = false;  // wanted (animation clips, designers)
    bool _IsBound = false;  // applied

    template <class V>
    void VisitFields(V& v) {
        v("AnchoredEntity", AnchoredEntity);
        v("NullLocalPosition", NullLocalPosition);
        v("IsBound", IsBound);
    }

protected:
    void OnLateFrame() override;

private:
    void Bind();
    void Unbind();
};

class ExposedAnimatorBool : public host::Component {
public:
    std::string AffectedEntity;  // record name; empty: the entity on this object
    std::string Parameter;
    bool Value = false;
    bool currentlySetValue = false;

    template <class V>
    void VisitFields(V& v) {
        v("AffectedEntity", AffectedEntity);
        v("Parameter", Parameter);
        v("Value", Value);
    }

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    Entity* entity();
    void Apply();
    host::Weak<Entity> _entity;
};

class AlternateAnimatorFloat : public host::Component {
public:
    std::string AnimatorFloat = "Blend";
    host::Weak<host::Animator> _animator;  // else the animator on this object
    float MinChangeTime = 3;
    float MaxChangeTime = 10;
    float MinValue = 0;
    float MaxValue = 1;
    float oldTarget = 0;
    float currentTarget = 0;
    float currentTime = 0;
    float currentTimePassed = 0;

    template <class V>
    void VisitFields(V& v) {
        v("AnimatorFloat", AnimatorFloat);
        v("_animator", _animator);
        v("MinChangeTime", MinChangeTime);
        v("MaxChangeTime", MaxChangeTime);
        v("MinValue", MinValue);
        v("MaxValue", MaxValue);
    }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    host::Animator* animator();
};

enum class RotationMethod { Clockwise = 0, CounterClockwise = 1, PingPong = 2 };
HOST_ENUM(RotationMethod, Clockwise, CounterClockwise, PingPong);

class RotateIfOn : public host::Component {
public:
    bool syncAttached = false;  // designer flag, not read
    float speed = 180;          // degrees per second
    float pingPongTime = 1;     // seconds before a to-and-fro turn reverses
    bool d = true;              // to-and-fro direction: positive
    float t = 0;
    bool wasRotating = false;

    RotationMethod rotationMethod() const { return _rotationMethod; }
    // Stores the method and, for a known one, its parasite on the record.
    void rotationMethod(RotationMethod method);

    template <class V>
    void VisitFields(V& v) {
        v("_rotationMethod", _rotationMethod);
        v("syncAttached", syncAttached);
        v("speed", speed);
        v("pingPongTime", pingPongTime);
    }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Entity* entity();
    void SyncSnapped(bool on);
    RotationMethod _rotationMethod = RotationMethod::Clockwise;
    host::Weak<Entity> _entity;
};

}  // namespace OrbelSystem
