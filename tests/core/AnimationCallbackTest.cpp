/*
 * Checks that callbacks hung on an animator's state changes fire once, in order and for the right
 * animator. The fixture builds two-state animators in one world; stepping that world drives them,
 * and the callbacks append words to one shared trace. Comparing the trace therefore checks both
 * which calls came and in what order.
 */
#include "core/AnimationCallback.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CoreStatics.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"

namespace {

using OrbelSystem::AnimationCallback;

// Idle loops; Wave lasts 0.5 s and goes back to Idle.
constexpr const char* kWaver = R"({
  "defaultState": "Idle",
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 0.5}],
  "transitions": [{"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1}]
})";

struct AnimationCallbacks : ::testing::Test {
    host::World world;
    std::string trace;

    // Waiting() counts without naming an animator, so a callback left over from another test would
    // spoil the count.
    void SetUp() override { OrbelSystem::CoreStatics::ResetAll(); }
    void TearDown() override { OrbelSystem::CoreStatics::ResetAll(); }

    host::Animator* Waver(const char* name) {
        auto* animator = world.CreateObject(name)->AddComponent<host::Animator>();
        animator->SetController(host::AnimatorController::FromJsonText(kWaver, "Animators/Waver.json"));
        return animator;
    }
    AnimationCallback::Callback Note(const std::string& what) {
        return [this, what] { trace += (trace.empty() ? "" : " ") + what; };
    }
    void Frames(int n) {
        // A step is half of Wave's length, so four frames make 1 s, enough for Wave to play out.
        for (int i = 0; i < n; ++i) world.Step(0.25f);
    }
};

TEST_F(AnimationCallbacks, EnterAndExitOfEveryStateCallOnceInTheAnimatorsOrder) {
    host::Animator* a = Waver("A");
    // This frame runs before the callbacks are added, so Idle's start-up cannot use up a one-shot
    // call.
    Frames(1);
    AnimationCallback::AddOnEnter(*a, "Wave", Note("enter Wave"));
    AnimationCallback::AddOnExit(*a, "Wave", Note("exit Wave"));
    AnimationCallback::AddOnExit(*a, "Idle", Note("exit Idle"));
    AnimationCallback::AddOnEnter(*a, "Idle", Note("enter Idle"));
    // The two states overlap during the fade: Wave is entered before Idle is left.
    a->CrossFade("Wave", 0.5f);
    Frames(6);
    EXPECT_EQ(trace, "enter Wave exit Idle exit Wave enter Idle");
    EXPECT_EQ(AnimationCallback::Waiting(), 0u);
    trace.clear();
    a->CrossFade("Wave", 0.5f);  // once only: nothing is left to call
    Frames(6);
    EXPECT_EQ(trace, "");
}

TEST_F(AnimationCallbacks, AnimatorsWithTheSameStateNamesKeepTheirOwnLists) {
    host::Animator* a = Waver("A");
    host::Animator* b = Waver("B");
    Frames(1);
    AnimationCallback::AddOnExit(*a, "Wave", Note("A"));
    AnimationCallback::AddOnExit(*b, "Wave", Note("B"));
    b->CrossFade("Wave", 0);
    Frames(4);
    EXPECT_EQ(trace, "B");
    // A's callback still waits, although B has left a state of the same name.
    EXPECT_EQ(AnimationCallback::Waiting(), 1u);
}

TEST_F(AnimationCallbacks, ACallbackAddedWhileTheExitRunsWaitsForTheNextExit) {
    host::Animator* a = Waver("A");
    Frames(1);
    AnimationCallback::AddOnExit(*a, "Wave", [&] {
        trace += "first";
        // Adding to the list while it is being called must neither run the new callback in this
        // pass nor lose it.
        AnimationCallback::AddOnExit(*a, "Wave", Note("second"));
    });
    a->CrossFade("Wave", 0);
    Frames(4);
    EXPECT_EQ(trace, "first");
    a->CrossFade("Wave", 0);
    Frames(4);
    EXPECT_EQ(trace, "first second");
}

}  // namespace
