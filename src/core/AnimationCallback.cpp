/*
 * Keeps two tables of waiting callbacks, one for entering a state and one for leaving it, and
 * empties them from the animators' class-wide events. Registration goes through Add, which also
 * hooks the listeners, so no setup call is needed first. A notification goes through Raise, which
 * looks up the animator and state and runs what it finds there.
 */
#include "core/AnimationCallback.h"

#include "host/Event.h"
#include "host/anim/Animator.h"

namespace OrbelSystem {

AnimationCallback::Table& AnimationCallback::onEnter() {
    static Table table;
    return table;
}

AnimationCallback::Table& AnimationCallback::onExit() {
    static Table table;
    return table;
}

void AnimationCallback::Listen() {
    // One key serves both events, so each Remove takes out the listener that the previous call
    // added; without it the listeners would pile up with every registration.
    static const host::EventKey key = host::NewEventKey();
    // Again at every registration: cheap, and it survives a clearing of the animators' events.
    host::Animator::AnyStateEntered().Remove(key);
    host::Animator::AnyStateEntered().Add(key, [](host::Animator& a, const host::AnimatorStateInfo& s, int) {
        Raise(onEnter(), a, s);
    });
    host::Animator::AnyStateExited().Remove(key);
    host::Animator::AnyStateExited().Add(key, [](host::Animator& a, const host::AnimatorStateInfo& s, int) {
        Raise(onExit(), a, s);
    });
}

void AnimationCallback::Add(Table& table, host::Animator& animator, std::string_view stateName, Callback callback) {
    // An empty callback is dropped here because calling an empty std::function in Raise would
    // throw.
    if (!callback) return;
    Listen();
    table[{animator.GetInstanceId(), host::Animator::StringToHash(stateName)}].push_back(std::move(callback));
}

void AnimationCallback::AddOnEnter(host::Animator& animator, std::string_view stateName, Callback callback) {
    Add(onEnter(), animator, stateName, std::move(callback));
}

void AnimationCallback::AddOnExit(host::Animator& animator, std::string_view stateName, Callback callback) {
    Add(onExit(), animator, stateName, std::move(callback));
}

void AnimationCallback::Raise(Table& table, host::Animator& animator, const host::AnimatorStateInfo& state) {
    auto it = table.find({animator.GetInstanceId(), state.shortNameHash});
    if (it == table.end()) return;
    // Taken out before they run: what they add, and a notification they cause, is for the next time.
    std::vector<Callback> due = std::move(it->second);
    table.erase(it);
    for (Callback& callback : due) callback();
}

size_t AnimationCallback::Waiting() {
    // Counts callbacks, not keys: two waiting on one state and one on another give 3.
    size_t n = 0;
    for (const Table* t : {&onEnter(), &onExit()})
        for (const auto& [key, list] : *t) n += list.size();
    return n;
}

void AnimationCallback::ResetStatics() {
    onEnter().clear();
    onExit().clear();
}

}  // namespace OrbelSystem
