#include "scene/CheckForShakeEvent.h"

#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/World.h"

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

}  // namespace OrbelSystem
