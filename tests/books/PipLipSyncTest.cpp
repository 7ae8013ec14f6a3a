// Pip's beak follows his voice: tapped, he greets Mia through the speech box, and while his clip sounds
// the beak's slot shows the open forms; when he is done it is closed again.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SampleGameFixture.h"
#include "host/Object.h"
#include "host/anim/Skeleton.h"
#include "host/audio/AudioSource.h"
#include "scene/Entity.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

using PipLipSync = SampleGameFixture;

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
