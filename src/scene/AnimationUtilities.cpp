/*
 * Four independent components that advance their own state per frame. The anchor and the exposed
 * bool act late in the frame, when the wanted value differs from the applied one; the drifting
 * float writes to its animator every frame; the rotation turns its object and tells snapped
 * objects only when turning starts or stops. The last three cache the entity or animator they find
 * in weak references.
 */
#include "scene/AnimationUtilities.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/SceneSide.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/Time.h"
#include "host/anim/Animator.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

// ---- anchor

void AnimationAnchor::OnLateFrame() {
    if (IsBound && !_IsBound) {
        host::Log::Info("Binding");
        Bind();
    } else if (!IsBound && _IsBound) {
        Unbind();
    }
}

void AnimationAnchor::Bind() {
    AbstractEntityContent* record = AbstractEntityContent::FromName(AnchoredEntity);
    if (!record) return;  // tried again next frame
    host::Log::Info("Found ce");
    if (auto* entity = dynamic_cast<Entity*>(record->entity())) {
        host::Log::Info("Got ce.entity");
        host::Object* pinned = entity->GetObject();
        // Read before SetParent replaces it, since Unbind needs the old parent.
        _ParentBackup = host::Weak<host::Object>(pinned->Parent());
        pinned->SetParent(GetObject());
        if (IMovementSide* walker = entity->movement()) walker->StopMovement();
        if (NullLocalPosition) pinned->SetLocalPosition({0, 0, 0});
        host::Log::Info("Got Entity sould be bound");
    }
    _IsBound = true;
}

void AnimationAnchor::Unbind() {
    AbstractEntityContent* record = AbstractEntityContent::FromName(AnchoredEntity);
    // _IsBound stays set here, so the next late frame tries again while IsBound is off.
    if (!record) return;
    if (auto* entity = dynamic_cast<Entity*>(record->entity())) entity->GetObject()->SetParent(_ParentBackup.Get());
    _IsBound = false;
}

// ---- exposed bool

Entity* ExposedAnimatorBool::entity() {
    // A failed lookup leaves the reference empty and is repeated at the next call, so an entity
    // that appears later can still be found.
    if (!_entity)
        _entity = host::Weak<Entity>(AffectedEntity.empty() ? GetComponent<Entity>() : Entity::FromName(AffectedEntity));
    return _entity.Get();
}

void ExposedAnimatorBool::Apply() {
    Entity* e = entity();
    host::Animator* animator = e ? e->stateAnimator() : nullptr;
    if (animator) animator->SetBool(Parameter, Value);
    currentlySetValue = Value;
}

// Applied once whatever Value is, because the animator's own bool may differ from the default of
// currentlySetValue.
void ExposedAnimatorBool::OnStart() { Apply(); }

void ExposedAnimatorBool::OnLateFrame() {
    if (Value != currentlySetValue) Apply();
}

// ---- drifting float

host::Animator* AlternateAnimatorFloat::animator() {
    if (!_animator) _animator = host::Weak<host::Animator>(GetComponent<host::Animator>());
    return _animator.Get();
}

void AlternateAnimatorFloat::OnStart() {
    host::Random& random = host::Random::Default();
    oldTarget = random.Range(MinValue, MaxValue);
    if (host::Animator* a = animator()) a->SetFloat(AnimatorFloat, oldTarget);
    currentTarget = random.Range(MinValue, MaxValue);
    currentTime = random.Range(MinChangeTime, MaxChangeTime);
    currentTimePassed = 0;
}

void AlternateAnimatorFloat::OnFrame() {
    host::Random& random = host::Random::Default();
    currentTimePassed += host::Time::DeltaTime();
    if (currentTimePassed >= currentTime) {
        // The new drift starts at the target just reached, so the value does not jump.
        oldTarget = currentTarget;
        currentTarget = random.Range(MinValue, MaxValue);
        currentTime = random.Range(MinChangeTime, MaxChangeTime);
        currentTimePassed = 0;
    }
    // A change time of 0 is reached at once; dividing by it would hand the animator NaN.
    const float share = currentTime > 0 ? std::clamp(currentTimePassed / currentTime, 0.0f, 1.0f) : 1.0f;
    // Linear blend: from 0.2 to 0.8 over 4 seconds, 1 second in gives share 0.25 and the value
    // 0.35.
    if (host::Animator* a = animator()) a->SetFloat(AnimatorFloat, oldTarget + (currentTarget - oldTarget) * share);
}

// ---- rotation while on

namespace {
const char* kRotateKey = "RotateIfOn";
const char* MethodText(RotationMethod m) {
    switch (m) {
        case RotationMethod::Clockwise: return "cw";
        case RotationMethod::CounterClockwise: return "ccw";
        case RotationMethod::PingPong: return "pp";
    }
    return nullptr;
}
}  // namespace

Entity* RotateIfOn::entity() {
    if (!_entity) {
        Entity* e = GetComponent<Entity>();
        // Without an entity on this object, the one its EntityState reports is used.
        if (!e)
            if (auto* state = GetComponent<EntityState>()) e = state->entity();
        _entity = host::Weak<Entity>(e);
    }
    return _entity.Get();
}

void RotateIfOn::rotationMethod(RotationMethod method) {
    _rotationMethod = method;
    const char* text = MethodText(method);
    Entity* e = entity();
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr; record && text) record->SetString(kRotateKey, text);
}

void RotateIfOn::OnStart() {
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    // With nothing saved, the method set in the fields stands.
    if (!record || !record->HasParasite(kRotateKey)) return;
    const std::string saved = record->GetString(kRotateKey);
    // Unknown saved text matches nothing and also leaves the method as it was.
    for (RotationMethod m : {RotationMethod::Clockwise, RotationMethod::CounterClockwise, RotationMethod::PingPong})
        if (saved == MethodText(m)) _rotationMethod = m;
}

void RotateIfOn::OnFrame() {
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    const bool on = record && record->IsOn();
    if (!on) {
        // Runs only on the frame turning stops, so the snapped objects' flag is cleared once.
        if (wasRotating) SyncSnapped(false);
        wasRotating = false;
        return;
    }
    const float dt = host::Time::DeltaTime();
    float degrees = speed * dt;
    if (_rotationMethod == RotationMethod::CounterClockwise) degrees = -degrees;
    if (_rotationMethod == RotationMethod::PingPong) {
        // With speed 180 and pingPongTime 1 it turns about 180 degrees one way, then back. Both t
        // and d are kept while off, so turning resumes mid-swing.
        t += dt;
        if (!d) degrees = -degrees;
        if (t >= pingPongTime) {
            t = 0;
            d = !d;
        }
    }
    host::Object* o = GetObject();
    o->SetLocalRotation(o->LocalRotation() * host::Quat::AngleAxis(degrees, {0, 0, 1}));
    if (!wasRotating) SyncSnapped(true);
    wasRotating = true;
}

void RotateIfOn::SyncSnapped(bool on) {
    // Reaches what is snapped at this moment; entities without a SnapTarget, or with an empty one,
    // are passed over.
    for (Entity* e : GetObject()->GetComponentsInChildren<Entity>(true))
        if (SnapTarget* target = SnapTarget::Of(e))
            if (Snapable* snapped = target->SnappedHere()) snapped->_SyncTargetRotation = on;
}

}  // namespace OrbelSystem
