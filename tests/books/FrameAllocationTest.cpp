// A steady frame of the sample, rendering included, allocates nothing: the app keeps its pace only if idle
// frames leave the heap alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "books/FrameKinds.h"
#include "books/SampleWorld.h"
#include "books/minigames/JumpRunRoom.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

constexpr int kMeasuredFrames = 30;  // some with fixed steps, some without

struct AllocationCount {
    size_t allocations = 0, bytes = 0;
};

struct FrameAllocation : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<SampleWorld> run;

    // Starts the sample like the app, in a new game.
    bool StartGame() {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        run = std::make_unique<SampleWorld>();
        return run->StartGame();
    }
    AllocationCount CountFrames() {
        run->Frames(2);  // a pointer just moved settles
        testsupport::AllocationCounter counter;
        run->Frames(kMeasuredFrames);
        counter.Stop();
        return {counter.Allocations(), counter.Bytes()};
    }
    void TearDown() override {
        run.reset();
        EndSampleRun();
    }
};

TEST_F(FrameAllocation, IdleFramesInTheFirstRoomAllocateNothing) {
    ASSERT_TRUE(StartGame());
    const AllocationCount count = CountFrames();
    EXPECT_EQ(count.allocations, 0u) << count.bytes << " bytes in " << kMeasuredFrames
                                     << " frames; ORBEL_ALLOCATION_TRACE=1 prints where";
}

TEST_F(FrameAllocation, FramesWithThePointerRestingOnTheBallAllocateNothing) {
    ASSERT_TRUE(StartGame());
    host::Object* room = run->world.FindObject("DemoRoom1");
    host::Object* ball = room ? room->FindChild("Ball") : nullptr;
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(host::Camera::Main(), nullptr);
    host::Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint(ball->Position()).xy());
    const AllocationCount count = CountFrames();
    EXPECT_EQ(count.allocations, 0u) << count.bytes << " bytes in " << kMeasuredFrames
                                     << " frames; ORBEL_ALLOCATION_TRACE=1 prints where";
}

// The runner runs back and forth across the start of the course and jumps once: the ground ray, the
// contacts of leaving the ground and landing, the trigger pass over the berries and the on-screen buttons.
TEST_F(FrameAllocation, FramesOfTheJumpAndRunWhileRunningAndJumpingAllocateNothing) {
    ASSERT_TRUE(StartGame());
    host::Object* runner = EnterJumpRun(*run);
    ASSERT_NE(runner, nullptr);
    // Left 25 frames, right 50, left 25, back where it began; the jump at the start lands before the end.
    auto jumpAndRun = [this] {
        host::Input::SetKey(host::Key::Space, true);
        for (int frame = 0; frame < 100; ++frame) {
            const bool right = frame >= 25 && frame < 75;
            host::Input::SetKey(host::Key::RightArrow, right);
            host::Input::SetKey(host::Key::LeftArrow, !right);
            run->Frames(1);
            host::Input::SetKey(host::Key::Space, false);
        }
    };
    const float startX = runner->Position().x;
    jumpAndRun();
    testsupport::AllocationCounter counter;
    jumpAndRun();
    counter.Stop();
    host::Input::Reset();
    EXPECT_NEAR(runner->Position().x, startX, 0.2f);  // it ran, and touched no berry on the way
    EXPECT_EQ(counter.Allocations(), 0u) << counter.Bytes() << " bytes in 100 frames; ORBEL_ALLOCATION_TRACE=1 prints where";
}

// Steady frames of each kind the sample's recordings reach: idle in each room and in the library, walking,
// dragging, typing, the phone, the quiz, drawing and the jump-and-run, drawn as the window draws them.
struct FrameKindAllocation : ::testing::TestWithParam<std::size_t> {
    testsupport::TempDir dir;
    void SetUp() override { PrepareSampleRun(dir.Path() / "persistent"); }
    void TearDown() override { EndSampleRun(); }
};

TEST_P(FrameKindAllocation, SteadyFramesOfTheKindAllocateNothing) {
    if (const std::string open = FrameKinds()[GetParam()].stillAllocates; !open.empty()) GTEST_SKIP() << open;
    const std::vector<std::size_t> counts =
        CountFrameAllocations(GetParam(), testsupport::DataDir() / "PlayTests", {.wanted = 60, .replays = 1});
    ASSERT_FALSE(counts.empty()) << "the recording did not reach the kind of frame";
    std::string frames;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) frames += std::string(" ") + std::to_string(i) + ":" + std::to_string(counts[i]);
    EXPECT_EQ(frames, "") << "counted frame:allocations of " << counts.size()
                          << " frames; ORBEL_ALLOCATION_TRACE=1 prints where";
}

INSTANTIATE_TEST_SUITE_P(EachKind, FrameKindAllocation, ::testing::Range(std::size_t(0), FrameKinds().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return FrameKinds()[info.param].name; });

}  // namespace
}  // namespace booktest
