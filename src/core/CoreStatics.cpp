/*
 * Brings the shared state of the core back to empty by running the added hooks and then clearing
 * the core's own registries, events and tables. Hooks stay listed, so they run again on each later
 * reset.
 */
#include "core/CoreStatics.h"

#include <vector>

#include "core/AbstractEntityContent.h"
#include "core/AnimationCallback.h"
#include "core/Connections.h"
#include "core/EntityCategory.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/SceneSide.h"

namespace OrbelSystem {

namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void CoreStatics::AddResetHook(std::function<void()> hook) {
    if (hook) Hooks().push_back(std::move(hook));
}

void CoreStatics::ResetAll() {
    // Hooks run while the core registries are still filled. A hook must not add another one, as
    // growing the vector would break this loop.
    for (auto& hook : Hooks()) hook();
    AbstractEntityContent::ByName().Clear();
    AbstractEntityContent::AnyStateChange().Clear();
    AbstractEntityContent::AnySwitchChanged().Clear();
    EntityCategory::ByName().Clear();
    SavedVariable::ByName().Clear();
    RoomContent::ByName().Clear();
    // Must come before the registry is cleared, because it finds the tables through it.
    Connections::ClearAll();
    Connections::ByName().Clear();
    SnappedToTable().ChangeConnection.Clear();
    PoweredByTable().ChangeConnection.Clear();  // both re-register on that first use
    SceneSide::Reset();
    AnimationCallback::ResetStatics();
}

}  // namespace OrbelSystem
