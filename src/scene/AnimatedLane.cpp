/*
 * The start checks the settings once and, when asked, fills the lane by simulated steps; each
 * frame then moves the clones, drops the far ones and counts the gap down until the next spawn.
 * Both paths share SpawnNew and MoveLane, with NextDistance as the distance left before another
 * clone is due.
 */
#include "scene/AnimatedLane.h"

#include <algorithm>

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/World.h"
#include "host/render/Renderer.h"

namespace OrbelSystem {

bool AnimatedLane::Usable() const {
    const char* fault = nullptr;
    // The comparisons below are negated so that NaN is refused too; one positive spacing bound is
    // enough.
    if (std::none_of(Templates.begin(), Templates.end(), [](const auto& t) { return bool(t); }))
        fault = "has no templates";
    else if (!(Speed > 0)) fault = "needs a positive Speed";
    else if (!(Direction.Length() > 1e-5f)) fault = "needs a Direction";
    else if (!(std::max(MinDistance, MaxDistance) > 0)) fault = "needs a positive spacing";
    if (fault) host::Log::Warning("AnimatedLane " + GetObject()->HierarchyPath() + " " + fault + "; it stays still");
    return fault == nullptr;
}

void AnimatedLane::SpawnNew() {
    std::vector<host::Object*> live;
    for (auto& t : Templates)
        if (t) live.push_back(t.Get());
    if (live.empty()) return;
    host::Object* chosen = live[host::Random::Default().Range(0, static_cast<int>(live.size()))];
    host::Object* clone = GetWorld().Instantiate(*chosen, GetObject(), false);
    clone->SetActive(true);
    if (SetLayer)
        for (host::Renderer* r : clone->GetComponentsInChildren<host::Renderer>(true)) r->sortingOrder = LayerToSet;
    Spawned.emplace_back(clone);
    NextDistance = host::Random::Default().Range(MinDistance, MaxDistance);
}

void AnimatedLane::MoveLane(float deltaTime) {
    const host::Vec3 delta = Direction * (Speed * deltaTime);
    const host::Vec3 origin = GetObject()->Position();
    for (auto& clone : Spawned)
        if (clone) clone->Translate(delta);
    // Also drops entries whose clone was destroyed elsewhere, so the list keeps only live ones.
    std::erase_if(Spawned, [&](host::Weak<host::Object>& clone) {
        if (!clone) return true;
        if (host::Vec3::Distance(clone->Position(), origin) <= RemoveAfterDistance) return false;
        clone->Destroy();
        return true;
    });
}

void AnimatedLane::OnStart() {
    usable_ = Usable();
    if (!usable_ || !Prespawn) return;
    const float pace = Speed * Direction.Length();
    float total = 0;
    SpawnNew();
    while (total < RemoveAfterDistance) {
        // Distance over pace gives the seconds to cross one gap: a gap of 10 at pace 2 is a step
        // of 5 seconds.
        MoveLane(NextDistance / pace);
        total += NextDistance;
        SpawnNew();
    }
}

void AnimatedLane::OnFrame() {
    if (!usable_ || Content::gamePaused()) return;
    const float dt = GetWorld().Time().deltaTime;
    MoveLane(dt);
    // The gap starts at 0, so without Prespawn the first running frame spawns.
    NextDistance -= dt * Speed * Direction.Length();
    if (NextDistance <= 0) SpawnNew();
}

}  // namespace OrbelSystem
