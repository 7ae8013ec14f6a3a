// Pip's beak follows his voice: tapped, he greets Mia through the speech box, and while his clip sounds
// the beak's slot shows the open forms; when he is done it is closed again.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SampleWorld.h"
#include "host/Object.h"
#include "host/anim/Skeleton.h"
#include "host/audio/AudioSource.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "scene/Entity.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

struct PipLipSync : ::testing::Test {
    testsupport::TempDir dir;
    SampleWorld sample;

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        ASSERT_TRUE(sample.StartGame());
    }
    void TearDown() override { EndSampleRun(); }
    void TapAt(host::Vec3 point) {
        host::Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint(point).xy());
        sample.Frames(1);
        host::Input::SetMouseButton(0, true);
        sample.Frames(1);
        host::Input::SetMouseButton(0, false);
        sample.Frames(1);
    }
};

TEST_F(PipLipSync, TheBeakOpensWhileHeSpeaksAndClosesAfterwards) {
    Entity* pip = Entity::ByName().Get("Pip").Get();
    ASSERT_NE(pip, nullptr);
    host::Object* object = pip->GetObject();
    auto* voice = object->GetComponent<host::AudioSource>();
    host::Skeleton* beak = host::Skeleton::Find(*object);
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(beak, nullptr);
    EXPECT_EQ(beak->AttachmentName("beak"), "beakRest");

    TapAt(object->Position());
    std::set<std::string> whileSpeaking;
    int spokenFrames = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        sample.Frames(1);
        if (voice->IsPlaying()) {
            ++spokenFrames;
            whileSpeaking.insert(beak->AttachmentName("beak"));
        } else if (spokenFrames > 0) {
            break;
        }
    }
    ASSERT_GT(spokenFrames, 30) << "Pip's greeting was not heard";
    EXPECT_TRUE(whileSpeaking.contains("beakOpen"));
    EXPECT_TRUE(whileSpeaking.contains("beakHalf"));
    sample.Frames(2);
    EXPECT_EQ(beak->AttachmentName("beak"), "beakRest");
}

}  // namespace
}  // namespace booktest
