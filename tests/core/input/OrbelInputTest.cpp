/*
 * Checks how pointer state is sampled frame by frame from the mouse, from touches or from a test
 * replay, and which presses reach an object in the scene. In the usual path a test changes the
 * host's input or the fake runner, Frame steps the world once, and the class-wide pointer flags
 * are read back. The raycaster reports one target for all positions, and the target logs the
 * events it receives. Much of this state is shared by the process, so it is reset before and after
 * a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/IOrbelTestRunner.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/World.h"
#include "host/input/EventSystem.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"
#include "host/input/PointerHandlers.h"
#include "host/input/Raycaster.h"

namespace {

using host::Input;
using host::Vec2;
using OrbelSystem::IOrbelTestRunner;
using OrbelSystem::OrbelInput;

// Points at the log of the running test. The components reach it this way because AddComponent
// passes them nothing, and they may handle events only while it is set.
std::vector<std::string>* journal = nullptr;

struct Pressable : host::Component, host::IPointerDownHandler, host::IPointerUpHandler, host::IPointerClickHandler {
    void OnPointerDown(host::PointerEventData&) override { journal->push_back("down"); }
    void OnPointerUp(host::PointerEventData&) override { journal->push_back("up"); }
    void OnPointerClick(host::PointerEventData&) override { journal->push_back("click"); }
};

// Hits one object everywhere.
struct Everywhere : host::Raycaster {
    // A weak reference, so a target that is destroyed first turns into no hit instead of a
    // dangling pointer.
    host::Weak<host::Object> target;
    void Raycast(const host::PointerEventData& p, std::vector<host::RaycastResult>& out) override {
        if (!target) return;
        host::RaycastResult r;
        r.object = target.Get();
        // The result names the raycaster that produced it, along with the object and the position.
        r.SetModule(this);
        r.screenPosition = p.position;
        out.push_back(r);
    }
};

// A replay under the test's control: it hands out its own pointer record, or null if hasPointer is
// off, and counts how often it is asked to advance.
struct FakeRunner : OrbelSystem::IOrbelTestRunner {
    host::PointerEventData pointer;
    bool running = true, hasPointer = true, down = false, up = false;
    int updates = 0;
    void UpdateSimulatedPointer() override { ++updates; }
    host::PointerEventData* currentPointerEvent() override { return hasPointer ? &pointer : nullptr; }
    bool currentPointerEventIsDown() override { return down; }
    bool currentPointerEventIsUp() override { return up; }
    bool testRunning() override { return running; }
};

struct PointerSample {
    bool present, down, up;
    // The comparison lets EXPECT_EQ check all three flags at once, and the stream operator below
    // makes a mismatch readable.
    bool operator==(const PointerSample&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PointerSample& s) {
    return os << "{present " << s.present << ", down " << s.down << ", up " << s.up << "}";
}

struct OrbelInputFixture : ::testing::Test {
    host::World world;
    std::vector<std::string> log;
    Everywhere caster;
    host::Object* target = nullptr;

    // The static state is reset before the world gets its input objects, so nothing held down by
    // an earlier test is seen as a press here.
    void SetUp() override {
        Input::Reset();
        OrbelInput::ResetPointerState();
        IOrbelTestRunner::current = nullptr;
        journal = &log;
        auto* es = world.CreateObject("EventSystem");
        es->AddComponent<host::EventSystem>();
        es->AddComponent<OrbelInput>();
        target = world.CreateObject("Target");
        target->AddComponent<Pressable>();
        caster.target = target;
        caster.RegisterRaycaster();
    }
    void TearDown() override {
        journal = nullptr;
        IOrbelTestRunner::current = nullptr;
        OrbelInput::ResetPointerState();
        Input::Reset();
    }
    // A running game: the facade is what the replayer needs to take over.
    void StartGame() { world.CreateObject("MasterScene")->AddComponent<OrbelSystem::Content>(); }
    // Steps first and reads afterwards, so input set before the call shows in the returned sample.
    PointerSample Frame() {
        world.Step(0.016f);
        return {OrbelInput::pointerPresent(), OrbelInput::pointerDown(), OrbelInput::pointerUp()};
    }
};

TEST_F(OrbelInputFixture, MouseSamplingIncludingTheReleaseFrame) {
    Input::SetMousePosition({40, 30});
    EXPECT_EQ(Frame(), (PointerSample{false, false, false}));  // hovering without a button
    Input::SetMouseButton(0, true);
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    EXPECT_EQ(OrbelInput::pointerPosition(), (Vec2{40, 30}));
    Input::SetMousePosition({45, 30});
    EXPECT_EQ(Frame(), (PointerSample{true, false, false}));
    Input::SetMouseButton(0, false);
    EXPECT_EQ(Frame(), (PointerSample{true, false, true}));  // still present in the release frame
    // And once more in the following frame, as for a lifted finger.
    EXPECT_EQ(Frame(), (PointerSample{false, false, true}));
    // The up flag was seen in two frames, yet the object gets a single "up" and "click", as the
    // log below shows.
    EXPECT_EQ(Frame(), (PointerSample{false, false, false}));
    EXPECT_EQ(OrbelInput::pointerPosition(), (Vec2{45, 30}));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(OrbelInputFixture, TouchSamplingComparesWithThePreviousFrame) {
    // Without a mouse the touches are what is sampled. Unlike the mouse, a lifted finger is no
    // longer present in its up frame.
    Input::SetMousePresent(false);
    Input::BeginTouch(0, {10, 20});
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    Input::MoveTouch(0, {12, 20});
    EXPECT_EQ(Frame(), (PointerSample{true, false, false}));
    Input::EndTouch(0);
    EXPECT_EQ(Frame(), (PointerSample{false, false, true}));  // the lifted finger no longer holds it down
    EXPECT_EQ(Frame(), (PointerSample{false, false, false}));
    EXPECT_EQ(OrbelInput::pointerPosition(), (Vec2{12, 20}));  // kept after the lift
    // Another finger id after a frame without touches counts as a fresh press.
    Input::BeginTouch(1, {5, 5});
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "down"}));
}

// Two quick taps: the finger is lifted and put down again in the very next frame.
TEST_F(OrbelInputFixture, ATouchRightAfterALiftIsANewDown) {
    Input::SetMousePresent(false);
    Input::BeginTouch(0, {10, 20});
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    Input::EndTouch(0);
    EXPECT_EQ(Frame(), (PointerSample{false, false, true}));
    // The previous frame had no touch, so this one is a down, and the up flag from the lift must
    // not linger into it.
    Input::BeginTouch(0, {10, 20});
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    // For the flags a cancelled touch looks like a lift, but the object receives no "click": the
    // log ends with "up".
    Input::EndTouch(0, true);  // a canceled touch ends the same way
    EXPECT_EQ(Frame(), (PointerSample{false, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "down", "up"}));
}

TEST_F(OrbelInputFixture, UpdatePointerAndSetNoPointer) {
    OrbelInput::UpdatePointer({7, 8}, true, false);
    EXPECT_TRUE(OrbelInput::pointerPresent());
    EXPECT_TRUE(OrbelInput::pointerDown());
    EXPECT_EQ(OrbelInput::pointerPosition(), (Vec2{7, 8}));
    // Clears the three flags and keeps the position, so the last place can still be read with no
    // pointer present.
    OrbelInput::SetNoPointer();
    EXPECT_FALSE(OrbelInput::pointerPresent() || OrbelInput::pointerDown() || OrbelInput::pointerUp());
    EXPECT_EQ(OrbelInput::pointerPosition(), (Vec2{7, 8}));
}

TEST_F(OrbelInputFixture, AReplayDrivesTheReplayedRecordAndIgnoresRealInput) {
    FakeRunner runner;
    // The runner is a local object behind a static pointer, which TearDown sets back to null
    // before another test steps a frame.
    IOrbelTestRunner::current = &runner;
    StartGame();
    Input::SetMousePosition({1, 1});
    Input::SetMouseButton(0, true);  // real input: ignored

    runner.pointer.position = {50, 60};
    runner.down = true;
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    EXPECT_EQ(OrbelInput::pointerPosition(), (Vec2{50, 60}));
    // The hit and the pressed object are written into the runner's own record, since
    // currentPointerEvent returns its address.
    EXPECT_EQ(runner.pointer.pointerCurrentRaycast.GameObject(), target);
    EXPECT_EQ(runner.pointer.pointerPress.Get(), target);
    EXPECT_EQ(OrbelInput::pressTarget(), target);

    runner.down = false;
    runner.up = true;
    EXPECT_EQ(Frame(), (PointerSample{true, false, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));

    // The runner now returns null: the flags fall and the press target is cleared, although the
    // real button is still held.
    runner.hasPointer = false;
    EXPECT_EQ(Frame(), (PointerSample{false, false, false}));
    EXPECT_EQ(OrbelInput::pressTarget(), nullptr);
    // Three frames were stepped, so the replay is advanced once per frame, including the one
    // without a pointer.
    EXPECT_EQ(runner.updates, 3);
}

// With no facade the game's own flags stay false in the press and release frames, while the target
// still receives the events and the host's mouse is moved to the replayed position.
TEST_F(OrbelInputFixture, WithoutTheFacadeTheReplayerPressesThePlatformPointerAndLeavesTheGamesAlone) {
    // A replay may begin in the library, before any game runs.
    FakeRunner runner;
    IOrbelTestRunner::current = &runner;
    runner.pointer.position = {50, 60};
    runner.down = true;
    EXPECT_EQ(Frame(), (PointerSample{false, false, false}));
    runner.down = false;
    runner.up = true;
    EXPECT_EQ(Frame(), (PointerSample{false, false, false}));
    runner.hasPointer = false;
    runner.up = false;
    // Further frames without a pointer must add no events and leave the mouse button released. The
    // runner is still advanced, which makes four updates for four frames.
    Frame();
    Frame();
    EXPECT_EQ(runner.updates, 4);
    EXPECT_EQ(Input::MousePosition(), (Vec2{50, 60}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(OrbelInputFixture, AStoppedReplaySamplesTheRealPointer) {
    FakeRunner runner;
    // A runner that is set but not running is not advanced, and the real mouse button gives the
    // sample.
    runner.running = false;
    IOrbelTestRunner::current = &runner;
    StartGame();
    Input::SetMouseButton(0, true);
    EXPECT_EQ(Frame(), (PointerSample{true, true, false}));
    EXPECT_EQ(runner.updates, 0);
}

}  // namespace
