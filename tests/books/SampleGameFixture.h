#pragma once
// A test fixture playing a new game of the sample in its own save folder, with taps through the real
// pointer path.
#include <gtest/gtest.h>

#include "SampleWorld.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "support/TempDir.h"

namespace booktest {

struct SampleGameFixture : ::testing::Test {
    testsupport::TempDir dir;
    SampleWorld sample;

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        ASSERT_TRUE(sample.StartGame());
    }
    void TearDown() override { EndSampleRun(); }
    // Press and release at a world point, a frame each, and one frame after.
    void TapAt(host::Vec3 point) {
        host::Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint(point).xy());
        sample.Frames(1);
        host::Input::SetMouseButton(0, true);
        sample.Frames(1);
        host::Input::SetMouseButton(0, false);
        sample.Frames(1);
    }
};

}  // namespace booktest
