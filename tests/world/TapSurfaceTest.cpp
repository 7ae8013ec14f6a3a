// The tap feedback and the tap surfaces: the facade's feedback shows one tap marker (a new tap replaces
// the last one, it never leaves a copy per tap behind) and resets the idle time; a feedback surface sends
// the player walking and raises its own event; a trigger surface forwards taps, moved by its offset, as
// area clicks of its support. While the interaction gate is held nothing is shown.
#include <gtest/gtest.h>

#include "YardFixture.h"
#include "host/input/PointerEventData.h"
#include "world/ClickFeedback.h"
#include "world/MovementArea.h"
#include "world/TapSurface.h"

namespace worldtest {
namespace {

struct Taps : YardFixture {
    ClickFeedback* feedback = nullptr;
    host::Object* marker = nullptr;
    std::vector<std::string> areaClicks, feedbackClicks;
    host::EventKey key = host::NewEventKey();

    void SetUp() override {
        YardFixture::SetUp();
        marker = world.CreateObject("Ring", room->GetObject());
        marker->AddComponent<MovementClick>();
        marker->SetActive(false);  // a template, shown only as copies
        feedback = content->GetObject()->AddComponent<ClickFeedback>();
        feedback->targetTemplate = host::Weak<host::Object>(marker);
        auto describe = [](const AreaClickEventData& d) { return At(d.position) + (d.mesh ? " on a support" : ""); };
        MovementArea::AnyAreaClick().Add(key, [=, this](const AreaClickEventData& d) { areaClicks.push_back(describe(d)); });
        ClickFeedback::AnyFeedbackClick().Add(key, [=, this](const AreaClickEventData& d) {
            feedbackClicks.push_back(describe(d));
        });
        Enter("Yard");
    }
    void TearDown() override {
        MovementArea::AnyAreaClick().Remove(key);
        ClickFeedback::AnyFeedbackClick().Remove(key);
        YardFixture::TearDown();
    }
    // The markers shown, where they are.
    std::string Markers() const {
        std::string out;
        for (const MovementClick* shown : world.FindAll<MovementClick>())
            out += (out.empty() ? "" : " ") + At(shown->GetObject()->Position());
        return out.empty() ? "none" : out;
    }
    host::PointerEventData TapAt(host::Vec3 point) const {
        host::PointerEventData tap;
        tap.position = content->MainCamera()->WorldToScreenPoint(point).xy();
        return tap;
    }
};

TEST_F(Taps, EveryTapMovesTheOneMarkerAndResetsTheIdleTime) {
    Frames(4);
    feedback->SpawnFeedback({1, 2, 0});
    EXPECT_EQ(content->currentIdleTime(), 0);
    EXPECT_EQ(Markers(), "1,2");
    for (float x : {3.f, -4.f, 5.f}) feedback->SpawnFeedback({x, 1, 0});  // within one frame
    EXPECT_EQ(Markers(), "5,1");
    feedback->SpawnFeedback({4, 1, 0});
    Frames();
    EXPECT_EQ(Markers(), "4,1");
    world.FindAll<MovementClick>().front()->DestroyMe();  // its animation ended
    Frames();
    EXPECT_EQ(Markers(), "none");
    feedback->SpawnFeedback({2, 2, 0});
    EXPECT_EQ(Markers(), "2,2");
    EXPECT_EQ(world.FindAll<MovementClick>().front()->GetObject()->Position().z, -1);
    EXPECT_FALSE(marker->ActiveSelf());
}

TEST_F(Taps, ATapOnAFeedbackSurfaceShowsTheMarkerWalksThePlayerAndRaisesItsEvent) {
    auto tap = TapAt({3, 0.5f, 0});
    feedback->OnPointerClick(tap);
    EXPECT_EQ(Markers(), "3,0.5");
    EXPECT_TRUE(mia->IsWalking());
    EXPECT_EQ(At(mia->currentMoveTargetPosition()), "3,0.5");
    EXPECT_EQ(feedbackClicks, std::vector<std::string>{"3,0.5"});
    EXPECT_TRUE(areaClicks.empty());
}

TEST_F(Taps, WhileTheGateIsHeldAFeedbackSurfaceDoesNothingAndATriggerSurfaceShowsNoMarker) {
    auto* trigger = line->GetObject()->AddComponent<TriggerNavigationAreaClick>();
    Content::InteractionLock().Block();
    auto tap = TapAt({3, 0.5f, 0});
    feedback->OnPointerClick(tap);
    trigger->OnPointerClick(tap);
    EXPECT_EQ(Markers(), "none");
    EXPECT_FALSE(mia->IsWalking());
    EXPECT_TRUE(feedbackClicks.empty());
    EXPECT_EQ(areaClicks, std::vector<std::string>{"3,0.5 on a support"});
    Content::InteractionLock().Free();
}

TEST_F(Taps, ATriggerSurfaceForwardsTheTapMovedByItsOffsetToTheFollowingWalker) {
    mia->FollowClick = true;
    auto* trigger = line->GetObject()->AddComponent<TriggerNavigationAreaClick>();
    trigger->offset = {0, -0.5f, 0};
    auto tap = TapAt({3, 0.5f, 0});
    trigger->OnPointerClick(tap);
    EXPECT_EQ(Markers(), "3,0.5");
    EXPECT_EQ(areaClicks, std::vector<std::string>{"3,0 on a support"});
    EXPECT_EQ(At(mia->currentMoveTargetPosition()), "3,0");
    EXPECT_TRUE(mia->IsWalking());
}

TEST_F(Taps, ATriggerSurfaceWithoutASupportRaisesItsClickWithoutOne) {
    auto* trigger = world.CreateObject("Bush", room->GetObject())->AddComponent<TriggerNavigationAreaClick>();
    auto tap = TapAt({-2, 1, 0});
    trigger->OnPointerClick(tap);
    EXPECT_EQ(areaClicks, std::vector<std::string>{"-2,1"});
}

}  // namespace
}  // namespace worldtest
