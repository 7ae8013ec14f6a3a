#pragma once
// One-shot callbacks for the moment an animator enters or leaves a named state: whatever waits for the end
// of an animation (an entity's animation, the hint hand) registers here. Every state of every animator
// notifies (host/anim/Animator.h says when), so no state needs anything attached.
//
// - Callbacks are kept per animator and state: two animators with a state of the same name keep separate
//   lists.
// - At a notification the callbacks registered by then run in order and are gone; one registered while
//   they run waits for the next time the state is entered (or left).
// - Entries leave only by being called; the lists are class-wide and live for the run.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace host {
class Animator;
struct AnimatorStateInfo;
}  // namespace host

namespace OrbelSystem {

class AnimationCallback {
public:
    using Callback = std::function<void()>;

    static void AddOnEnter(host::Animator& animator, std::string_view stateName, Callback callback);
    static void AddOnExit(host::Animator& animator, std::string_view stateName, Callback callback);
    // Callbacks waiting (tests, diagnostics).
    static size_t Waiting();
    static void ResetStatics();

private:
    // The animator's identity (never reused) and the hash of the state's short name.
    using AnimationKey = std::pair<std::uint64_t, int>;
    using Table = std::map<AnimationKey, std::vector<Callback>>;

    static Table& onEnter();
    static Table& onExit();
    static void Add(Table& table, host::Animator& animator, std::string_view stateName, Callback callback);
    static void Raise(Table& table, host::Animator& animator, const host::AnimatorStateInfo& state);
    static void Listen();
};

}  // namespace OrbelSystem
