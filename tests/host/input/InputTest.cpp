/*
 * Checks how injected mouse, key, touch and axis state turns into what Input reports frame by
 * frame. A test calls the setters, steps the world through Frame, and then reads the getters;
 * press and release edges hold for that one frame. Input is static state shared by the whole
 * program, so the fixture resets it before and after each test. Virtual axes, acceleration and the
 * multi-touch switch are seen at once, without a step.
 */
#include <gtest/gtest.h>

#include "host/Log.h"
#include "host/World.h"
#include "host/input/Input.h"

namespace {

using host::Input;
using host::Key;
using host::TouchPhase;

struct InputState : ::testing::Test {
    host::World world;
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Frame() { world.Step(0.016f); }
};

TEST_F(InputState, MouseButtonEdgesLastOneFrame) {
    Input::SetMousePosition({3, 4});
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (host::Vec2{3, 4}));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputState, PressAndReleaseBetweenTwoFramesAreBothReported) {
    Input::SetMouseButton(1, true);
    // Both changes fall before the step, so the button ends up not held, but its two edges are
    // kept: a tap shorter than a frame is not lost.
    Input::SetMouseButton(1, false);
    Input::SetKey(Key::Space, true);
    Input::SetKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputState, InjectionDuringAFrameWaitsForTheNextFrame) {
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::A));  // this frame's state is fixed by the read
    Input::SetKey(Key::A, true);
    // Injected after the step, the key stays hidden until the next one, so reads within one frame
    // agree.
    EXPECT_FALSE(Input::GetKey(Key::A));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
}

TEST_F(InputState, TouchPhasesAndDeltas) {
    Input::BeginTouch(7, {10, 10});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Input::MoveTouch(7, {14, 13});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position of the frame before: {14, 13} minus {10, 10}.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (host::Vec2{4, 3}));
    Frame();
    // No move was injected before this frame, which turns Moved into Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::EndTouch(7);
    Frame();
    // A finished touch stays listed for one frame so that its Ended phase can be read, and is
    // dropped in the next.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputState, MultiTouchOffReportsOnlyTheFirstFinger) {
    Input::BeginTouch(1, {1, 1});
    Input::BeginTouch(2, {2, 2});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    // The switch acts on touches already down, in the same frame; finger 1 stays because it began
    // first.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputState, AxesFromKeysAndVirtualValues) {
    // Opposite keys cancel (LeftArrow and D give 0), and two keys for one direction still give 1,
    // not 2.
    struct Case {
        std::vector<Key> keys;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::LeftArrow, Key::D}, 0, 0},
        {{Key::RightArrow, Key::D}, 1, 0},
        {{Key::UpArrow, Key::A}, -1, 1},
        {{Key::S}, 0, -1},
    };
    for (const auto& c : cases) {
        // Without this the keys of the previous case would still be held.
        Input::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    }
    Input::SetVirtualAxis("Horizontal", 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::ClearVirtualAxis("Horizontal");
    // Once the virtual value is cleared the axis follows the keys again.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // the last case holds S only
}

TEST_F(InputState, JumpFromSpaceOrTheVirtualButton) {
    Input::SetVirtualButton("Jump", true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::SetKey(Key::Space, true);  // already held: no second press
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // Space still holds the button, so letting go of one source gives no release edge; that comes
    // only when the last source lets go.
    Input::SetVirtualButton("Jump", false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    Input::SetKey(Key::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputState, UnknownAxisOrButtonReadsZeroAndIsLoggedOnce) {
    host::LogCapture capture;
    Frame();
    EXPECT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_FALSE(Input::GetButton("Fire"));
    // Three reads of two unknown names give two errors: the repeated axis is not logged again.
    EXPECT_EQ(capture.Count(host::LogLevel::Error), 2u);
    // Setting a virtual button makes its name known, so the same name can be read from then on.
    Input::SetVirtualButton("Fire", true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
}

TEST_F(InputState, AccelerationIsFixedUnlessSet) {
    EXPECT_EQ(Input::Acceleration(), (host::Vec3{0, 0, -1}));
    Input::SetAcceleration({0.5f, 0, -1});
    EXPECT_EQ(Input::Acceleration(), (host::Vec3{0.5f, 0, -1}));
}

}  // namespace

namespace {

// A window whose close arrives with the next pump.
struct ClosingFeed : host::InputFeed {
    int pumps = 0;
    void Pump() override {
        // Counts the calls, so the test can tell that one frame pumps the feed once.
        ++pumps;
        Input::RequestQuit();
    }
};

TEST_F(InputState, AQuitIsHeardInAFrameThatReadNoInput) {
    ClosingFeed feed;
    Input::SetFeed(&feed);
    Frame();
    EXPECT_TRUE(Input::QuitRequested());
    EXPECT_EQ(feed.pumps, 1);
    // Input keeps a pointer to the feed, which is a local here, so it must be taken out before the
    // feed goes out of scope.
    Input::SetFeed(nullptr);
}

}  // namespace
