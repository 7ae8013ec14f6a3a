/*
 * Turns pointer movement around an entity into a signed angle that completes a task at a target.
 * StartDetection opens a press, Detect claims it and adds up the turn, and StopDetection closes it
 * and stores the spin in the entity's record. Two sums run side by side: currentSpin lasts across
 * presses and drives the sprite, while spinFromStart restarts with the press and drives the
 * snapped tool. Both rotations are rebuilt from a remembered starting rotation, which must be
 * taken first.
 */
#include "scene/SpinGesture.h"

#include <cmath>

#include "core/AbstractEntityContent.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
float Sign(float x) { return x >= 0 ? 1.0f : -1.0f; }
}  // namespace

Entity* SpinGesture::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

host::Object* SpinGesture::Turned() {
    Entity* e = entity();
    return e ? e->GetObject() : GetObject();
}

bool SpinGesture::GestureEnabled() const {
    if (!CanSpin || !IsActiveAndEnabled()) return false;
    return TurningEnabledByTools(const_cast<SpinGesture*>(this)->entity(), EnabledByAttachment, EnabledByAttachedTools);
}

// ---- life cycle and the parasite

void SpinGesture::OnEnable() { LoadValue(); }

void SpinGesture::OnStart() {
    LoadValue();
    // Taken before a loaded spin is shown, so this is the rotation that stands for a spin of 0.
    _originalRotation = Turned()->LocalRotation();
}

void SpinGesture::OnDisable() { SaveValue(); }
void SpinGesture::OnDestroy() { SaveValue(); }

void SpinGesture::LoadValue() {
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    // An empty text means nothing was stored; currentSpin then keeps its value instead of being
    // overwritten.
    if (record && !record->GetString("spin").empty()) currentSpin = record->GetFloat("spin");
}

void SpinGesture::SaveValue() {
    Entity* e = entity();
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr) record->SetFloat("spin", currentSpin);
}

void SpinGesture::UnSnapAttached() {
    // StartDetection records the tool's rotation only with RotateAttachedTool, so a reset needs
    // both flags.
    UnSnapTool(entity(), RotateAttachedTool && ResetRotationOfAttachedTool, _attachedOriginalRotation);
}

void SpinGesture::SetState(const host::Weak<EntityState>& state) { SetGestureState(entity(), state); }

// ---- the gesture

void SpinGesture::StartDetection(host::PointerEventData& pointer) {
    _CurrentState = GestureDectectionState::Undediced;
    measure_.Begin(Turned()->Position(), pointer);
    spinFromStart = 0;
    if (RotateAttachedTool)
        if (Entity* tool = SnappedTool(entity())) _attachedOriginalRotation = tool->GetObject()->LocalRotation();
}

// The event of an end, its default action setting the state and maybe releasing the tool.
void SpinGesture::End(bool wanted, const host::Weak<EntityState>& state) {
    // The action may run after this component is gone; the weak reference lets it do nothing then.
    host::Weak<SpinGesture> self(this);
    TriggerGestureEvent(wanted ? "use" : "fail", GestureObjects(entity(), SnappedTool(entity())), [self, state] {
        SpinGesture* gesture = self.Get();
        if (!gesture) return;
        gesture->SetState(state);
        if (gesture->AutoUnSnapAttachedTool) gesture->UnSnapAttached();
    });
}

GestureDectectionState SpinGesture::Detect(host::PointerEventData& pointer) {
    if (_CurrentState != GestureDectectionState::Undediced && _CurrentState != GestureDectectionState::DecidedTrue)
        return _CurrentState;
    const float d = measure_.Turn(Turned()->Position(), pointer);
    if (_CurrentState == GestureDectectionState::Undediced) {
        spinFromStart += d;
        // One frame's turn decides, but the whole turn since the press is credited: with a
        // threshold of 3, frames of 1, 2 and 4 degrees claim on the third and add 7.
        if (std::fabs(d) > SpinThreshold) {
            _CurrentState = GestureDectectionState::DecidedTrue;
            currentSpin += spinFromStart;
            SetState(StateInSpin);
        }
        return _CurrentState;
    }
    currentSpin += d;
    spinFromStart += d;
    // Sign(0) is +1, so without the test for 0 an unturned spin would count as the wrong way for a
    // negative SpinNeeded.
    if (StopOnZero && currentSpin != 0 && Sign(currentSpin) != Sign(SpinNeeded)) {
        if (TriggerGameEventBelowTarget) End(!FailIfSpinnedTheWrongWay, StateBelowZero);
        _CurrentState = GestureDectectionState::Finished;
        currentSpin = 0;
    } else if (std::fabs(currentSpin) >= std::fabs(SpinNeeded) &&
               (CanSpinTheOtherWayAround || Sign(currentSpin) == Sign(SpinNeeded))) {
        // Can be true only with StopOnZero off, since the branch above takes wrong-way spins
        // otherwise.
        const bool wrongWay = Sign(currentSpin) != Sign(SpinNeeded);
        if (TriggerGameEventAboveTarget) End(!(FailIfSpinnedTheWrongWay && wrongWay), StateAboveTarget);
        _CurrentState = GestureDectectionState::Finished;
        // With SpinNeeded 360, a spin of 372 becomes 360 and one of -365 becomes -360.
        currentSpin = Sign(currentSpin) * std::fabs(SpinNeeded);
    }
    if (RotateSprite) Turned()->SetLocalRotation(SpinRotation(currentSpin, _originalRotation));
    if (RotateAttachedTool)
        if (Entity* tool = SnappedTool(entity()))
            tool->GetObject()->SetLocalRotation(SpinRotation(spinFromStart, _attachedOriginalRotation));
    return _CurrentState;
}

void SpinGesture::StopDetection(host::PointerEventData&) {
    _CurrentState = GestureDectectionState::NotInitalized;
    if (SnapBackOnFail) {
        currentSpin = 0;
        if (RotateSprite) Turned()->SetLocalRotation(_originalRotation);
        if (RotateAttachedTool)
            if (Entity* tool = SnappedTool(entity())) tool->GetObject()->SetLocalRotation(_attachedOriginalRotation);
    }
    // Comes after the snap back, so the record receives the 0 and not the spin given up.
    SaveValue();
}

}  // namespace OrbelSystem
