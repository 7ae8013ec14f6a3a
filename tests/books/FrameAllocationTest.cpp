// A steady frame of the sample, rendering included, allocates nothing: the app keeps its pace only if idle
// frames leave the heap alone.
#include <gtest/gtest.h>

#include <memory>

#include "books/SampleWorld.h"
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

}  // namespace
}  // namespace booktest
