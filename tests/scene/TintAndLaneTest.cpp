// Tinting under the pointer, and lanes of decorative clones.
#include "scene/SceneFixture.h"

#include "host/HostTypes.h"
#include "host/Log.h"
#include "host/input/PointerEventData.h"
#include "host/render/SpriteRenderer.h"
#include "scene/AnimatedLane.h"
#include "scene/TintOnPointerOver.h"

namespace scenetest {
namespace {

struct Tints : SceneFixture {
    host::SpriteRenderer* sprite = nullptr;
    TintOnPointerOver* tint = nullptr;
    host::PointerEventData pointer;

    void SetUp() override {
        SceneFixture::SetUp();
        host::Object* o = world.CreateObject("Flower");
        sprite = o->AddComponent<host::SpriteRenderer>();
        tint = o->AddComponent<TintOnPointerOver>();
        // With a straight curve the blend equals the share of the fade time passed, so the colours
        // can be worked out by hand.
        tint->FadeAnimation = host::Curve::Linear(0, 0, 1, 1);
    }
    void Step(float seconds) { world.Step(seconds); }
};

TEST_F(Tints, APointerRestingOnTheObjectTurnsItsOwnSpriteFullyRed) {
    tint->OnPointerEnter(pointer);
    Step(0.1f);
    // From white to red the green falls from 1 to 0, so it reads as 1 minus the blend. 0.5 after
    // 0.1 s makes the whole fade 0.2 s long.
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-4f);
    Step(0.1f);
    EXPECT_EQ(sprite->color, (host::Color{1, 0, 0, 1}));
    EXPECT_FALSE(tint->currentFadeRoutine.IsRunning());
}

TEST_F(Tints, LeavingOrReleasingHalfwayFadesBackFromTheBlendReached) {
    // Both ways out run on the same object; the first round ends at white, which is where the
    // second has to begin.
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "released" : "left");
        tint->OnPointerEnter(pointer);
        Step(0.1f);
        if (release) tint->OnPointerUp(pointer);
        else tint->OnPointerExit(pointer);
        EXPECT_NEAR(sprite->color.g, 0.5f, 1e-4f);  // the first step keeps the blend
        // The way back runs at the speed of the way in: 0.05 s takes the blend from 0.5 to 0.25
        // and green to 0.75. Half a fade is therefore undone in 0.1 s, without a jump to full red
        // first.
        Step(0.05f);
        EXPECT_NEAR(sprite->color.g, 0.75f, 1e-4f);
        Step(0.05f);
        EXPECT_EQ(sprite->color, host::Color::White());
    }
}

TEST_F(Tints, TheListedTargetsAreTintedInsteadOfTheObjectsOwnSprite) {
    auto* other = world.CreateObject("Petal")->AddComponent<host::SpriteRenderer>();
    tint->_targets = {other};
    tint->OnPointerEnter(pointer);
    // Longer than the 0.2 s fade, so the target has arrived at full red.
    Step(0.25f);
    EXPECT_EQ(other->color, (host::Color{1, 0, 0, 1}));
    EXPECT_EQ(sprite->color, host::Color::White());
}

struct Lanes : SceneFixture {
    AnimatedLane* lane = nullptr;
    host::Object* cloud = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        host::RegisterHostTypes();  // clones copy the sprites
    }
    // The lane is built on a hidden object and activated last, because it checks its parts and
    // takes up Prespawn when it starts. The template is a hidden child; its clones are switched on
    // as they spawn.
    AnimatedLane* MakeLane(bool prespawn) {
        host::Object* o = Hidden("Sky");
        cloud = Hidden("Cloud", o);
        cloud->AddComponent<host::SpriteRenderer>();
        lane = o->AddComponent<AnimatedLane>();
        lane->Direction = {2, 0, 0};
        lane->Templates = {cloud};
        lane->Prespawn = prespawn;
        lane->SetLayer = true;
        o->SetActive(true);
        return lane;
    }
    // Looks along x alone, which is enough as these lanes run that way. An empty lane gives 0.
    float Farthest() const {
        float far = 0;
        for (auto& c : lane->Spawned) far = std::max(far, c->LocalPosition().x);
        return far;
    }
};

