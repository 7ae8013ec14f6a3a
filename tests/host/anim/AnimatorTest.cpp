/*
 * Steps a simulated world by fixed time slices and checks which state an Animator is in, how far
 * that state has run and which enter and exit notifications it sends. The fixture loads a door
 * controller from the test data and attaches a recorder that turns notifications into text. Tests
 * alternate parameter changes or direct play calls with frames, then compare the text gathered
 * since the last look. Two further tests pass controller JSON straight to the parser, to check its
 * fault messages and clip overrides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "support/TempDir.h"

namespace {

using host::Animator;
using host::AnimatorStateInfo;

// Records the notifications as "+State" and "-State".
struct Recorder : host::Component, host::IAnimatorStateHandler {
    std::vector<std::string> log;
    void OnAnimatorStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
        // A layer other than 0 adds a question mark, so a notification with an unexpected layer
        // index breaks the string comparisons.
        log.push_back("+" + s.name + (layer ? "?" : ""));
    }
    void OnAnimatorStateExit(Animator&, const AnimatorStateInfo& s, int) override { log.push_back("-" + s.name); }
    // Joins the entries with spaces and empties the log, so the next call reports just what came
    // after this one. Tests also call it without using the result, to drop start-up entries.
    std::string Take() {
        std::string out;
        for (auto& s : log) out += (out.empty() ? "" : " ") + s;
        log.clear();
        return out;
    }
};

struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() {
        // The data root has to be set before LoadController looks up its path. The load is checked
        // with EXPECT because the fatal ASSERT macros return from the function and do not compile
        // in a constructor.
        host::Resources::SetDataRoot(testsupport::DataDir());
        door = world.CreateObject("Door");
        wing = world.CreateObject("Wing", door);
        animator = door->AddComponent<Animator>();
        recorder = door->AddComponent<Recorder>();
        EXPECT_TRUE(animator->LoadController("Animators/Door"));
    }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    host::World world;
    host::Object* door;
    host::Object* wing;
    Animator* animator;
    Recorder* recorder;
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndEntersItAtTheFirstStep) {
    EXPECT_TRUE(animator->IsInitialized());
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StringToHash("Closed"));
    EXPECT_EQ(recorder->Take(), "");
    Frames(1);
    EXPECT_EQ(recorder->Take(), "+Closed");
    // Closed lasts 1 s, so one step of 0.05 s is also 0.05 of its length; the playback time in
    // seconds below has the same value for that reason.
    EXPECT_NEAR(animator->NormalizedTime(), 0.05f, 1e-5f);
    // The full path is the state's name under the one layer; its hash is made without joining the text.
    EXPECT_EQ(animator->CurrentStateInfo().fullPathHash, Animator::StringToHash("Base Layer.Closed"));
    const auto playback = animator->CurrentPlayback();
    ASSERT_TRUE(playback.has_value());
    EXPECT_EQ(*playback->clip, animator->CurrentStateInfo().clip);
    EXPECT_NEAR(playback->seconds, 0.05f, 1e-5f);
}

TEST_F(AnimatorFixture, BoolTransitionFadesByTheSourceLengthThenFollowsExitTime) {
    Frames(1);
    recorder->Take();
    animator->SetBool("Open", true);
    Frames(1);  // fade of 0.2 * 1 s starts
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextStateInfo()->name, "Opening");
    EXPECT_EQ(recorder->Take(), "+Opening");
    Frames(4);  // 0.2 s: the fade ends
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_EQ(recorder->Take(), "-Closed");
    // The four frames of the fade and these six make 10 * 0.05 = 0.5 s, so Opening's time already
    // runs while it fades in.
    Frames(6);  // the 0.5 s clip reaches its end: exit time 1
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_EQ(recorder->Take(), "-Opening +Open");  // a switch without fade: exit, then enter
}

TEST_F(AnimatorFixture, ClipTrackMovesTheChild) {
    animator->Play("Opening");
    Frames(5);  // 0.25 s of a linear 0 -> 90 degrees over 0.5 s
    // Half of the 0.5 s clip has run, hence half of 90 degrees.
    EXPECT_NEAR(wing->LocalEulerAngles().z, 45.0f, 0.01f);
}

TEST_F(AnimatorFixture, TriggerIsConsumedByItsTransition) {
    Frames(1);
    animator->SetTrigger("Knock");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Knocking");  // zero duration: switched at once
    // A trigger is read through GetBool; false here means the transition has reset it, so it
    // cannot fire a second time.
    EXPECT_FALSE(animator->GetBool("Knock"));
    Frames(10);  // 0.5 s
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    // Nothing was taken earlier, so this is the whole history in order, with each exit ahead of
    // the enter that replaces it.
    EXPECT_EQ(recorder->Take(), "+Closed -Closed +Knocking -Knocking +Closed");
}

TEST_F(AnimatorFixture, CrossFadeToTheSameStateExitsAtOnceAndReentersAtTheNextStep) {
    Frames(3);
    recorder->Take();
    // The fade length is a fraction of the state's 1 s, so 0.1 is two frames of 0.05 s.
    animator->CrossFade("Closed", 0.1f);
    EXPECT_EQ(recorder->Take(), "-Closed");  // inside the call
    Frames(1);
    EXPECT_EQ(recorder->Take(), "+Closed");
    Frames(2);  // fade over: no second exit for the old run
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(recorder->Take(), "");
    // Three frames since the call give 0.15 for the new run. Had the old run's time been carried
    // on, it would be 0.30.
    EXPECT_NEAR(animator->NormalizedTime(), 0.15f, 1e-4f);
}

TEST_F(AnimatorFixture, InterruptingAFadeEndsItFirst) {
    Frames(1);
    recorder->Take();
    animator->CrossFade("Open", 0.5f);
    Frames(1);
    // The first fade is cut short here: Closed gets its exit and Open becomes the current state,
    // from which the new fade starts. Knocking is entered at the next step, which is why its entry
    // comes last.
    animator->CrossFade("Knocking", 0.2f);  // 0.2 of Open's length
    Frames(1);
    EXPECT_EQ(recorder->Take(), "+Open -Closed +Knocking");
    // During a fade the current state is still the source; the target takes over when the fade is
    // done.
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    Frames(4);
    EXPECT_EQ(animator->CurrentStateName(), "Knocking");
    EXPECT_EQ(recorder->Take(), "-Open");
}

TEST_F(AnimatorFixture, SpeedScalesTimeAndZeroHoldsIt) {
    Frames(1);
    animator->speed = 0;
    Frames(10);
    EXPECT_NEAR(animator->NormalizedTime(), 0.05f, 1e-5f);
    animator->speed = 2;
    Frames(1);
    // The held 0.05 plus one step at double speed, 2 * 0.05, makes 0.15.
    EXPECT_NEAR(animator->NormalizedTime(), 0.15f, 1e-5f);
}

TEST_F(AnimatorFixture, EventsReachAllAnimatorListeners) {
    std::vector<std::string> seen;
    auto key = host::NewEventKey();
    // The event is shared by all animators, not tied to this one, so the handler gets the animator
    // as an argument and the test records its object's name.
    Animator::AnyStateExited().Add(key, [&](Animator& a, const AnimatorStateInfo& s, int) {
        seen.push_back(a.GetObject()->Name() + ":" + s.name + ":" + std::to_string(s.shortNameHash));
    });
    Frames(1);
    animator->SetBool("Open", true);  // keeps Open from going back
    animator->Play("Open");
    Frames(1);
    // The handler refers to the local vector, so it is removed before the ASSERT below, which can
    // leave the test early.
    Animator::AnyStateExited().Remove(key);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Door:Closed:" + std::to_string(Animator::StringToHash("Closed")));
}

TEST_F(AnimatorFixture, UnknownNamesWarnAndChangeNothing) {
    host::LogCapture log;
    animator->SetBool("Missing", true);
    animator->SetFloat("Open", 1);  // a bool, not a float
    animator->CrossFade("Nowhere", 0.1f);
    // One warning for each of the three calls: a missing parameter, a parameter of another type
    // and a missing state.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 3u);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

// Faulty entries are dropped one by one and the rest of the controller is kept: the second S is
// left out, and so are the three transitions. A file without states, or one that is not valid
// JSON, gives no controller at all.
TEST(AnimatorData, FaultsAreLoggedWithTheFileName) {
    host::LogCapture log;
    auto c = host::AnimatorController::FromJsonText(
        R"({"parameters": [{"name": "A", "type": "Bool"}],
            "states": [{"name": "S"}, {"name": "S"}],
            "transitions": [{"from": "S", "to": "T", "conditions": [{"parameter": "A"}]},
                            {"from": "S", "to": "S", "conditions": [{"parameter": "B"}]},
                            {"from": "Any", "to": "S"}]})",
        "Animators/Bad.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->States().size(), 1u);
    EXPECT_TRUE(c->Transitions().empty());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Animators/Bad.json: transitions[0]: unknown state T"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Animators/Bad.json: transitions[1]: unknown parameter B"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "transitions[2]: neither conditions nor an exit time"));
    EXPECT_FALSE(host::AnimatorController::FromJsonText(R"({"states": []})", "Animators/Empty.json"));
    EXPECT_FALSE(host::AnimatorController::FromJsonText("{", "Animators/Broken.json"));
}

// The override file names a base controller and swaps clips by name. Opening keeps its place as a
// state, but its clip DoorOpen becomes DoorSlam, and its length becomes the 0.1 s listed for the
// new clip.
TEST(AnimatorData, OverrideReplacesAClip) {
    auto c = host::AnimatorController::FromJsonText(
        R"({"controller": "Animators/Door", "overrides": [{"original": "DoorOpen", "clip": "DoorSlam"}],
            "clips": [{"name": "DoorSlam", "length": 0.1}]})",
        "Animators/DoorRoom2.json");
    ASSERT_TRUE(c);
    host::World world;
    auto* a = world.CreateObject("Door")->AddComponent<Animator>();
    a->SetController(c);
    a->Play("Opening");
    EXPECT_EQ(a->CurrentStateInfo().clip, "DoorSlam");
    EXPECT_FLOAT_EQ(a->CurrentStateInfo().length, 0.1f);
}

}  // namespace
