// A tap on the garden floor shows the tap marker where it landed, and further taps move it on: one marker,
// never one per tap left behind.
#include <gtest/gtest.h>

#include "SampleGameFixture.h"
#include "host/Object.h"
#include "host/anim/ParticleSystem.h"
#include "world/ClickFeedback.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

struct GardenTaps : SampleGameFixture {
    size_t MarkersShown() const {
        size_t shown = 0;
        for (const host::ParticleSystem* p : sample.world.FindAll<host::ParticleSystem>())
            shown += p->GetObject()->Name() == "TapMarker";
        return shown;
    }
};

TEST_F(GardenTaps, AFloorTapShowsOneMarkerThatFollowsTheTaps) {
    auto* feedback = sample.world.FindFirst<ClickFeedback>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(MarkersShown(), 0u);
    for (host::Vec3 floor : {host::Vec3{-1, -2.2f, 0}, host::Vec3{2.2f, -2.6f, 0}, host::Vec3{-1.5f, -3.5f, 0}}) {
        TapAt(floor);
        ASSERT_NE(feedback->marker(), nullptr);
        EXPECT_NEAR(feedback->marker()->Position().x, floor.x, 0.05f);
        EXPECT_NEAR(feedback->marker()->Position().y, floor.y, 0.05f);
        sample.Frames(120);  // Mia walks there and the camera following her settles
    }
    EXPECT_EQ(MarkersShown(), 1u);
}

}  // namespace
}  // namespace booktest