TEST_F(Lanes, ClonesTravelAtDirectionTimesSpeedAndSpawnAfterEachSpacing) {
    MakeLane(false);
    Frames();  // start; the first frame spawns at once
    // Fatal on purpose, since the lines below index the first clone.
    ASSERT_EQ(lane->Spawned.size(), 1u);
    EXPECT_TRUE(lane->Spawned[0]->ActiveSelf());
    EXPECT_EQ(lane->Spawned[0]->GetComponent<host::SpriteRenderer>()->sortingOrder, 50);
    // The spacing is drawn anew for each clone, so it is read here, before the next spawn can
    // replace it.
    const float spacing = lane->NextDistance;
    EXPECT_GE(spacing, 10);
    EXPECT_LE(spacing, 20);
    Frames(4);  // one second
    EXPECT_NEAR(lane->Spawned[0]->LocalPosition().x, 2, 1e-4f);
    // Counts the four frames already run since the first spawn. The limit of 100 frames is 50
    // units of travel, far beyond the largest spacing of 20, so a lane that never spawns ends the
    // loop instead of hanging it.
    int frames = 4;
    while (lane->Spawned.size() == 1 && frames < 100) Frames(), ++frames;
    // Spawned in the frame that completed the spacing: half a unit per frame.
    EXPECT_GE(0.5f * frames + 1e-3f, spacing);
    // One frame earlier the way was still too short. A spacing of 13.2 is completed in frame 27,
    // at 13.5 units, while frame 26 had reached 13.0.
    EXPECT_LT(0.5f * (frames - 1), spacing);
}

TEST_F(Lanes, APrespawnedLaneStartsFilledAndDropsClonesBeyondItsReach) {
    MakeLane(true);
    Frames();
    EXPECT_GE(lane->Spawned.size(), 10u);  // 200 units at 10 to 20 apart
    EXPECT_LE(Farthest(), 200);
    // Gaps are at most 20 units, so the last clone lies within 20 of the end.
    EXPECT_GT(Farthest(), 180);
    // 40 frames of half a unit move the lane 20 units. The farthest clone, beyond 180 before,
    // would now be past 200 if it had not been dropped.
    for (int i = 0; i < 40; ++i) Frames();
    EXPECT_LE(Farthest(), 200);
}

TEST_F(Lanes, APausedLaneNeitherMovesNorSpawns) {
    MakeLane(false);
    Frames();
    Content::gamePaused(true);
    host::Vec3 at = lane->Spawned[0]->Position();
    // Running, the lane would cover 50 units in this time and spawn at least twice more.
    for (int i = 0; i < 100; ++i) Frames();
    EXPECT_EQ(lane->Spawned.size(), 1u);
    EXPECT_EQ(lane->Spawned[0]->Position(), at);
    // The pause is static state and would reach the tests that follow.
    Content::gamePaused(false);
}

TEST_F(Lanes, ALaneWithoutItsPartsIsRefusedInsteadOfSpinningOrPickingFromNothing) {
    // Each case pairs a text the warning must contain with a function that takes one part away
    // from a lane that is otherwise complete, so the warning can be put down to that part.
    struct Case {
        const char* fault;
        void (*spoil)(AnimatedLane&);
    };
    const Case cases[] = {
        {"has no templates", [](AnimatedLane& l) { l.Templates.clear(); }},
        {"needs a positive Speed", [](AnimatedLane& l) { l.Speed = 0; }},
        {"needs a Direction", [](AnimatedLane& l) { l.Direction = {}; }},
        {"needs a positive spacing", [](AnimatedLane& l) { l.MinDistance = l.MaxDistance = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        host::Object* o = Hidden("Road");
        host::Object* car = Hidden("Car", o);
        auto* road = o->AddComponent<AnimatedLane>();
        road->Direction = {1, 0, 0};
        road->Templates = {car};
        c.spoil(*road);
        // Capturing has to begin before the activation, which is what makes the lane check itself.
        host::LogCapture log;
        o->SetActive(true);
        Frames(3);
        EXPECT_TRUE(log.Contains(host::LogLevel::Warning, c.fault));
        EXPECT_TRUE(road->Spawned.empty());
        EXPECT_FALSE(road->IsRunning());
        // Removes the refused lane, so the next round's log and frames belong to its own lane.
        o->Destroy();
    }
}

}  // namespace
}  // namespace scenetest
