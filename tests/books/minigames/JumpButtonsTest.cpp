// The jump-and-run's on-screen buttons in the sample's room, pressed with the pointer as a child presses
// them: a held arrow runs the runner its way, a release stops it, the jump button jumps.
#include <gtest/gtest.h>

#include <string>

#include "books/SampleGameFixture.h"
#include "books/minigames/Controller2D.h"
#include "books/minigames/JumpRunRoom.h"
#include "host/Object.h"
#include "host/input/Input.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace booktest {
namespace {

struct JumpButtons : SampleGameFixture {
    host::Object* runner = nullptr;

    void SetUp() override {
        SampleGameFixture::SetUp();
        runner = EnterJumpRun(sample);
        ASSERT_NE(runner, nullptr);
    }
    float x() const { return runner->Position().x; }
    host::Rigidbody2D& body() const { return *runner->GetComponent<host::Rigidbody2D>(); }
    OrbelSystem::Controller2D& controller() const { return *runner->GetComponent<OrbelSystem::Controller2D>(); }
    host::Vec2 Centre(const std::string& button) {
        host::Object* o = sample.world.FindObject("DemoJump")->FindChild("InGameUI/" + button);
        EXPECT_NE(o, nullptr) << button;
        return o ? o->GetComponent<host::RectTransform>()->ScreenRect().center() : host::Vec2{};
    }
    void PressButton(const std::string& name) {
        host::Input::SetMousePosition(Centre(name));
        sample.Frames(1);
        host::Input::SetMouseButton(0, true);
    }
    void Release() { host::Input::SetMouseButton(0, false); }
};

TEST_F(JumpButtons, AHeldArrowRunsTheRunnerItsWayAndItsReleaseStopsIt) {
    struct Case {
        const char* button;
        float axis;
    } cases[] = {{"LeftButton", -1}, {"RightButton", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const float start = x();
        PressButton(c.button);
        sample.Frames(3);  // within the threshold: no run yet
        EXPECT_EQ(host::Input::GetAxis("Horizontal"), 0);
        sample.Frames(20);
        EXPECT_EQ(host::Input::GetAxis("Horizontal"), c.axis);
        EXPECT_GT((x() - start) * c.axis, 0.5f);
        Release();
        sample.Frames(2);
        EXPECT_EQ(host::Input::GetAxis("Horizontal"), 0);
        EXPECT_EQ(body().Velocity().x, 0);
    }
}

TEST_F(JumpButtons, AHeldArrowLeavesTheOtherItsOwnIconAndAPressRightAfterAJumpTapRuns) {
    PressButton("LeftButton");
    sample.Frames(20);
    host::Object* right = sample.world.FindObject("DemoJump")->FindChild("InGameUI/RightButton/Move");
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->GetComponent<host::Image>()->IsEnabled());
    Release();
    sample.Frames(30);
    PressButton("JumpButton");
    sample.Frames(1);
    Release();
    PressButton("RightButton");
    sample.Frames(20);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), 1);
    Release();
}

// To the right the hurdle stops a runner that does not jump; to the left the field's edge must.
TEST_F(JumpButtons, AHeldLeftArrowNeverTakesTheRunnerOffTheField) {
    PressButton("LeftButton");
    sample.Frames(90);  // at 3 a second, past the field's edge from where the runner starts
    Release();
    sample.Frames(10);
    EXPECT_GT(x(), -6.7f);
    EXPECT_TRUE(controller().grounded());
}

TEST_F(JumpButtons, ATapOnTheJumpButtonJumpsAlsoInAFrameWithoutAPhysicsStep) {
    // Three frames of 1/60 s to one fixed step of 0.05 s: two of every three frames have no physics step.
    sample.world.Time().fixedDeltaTime = 0.05f;
    for (int offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE(offset);
        for (int i = 0; i < 150 && !controller().grounded(); ++i) sample.Frames(1);  // landed from the last jump
        sample.Frames(offset);
        PressButton("JumpButton");
        sample.Frames(1);
        Release();
        sample.Frames(3);
        EXPECT_GT(body().Velocity().y, 1.0f);
    }
}

TEST_F(JumpButtons, TwoFingersOnBothArrowsJumpAndTheGardenReadsOneFingerAgain) {
    EXPECT_TRUE(host::Input::MultiTouchEnabled());
    host::Input::BeginTouch(0, Centre("LeftButton"));
    sample.Frames(20);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), -1);
    host::Input::BeginTouch(1, Centre("RightButton"));
    sample.Frames(3);
    EXPECT_GT(body().Velocity().y, 1.0f);
    host::Input::EndTouch(0);
    host::Input::EndTouch(1);
    sample.Frames(2);
    EXPECT_EQ(host::Input::GetAxis("Horizontal"), 0);
    host::Object* back = sample.world.FindObject("UserInterface")->FindChild("BackButton");
    ASSERT_NE(back, nullptr);
    host::Input::SetMousePosition(back->GetComponent<host::RectTransform>()->ScreenRect().center());
    sample.Frames(1);
    host::Input::SetMouseButton(0, true);
    sample.Frames(1);
    Release();
    host::Object* room = sample.world.FindObject("DemoJump");
    for (int i = 0; i < 300 && room->ActiveInHierarchy(); ++i) sample.Frames(1);
    ASSERT_FALSE(room->ActiveInHierarchy());
    EXPECT_TRUE(sample.world.FindObject("DemoRoom1")->ActiveInHierarchy());
    EXPECT_FALSE(host::Input::MultiTouchEnabled());
}

}  // namespace
}  // namespace booktest
