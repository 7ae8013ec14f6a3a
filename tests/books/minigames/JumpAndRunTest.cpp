// The jump-and-run: a scripted key sequence played frame by frame on the physics, and the on-screen buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "books/minigames/Controller2D.h"
#include "books/minigames/JumpRunTrigger.h"
#include "books/minigames/PairedButtonHandler.h"
#include "books/minigames/VirtualButton.h"
#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/HostTypes.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/PhysicsSystem.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "world/Movement.h"

namespace booktest {
namespace {

using namespace OrbelSystem;
using host::Key;

// Ground under y = 0 from x = -10 to 10; the runner a ball of radius 0.25 standing on it at x = 0.
struct RunFixture {
    host::World world;
    // Holds a reference to the world, so it has to stay declared after it: built later, destroyed
    // earlier.
    host::PhysicsSystem physics{world};
    Controller2D* runner = nullptr;
    host::Rigidbody2D* body = nullptr;
    std::string events;
    host::Identity listener;

    RunFixture() {
        CoreStatics::ResetAll();
        host::Input::Reset();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        // Each action is appended with a space behind it, so "win fail " shows both which events
        // came and in what order.
        Content::TriggeredGameEvent().Add(listener, [this](const GameEvent& e) { events += e.Action + " "; });
        host::Object* ground = world.CreateObject("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0.
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<host::BoxCollider2D>()->SetSize({20, 1});
        host::Object* character = world.CreateObject("Runner");
        character->SetPosition({0, 0.25f, 0});
        body = character->AddComponent<host::Rigidbody2D>();
        // Without this the ball would roll along the ground instead of sliding upright.
        body->SetFreezeRotation(true);
        character->AddComponent<host::CircleCollider2D>()->SetRadius(0.25f);
        runner = character->AddComponent<Controller2D>();
        runner->speed = 3;
        runner->jumpForce = 5;
        // With a radius of 0.25 this leaves a margin of 0.05: a resting runner counts as grounded,
        // and a jump has left the ground once it is higher than that.
        runner->groundedDistance = 0.3f;  // from the centre, out of its own collider, to the ground
        // A third of a second for the components to start and the ball to settle before a test
        // looks at it.
        Frames(20);
        events.clear();  // the facade's "start"
    }
    ~RunFixture() {
        // The event is static and the listener captures this fixture, so it is removed before the
        // fixture goes away.
        Content::TriggeredGameEvent().Remove(listener);
        host::Input::Reset();
        CoreStatics::ResetAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    // A trigger half a unit wide at the height of the runner, covering 0.25 to each side of x.
    // Being a trigger it reports the runner without stopping it.
    host::Object* Area(const char* name, float x, JumpRunTrigger::Kind kind) {
        host::Object* area = world.CreateObject(name);
        area->SetPosition({x, 0.25f, 0});
        auto* box = area->AddComponent<host::BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetTrigger(true);
        area->AddComponent<JumpRunTrigger>()->kind = kind;
        return area;
    }
    // Holds the key for exactly one frame. The release is seen in the next one, so a second call
    // counts as a new press.
    void PressJump() {
        host::Input::SetKey(Key::Space, true);
        Frames(1);
        host::Input::SetKey(Key::Space, false);
    }
    float x() const { return runner->GetObject()->Position().x; }
};

TEST(Controller2D, AScriptedRunJumpsOnceLandsAndJumpsAgain) {
    RunFixture f;
    std::string trace;
    auto note = [&](const char* what) { trace += std::string(what) + (f.runner->grounded() ? "/ground " : "/air "); };
    note("rest");
    f.PressJump();
    f.Frames(2);
    note("jump");
    f.PressJump();  // in the air: nothing
    f.Frames(3);
    // Noted six frames after the second press began or later would be too late for some jumps;
    // here the first jump is still rising, which shows that the press in the air did not cut it
    // short.
    const bool risingAfterSecondPress = f.runner->jumping;
    // Waits for the landing, but for two seconds at most, so a runner that never lands fails the
    // trace instead of hanging the test.
    for (int i = 0; i < 120 && !f.runner->grounded(); ++i) f.Frames(1);
    note("landed");
    f.PressJump();
    f.Frames(2);
    note("again");
    EXPECT_EQ(trace, "rest/ground jump/air landed/ground again/air ");
    EXPECT_TRUE(risingAfterSecondPress);
}

TEST(Controller2D, AJumpPressedInAFrameWithoutAPhysicsStepIsKeptForTheNext) {
    // Three frames of 1/60 s to one fixed step of 0.05 s: two of every three frames have no physics step.
    for (int offset = 0; offset < 3; ++offset) {
        RunFixture f;
        f.world.Time().fixedDeltaTime = 0.05f;
        // Shifts the press by 0, 1 and 2 frames, so that it falls once on each place in the
        // three-frame rhythm of the physics.
        f.Frames(offset);
        f.PressJump();
        // Together with the frame of the press this is 4 / 60 = 0.067 s, longer than one fixed
        // step, so a physics step falls within it whatever the offset.
        f.Frames(3);
        EXPECT_TRUE(f.runner->jumping) << offset;
        EXPECT_GT(f.body->Velocity().y, 1.0f) << offset;
    }
}

TEST(Controller2D, TheArrowKeysWinOverTheAxisAndRightWinsOverLeft) {
    struct Case {
        bool right, left;
        float axis;
        float input;
    } cases[] = {{true, true, 0, 1}, {false, true, 1, -1}, {false, false, -1, -1}, {false, false, 0, 0}};
    // In order: both arrows give right, the left arrow beats an axis of 1, the axis counts when no
    // arrow is down, and nothing gives 0.
    for (const Case& c : cases) {
        RunFixture f;
        host::Input::SetKey(Key::RightArrow, c.right);
        host::Input::SetKey(Key::LeftArrow, c.left);
        host::Input::SetVirtualAxis("Horizontal", c.axis);
        f.Frames(1);
        EXPECT_EQ(Controller2D::InputValue(), c.input);
        // InputValue changes at once, the body only in a physics step. Then the velocity is the
        // input times the speed of 3.
        f.Frames(10);
        EXPECT_NEAR(f.body->Velocity().x, c.input * 3, 1e-4f);
    }
}

TEST(Controller2D, RunningRightLooksLeftAndAStopKeepsTheFacing) {
    RunFixture f;
    host::Input::SetKey(Key::RightArrow, true);
    f.Frames(30);
    EXPECT_TRUE(f.runner->moving());
    // The flag is true while running to the right, the reverse of what its name suggests. Code
    // that reads it relies on this sense.
    EXPECT_TRUE(f.runner->lookLeft());
    // Half a second at speed 3 is about 1.5 units; asking for 1 leaves room for the start.
    EXPECT_GT(f.x(), 1.0f);
    host::Input::SetKey(Key::RightArrow, false);
    f.Frames(2);
    EXPECT_FALSE(f.runner->moving());
    EXPECT_TRUE(f.runner->lookLeft());
}

TEST(Controller2D, TheRunnersWalkerPlaysItsFootstepsWhileItRunsAndStopsThemWhenItStops) {
    RunFixture f;
    auto* walker = f.runner->GetObject()->AddComponent<Movement>();
    walker->footstepSound = host::AudioClip::FromSamples("Step", 1, 8000, std::vector<float>(800, 0.1f));
    const auto stepping = [&] {
        // Looked up anew at each call, because the child may not exist before the first step is
        // heard; a missing child counts as silence.
        host::Object* steps = f.runner->GetObject()->FindChild("Footsteps");
        auto* source = steps ? steps->GetComponent<host::AudioSource>() : nullptr;
        return source && source->IsPlaying();
    };
    host::Input::SetKey(Key::RightArrow, true);
    f.Frames(5);
    EXPECT_TRUE(stepping());
    host::Input::SetKey(Key::RightArrow, false);
    f.Frames(2);
    EXPECT_FALSE(stepping());
}

TEST(JumpRunTrigger, CollectingEverythingOpensTheGoalAndAHazardSendsTheRunnerBack) {
    RunFixture f;
    f.Area("Goal", 1, JumpRunTrigger::Kind::Goal);
    host::Object* berry = f.Area("Berry", 3, JumpRunTrigger::Kind::Collectable);
    f.Area("Thorns", -3, JumpRunTrigger::Kind::Hazard);
    host::Input::SetKey(Key::RightArrow, true);
    // The berry's area ends at 3.25, so at 3.5 the runner has passed it. At speed 3 that takes
    // about 70 of the 120 frames.
    for (int i = 0; i < 120 && f.x() < 3.5f; ++i) f.Frames(1);  // past the goal while the berry is still there
    // The goal at x = 1 was crossed first and raised nothing, since a collectable was still left.
    EXPECT_EQ(f.events, "");
    EXPECT_FALSE(berry->ActiveSelf());
    EXPECT_EQ(JumpRunTrigger::CollectablesLeft(), 0);
    // The right arrow wins over the left one, so it must be released or the runner would not turn
    // back.
    host::Input::SetKey(Key::RightArrow, false);
    host::Input::SetKey(Key::LeftArrow, true);
    for (int i = 0; i < 120 && f.events.empty(); ++i) f.Frames(1);
    EXPECT_EQ(f.events, "win ");
    // The left arrow is still down, so the runner goes on from the goal to the thorns at -3. The
    // loop ends with the first event after the win.
    for (int i = 0; i < 240 && f.events == "win "; ++i) f.Frames(1);
    EXPECT_EQ(f.events, "win fail ");
    // The tolerance covers the movement after the return: the key is still held, and one frame at
    // speed 3 is 0.05.
    EXPECT_NEAR(f.x(), 0, 0.2f);  // back at the start
}

// The two on-screen buttons: left (-1) and right (+1) of the axis "Horizontal".
struct ButtonsFixture {
    host::World world;
    PairedButtonHandler* left = nullptr;
    PairedButtonHandler* right = nullptr;

    ButtonsFixture() {
        host::Input::Reset();
        left = Button("Left", false);
        right = Button("Right", true);
        // Each button refers to the other, so both must exist before they are linked.
        left->pairedButton = right;
        right->pairedButton = left;
        Seconds(0.05f);
    }
    ~ButtonsFixture() { host::Input::Reset(); }
    PairedButtonHandler* Button(const char* name, bool positive) {
        host::Object* button = world.CreateObject(name);
        for (const char* picture : {"Move", "Jump"}) world.CreateObject(picture, button)->AddComponent<host::Image>();
        auto* handler = button->AddComponent<PairedButtonHandler>();
        handler->positive = positive;
        return handler;
    }
    void Seconds(float s) {
        // Adding 1/60 repeatedly can end slightly below s, which would cost an extra step. The
        // margin prevents that: 0.05 s gives 3 steps and 0.2 s gives 12.
        for (float t = 0; t < s - 1e-4f; t += 1.0f / 60) world.Step(1.0f / 60);
    }
    static void Press(PairedButtonHandler* b) {
        // The pressed flag is set first and the axis state after it; Release keeps the same order.
        b->SetPressed(true);
        b->SetAxisState();
    }
    static void Release(PairedButtonHandler* b) {
        b->SetPressed(false);
        b->SetAxisNeutralState();
    }
    static std::string shown(PairedButtonHandler* b) {
        // Gives "Jump" only if the picture is enabled and the state agrees, so a disagreement
        // between the two reads as "Move" and fails a test expecting "Jump".
        return b->GetObject()->FindChild("Jump")->GetComponent<host::Image>()->IsEnabled() &&
                       b->buttonState() == PairedButtonHandler::PairedButtonState::Jump
                   ? "Jump"
                   : "Move";
    }
};

TEST(PairedButtonHandler, AShortPressMovesNothingAndAHeldOneRunsItsWay) {
    ButtonsFixture f;
    ButtonsFixture::Press(f.right);
    // Shorter than the time a press must last before it moves the axis. The wait after the release
    // shows that the short press does not take effect later either.
    f.Seconds(0.05f);
    ButtonsFixture::Release(f.right);
    f.Seconds(0.2f);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), 0);
    ButtonsFixture::Press(f.left);
    f.Seconds(0.2f);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(ButtonsFixture::shown(f.right), "Jump");  // pressing it now would jump
    EXPECT_EQ(f.left->GetObject()->FindChild("Move")->GetComponent<host::Image>()->color, (host::Color{1, 0, 0, 1}));
    ButtonsFixture::Release(f.left);
    f.Seconds(0.05f);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(ButtonsFixture::shown(f.left) + ButtonsFixture::shown(f.right), "MoveMove");
}

TEST(PairedButtonHandler, BothButtonsJumpOnceAndTheSecondTakesOverWhenTheFirstIsReleased) {
    ButtonsFixture f;
    int jumps = 0;
    ButtonsFixture::Press(f.left);
    f.Seconds(0.2f);
    ButtonsFixture::Press(f.right);
    // Counts frame by frame, because GetButtonDown holds only for the frame of the press. Holding
    // both buttons for 12 frames must still add up to one jump.
    for (int i = 0; i < 12; ++i) {
        f.world.Step(1.0f / 60);
        jumps += host::Input::GetButtonDown("Jump");
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(ButtonsFixture::shown(f.right), "Jump");
    ButtonsFixture::Release(f.left);
    f.Seconds(0.05f);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), -1);  // not yet: the threshold runs
    // The right button had been held for 0.2 s before, but its time to run counts from the release
    // of the left: at 0.05 s the axis is still -1, at 0.15 s it has changed to 1.
    f.Seconds(0.1f);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), 1);
}

TEST(PairedButtonHandler, LeavingTheRoomWhileButtonsAreHeldLetsTheAxisAndTheJumpGo) {
    ButtonsFixture f;
    auto* jump = f.world.CreateObject("JumpButton")->AddComponent<VirtualButton>();
    host::PointerEventData press;
    jump->OnPointerDown(press);
    ButtonsFixture::Press(f.right);
    f.Seconds(0.2f);
    // Makes sure that axis and jump are really held, so that the zeros checked at the end mean
    // something.
    ASSERT_EQ(host::Input::GetAxis("Horizontal"), 1);
    ASSERT_TRUE(host::Input::GetButton("Jump"));
    // The buttons are deactivated with no release or pointer-up before it. Nothing else would let
    // go of the input, so they must do it themselves when they go inactive.
    for (auto* button : {f.left->GetObject(), f.right->GetObject(), jump->GetObject()}) button->SetActive(false);
    f.Seconds(0.05f);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(host::Input::GetButton("Jump"));
    EXPECT_FALSE(f.right->isPressed());
}

}  // namespace
}  // namespace booktest
