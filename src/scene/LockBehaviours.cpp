/*
 * Ties the global gates, the pause state and listener activation to component life cycles. A gate
 * is blocked and unblocked with the component itself as the holder, while pausing goes through one
 * static list shared by the pausing components, whose emptiness decides whether the game resumes.
 */
#include "scene/LockBehaviours.h"

#include <algorithm>

#include "core/content/Content.h"
#include "host/Object.h"
#include "story/flow/EventListener.h"

namespace OrbelSystem {

void BlockWhenEnabled::OnEnable() {
    if (LockInteraction) Content::InteractionLock().Block(*this);
    if (LockFlow) Content::FlowLock().Block(*this);
}

void BlockWhenEnabled::Unblock() {
    // Unblocking a gate this component does not hold frees nothing.
    Content::InteractionLock().Unblock(*this);
    Content::FlowLock().Unblock(*this);
}

bool PauseGame::pause = false;

std::vector<host::Weak<PauseWhenEnabled>>& PauseWhenEnabled::pausingElements() {
    static std::vector<host::Weak<PauseWhenEnabled>> list;
    return list;
}

void PauseWhenEnabled::OnEnable() {
    if (!Content::Instance()) return;
    auto& list = pausingElements();
    // Keeps one entry per component, however often it is enabled.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
    Content::gamePaused(true);
}

void PauseWhenEnabled::OnDisable() {
    if (!Content::Instance()) return;
    auto& list = pausingElements();
    // Vanished entries are swept out too; left in, they would keep the list filled and the game
    // paused.
    std::erase_if(list, [this](const host::Weak<PauseWhenEnabled>& p) { return !p || p == this; });
    Content::gamePaused(!list.empty());
}

void ListenersAllwaysActive::OnStart() {
    for (EventListener* listener : GetObject()->GetComponentsInChildren<EventListener>()) listener->Enable();
}

}  // namespace OrbelSystem
