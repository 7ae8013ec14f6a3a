/*
 * Keeps a list of enabled event systems whose last entry is the current one. Each enabled system
 * has a stepper in its world that calls Tick(), but only the current one passes the call on to its
 * input module.
 */
#include "host/input/EventSystem.h"

#include <algorithm>

#include "host/Object.h"
#include "host/World.h"
#include "host/input/PointerInputModule.h"
#include "host/input/Raycaster.h"

namespace host {
namespace {
// Enabled event systems, the current one last.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() {
    stepper_.owner = this;
    // Removing first keeps the entry unique and moves it to the end, which makes it current.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    GetWorld().AddSystem(&stepper_);
}

void EventSystem::OnDisable() {
    std::erase(Enabled(), this);
    GetWorld().RemoveSystem(&stepper_);
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const {
    host::RaycastAll(pointer, results);
}

PointerInputModule* EventSystem::CurrentInputModule() const {
    PointerInputModule* found = nullptr;
    GetObject()->ForEachComponent<PointerInputModule>([&](PointerInputModule& m) {
        if (m.IsActiveAndEnabled()) found = &m;
        // Returning false ends the walk, so the first active module wins.
        return !found;
    });
    return found;
}

void EventSystem::Tick() {
    if (Current() != this || !IsActiveAndEnabled()) return;
    if (PointerInputModule* module = CurrentInputModule()) module->Process();
}

}  // namespace host
