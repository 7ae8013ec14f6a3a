// The idle hint in the garden points at the first thing still to do: the stone, the can, the key (in the
// garden, where the stone lay, or in the bag), then the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SampleGameFixture.h"
#include "host/Object.h"
#include "ui/PointerHelper.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

struct SampleHint : SampleGameFixture {
    // Where the hand went down after an idle: on the target, or "elsewhere".
    std::string Pointed(const std::string& target) {
        content().TriggerIdle();
        sample.Frames(10);
        const host::Vec3 hand = PointerHelper::Instance()->screenPosition();
        const host::Vec3 at = PointerHelper::LocateTargetScreenPosition(target);
        return std::abs(at.x - hand.x) < 2 && std::abs(at.y - hand.y) < 2 ? target : "elsewhere";
    }
    SampleContent& content() { return *sample.content; }
};

TEST_F(SampleHint, TheHandPointsAtTheNextUsefulThingAsTheStoryMovesOn) {
    struct Step {
        std::function<void(SampleContent&)> done;
        std::string pointed;
    } steps[] = {
        {[](SampleContent&) {}, "Stone"},
        {[](SampleContent& c) { c.Stone->state("Beiseite"); }, "Can"},
        {[](SampleContent& c) { c.Bed->state("Bluehend"); }, "Key"},
        {[](SampleContent& c) { c.Key->Take(); }, "InventoryButton"},
        {[](SampleContent& c) { c.Gate->state("Offen"); }, "Ball"},
    };
    std::string trace;
    for (const Step& step : steps) {
        step.done(content());
        sample.Frames(120);  // the earlier hint has ended
        trace += Pointed(step.pointed) + " ";
    }
    EXPECT_EQ(trace, "Stone Can Key InventoryButton Ball ");
}

}  // namespace
}  // namespace booktest
