/*
 * Two ways of detecting a shake that end in the same TriggerEvent. OnFrame goes through three
 * stages: wait out the cooldown, take a reference sample, then compare each sample with the one
 * before it. ShakeByDrag counts pointer turns instead and checks the cooldown itself, because
 * TriggerEvent restarts it without looking.
 */
#include "scene/CheckForShakeEvent.h"

#include <cmath>

#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"

namespace OrbelSystem {

void CheckForShakeEvent::TriggerEvent() {
    GameEvent::TriggerEvent("shake", {});
    currentShakeTime = 0;
    currentEventCooldown = EventCooldownTime;
}

void CheckForShakeEvent::OnFrame() {
    const float dt = GetWorld().Time().deltaTime;
    if (currentEventCooldown > 0) {
        currentEventCooldown -= dt;
        // Dropping the reference makes the first frame after the cooldown sample anew, so movement
        // made during the wait is not measured as a jump.
        initalized = false;
        return;
    }
    host::Vec3 now = host::Input::Acceleration();
    if (!initalized) {
        currentShakeTime = 0;
        lastAccVector = now;
        initalized = true;
        return;
    }
    if (host::Vec3::Distance(lastAccVector, now) > ShakeThreshold) currentShakeTime += dt;
    else currentShakeTime = 0;
    lastAccVector = now;
    if (currentShakeTime > ShakeTimeNeeded || host::Input::GetKeyUp(shakeDebugButton)) {
        host::Log::Info("shake");
        TriggerEvent();
    }
}

void ShakeByDrag::OnBeginDrag(host::PointerEventData&) {
    direction_ = 0;
    stroke_ = 0;
    turns_ = 0;
}

void ShakeByDrag::OnDrag(host::PointerEventData& pointer) {
    const float dx = pointer.delta.x;
    if (dx == 0) return;
    const float direction = dx > 0 ? 1.0f : -1.0f;
    if (direction == direction_) {
        stroke_ += std::abs(dx);
        return;
    }
    const bool counts = direction_ != 0 && stroke_ >= MinStroke;
    direction_ = direction;
    stroke_ = std::abs(dx);
    if (!counts) return;
    const double now = GetWorld().Time().unscaledTime;
    // The window opens at the first counted turn, and a late turn opens a new one. With Within
    // 1.5, turns at 0, 0.5, 1 and 1.6 seconds leave turns_ at 1.
    if (turns_ == 0 || now - firstTurn_ > Within) {
        turns_ = 0;
        firstTurn_ = now;
    }
    if (++turns_ < Reversals) return;
    turns_ = 0;
    auto* shake = GetComponent<CheckForShakeEvent>();
    if (!shake) {
        host::Log::Warning("ShakeByDrag on " + GetObject()->Name() + " has no CheckForShakeEvent beside it");
        return;
    }
    if (shake->currentEventCooldown > 0) return;
    host::Log::Info("shake");
    shake->TriggerEvent();
}

}  // namespace OrbelSystem
