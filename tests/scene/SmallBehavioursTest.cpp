// Gates held while enabled, pausing components, the player's area trigger and the shake detector.
#include "scene/SceneFixture.h"

#include "host/Log.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "scene/AreaTrigger.h"
#include "scene/CheckForShakeEvent.h"
#include "scene/LockBehaviours.h"

namespace scenetest {
namespace {

using Behaviours = SceneFixture;

// LockFlow is set before SetActive, so the choice of gates is in place when the component becomes
// enabled. With it on, one component closes the interaction gate and the flow gate together, and
// disabling it must open both.
TEST_F(Behaviours, ABlockHoldsItsGatesExactlyWhileEnabled) {
    host::Object* o = Hidden("Blocker");
    auto* block = o->AddComponent<BlockWhenEnabled>();
    block->LockFlow = true;
    o->SetActive(true);
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    block->SetEnabled(false);
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    o->Destroy();  // a second unblock frees nothing else
    // The content takes the gate after the blocker was disabled and destroyed but before the next
    // frame runs. If the destruction released the gate a second time, it would free this other
    // holder's block and the last check would fail.
    Content::InteractionLock().Block(*content);
    Frames();
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
}

// Two components overlap here: the game stays paused when the first is disabled, because the
// second still asks for it. The resume event belongs to the end of the whole pause, so it is
// counted once and not per component.
TEST_F(Behaviours, TheGamePausesWhileAnyPausingComponentIsEnabled) {
    int resumed = 0;
    Content::ResumeGame().Add(eventsKey, [&] { ++resumed; });
    auto* first = world.CreateObject("PausePanel")->AddComponent<PauseWhenEnabled>();
    auto* second = world.CreateObject("Menu")->AddComponent<PauseWhenEnabled>();
    EXPECT_TRUE(Content::gamePaused());
    first->SetEnabled(false);
    EXPECT_TRUE(Content::gamePaused());
    second->SetEnabled(false);
    EXPECT_FALSE(Content::gamePaused());
    EXPECT_EQ(resumed, 1);
    // The handler captures a local by reference, so it has to leave the event before the test
    // returns.
    Content::ResumeGame().Remove(eventsKey);
}

// Mia is the player by playerName alone; Pip is built the same way and serves as the
// counterexample. Both colliders are kept, so tests can hand them straight to the trigger's
// handlers without moving anything through physics.
struct AreaTriggers : SceneFixture {
    std::shared_ptr<EntityContent> mia, pip, pond;
    Entity* area = nullptr;
    host::BoxCollider2D* miaCollider = nullptr;
    host::BoxCollider2D* pipCollider = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        mia = Record("Mia"), pip = Record("Pip"), pond = Record("Pond");
        content->playerName = "Mia";
        area = EntityObject("Pond");
        // Collider and trigger are both on the object before it is activated, so the trigger finds
        // its collider when it starts.
        area->GetObject()->AddComponent<host::BoxCollider2D>();
        area->GetObject()->AddComponent<AreaTrigger>();
        area->GetObject()->SetActive(true);
        miaCollider = Walker("Mia");
        pipCollider = Walker("Pip");
        Frames();
        // Drops whatever the set-up raised, since the tests compare the whole event list.
        events.clear();
    }
    host::BoxCollider2D* Walker(const std::string& name) {
        Entity* e = EntityObject(name);
        auto* collider = e->GetObject()->AddComponent<host::BoxCollider2D>();
        e->GetObject()->SetActive(true);
        return collider;
    }
    AreaTrigger& Trigger() { return *area->GetObject()->GetComponent<AreaTrigger>(); }
};

// SetUp never marks the collider as a trigger itself.
TEST_F(AreaTriggers, TheAreaMakesItsColliderATrigger) { EXPECT_TRUE(area->GetObject()->GetComponent<host::BoxCollider2D>()->IsTrigger()); }

// Each case sends one enter and one exit. With both events asked for, Mia gives "enter Pond" and
// "exit Pond", reverseOnExit leaves only the first, and Pip gives neither. The log line depends on
// the player alone, so it is expected even where no event is.
TEST_F(AreaTriggers, OnlyThePlayerWalkingInOrOutRaisesWhatTheAreaAsksFor) {
    struct Case {
        bool onEnter, onExit, reverseOnExit;
        bool player;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {false, false, true, true, {}},                          // the defaults: only logged
        {true, true, true, true, {"enter Pond"}},                // reverseOnExit swallows the exit
        {true, true, false, true, {"enter Pond", "exit Pond"}},
        {false, true, false, true, {"exit Pond"}},
        {true, true, false, false, {}},                          // Pip is not the player
    };
    for (const Case& c : cases) {
        Trigger().triggerGameEventOnEnter = c.onEnter;
        Trigger().triggerGameEventOnExit = c.onExit;
        Trigger().reverseOnExit = c.reverseOnExit;
        host::Collider2D& who = c.player ? *miaCollider : *pipCollider;
        // A capture per case keeps a message logged for Mia from counting in Pip's case.
        host::LogCapture log;
        Trigger().OnTriggerEnter2D(who);
        Trigger().OnTriggerExit2D(who);
        EXPECT_EQ(events, c.want);
        EXPECT_EQ(log.Contains(host::LogLevel::Info, "triggering on Mia"), c.player);
        events.clear();
    }
}

// Three enters are sent and only the last may raise the event. The denied action is allowed again
// before the area is disabled, so each condition is shown to be enough on its own.
TEST_F(AreaTriggers, NothingCountsWhileTheAreaIsDisabledOrDeniesItsDefaultAction) {
    Trigger().triggerGameEventOnEnter = true;
    pond->IsDefaultActionAllowed(false);
    Trigger().OnTriggerEnter2D(*miaCollider);
    pond->IsDefaultActionAllowed(true);
    pond->IsEnabled(false);
    Trigger().OnTriggerEnter2D(*miaCollider);
    EXPECT_TRUE(events.empty());
    pond->IsEnabled(true);
    Trigger().OnTriggerEnter2D(*miaCollider);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Pond"}));
}

// The input state is global, so it is reset before the component takes its resting value and again
// afterwards, to keep a tilt or a held key out of other tests.
struct Shakes : SceneFixture {
    CheckForShakeEvent* shake = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        host::Input::Reset();
        shake = world.CreateObject("Tree")->AddComponent<CheckForShakeEvent>();
        Frames();  // the first frame takes the resting acceleration
    }
    void TearDown() override {
        host::Input::Reset();
        SceneFixture::TearDown();
    }
    // Frames of 0.25 s, each a jolt (away and back) or calm.
    void Play(const std::string& pattern) {
        // Each call begins at rest. A 'j' flips between the two readings, so every jolt is a
        // change from the frame before, while other characters keep the reading as it is.
        bool away = false;
        for (char c : pattern) {
            if (c == 'j') away = !away;
            host::Input::SetAcceleration(away ? host::Vec3{0.6f, 0, -1} : host::Vec3{0, 0, -1});
            if (c == 'k') host::Input::SetKey(host::Key::Space, true);
            Frames();
            // The key is released in a frame of its own, so a 'k' lasts two frames, or 0.5 s, and
            // the next 'k' is a fresh press.
            if (c == 'k') {
                host::Input::SetKey(host::Key::Space, false);
                Frames();
            }
        }
    }
};

TEST_F(Shakes, AnUnbrokenShakeLongerThanTheTimeNeededRaisesShakeOnce) {
    struct Case {
        std::string pattern;
        size_t shakes;
    };
    // The last row is 18 jolts, or 4.5 s: the count starts over after the ninth, and nine more
    // give the second shake. In the broken row the runs last 1.25 s and 1 s, and neither is
    // enough.
    const Case cases[] = {
        {"jjjjjjjj", 0},   // 2 s exactly: not more than needed
        {"jjjjjjjjj", 1},  // 2.25 s
        {"jjjjj.jjjj", 0}, // one calm frame starts the count anew
        {"jjjjjjjjjjjjjjjjjj", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        shake->currentShakeTime = 0;
        // Two frames are needed: after an odd number of jolts the first one moves the reading back
        // to rest, which is itself a jolt, and only the second is calm.
        Play("..");
        events.clear();
        Play(c.pattern);
        EXPECT_EQ(events, std::vector<std::string>(c.shakes, "shake something"));
    }
}

TEST_F(Shakes, TheDebugKeyShakesWithoutMovementButNotDuringTheCooldown) {
    shake->EventCooldownTime = 1;
    Play("k");
    EXPECT_EQ(events, (std::vector<std::string>{"shake something"}));
    Play("k");  // within the second of cooldown
    EXPECT_EQ(events.size(), 1u);
    // The first press came 0.5 s before the second. Four calm frames more put this one 2 s after
    // the first, beyond the 1 s cooldown.
    Play("....k");
    EXPECT_EQ(events.size(), 2u);
}

// The strokes must be long enough, turn often enough and do so quickly. Moves of 10 are too short,
// yet 12 and 12 the same way add up to a stroke of 24. In the slow row the turns come three frames
// apart, so four of them spread over more than two seconds.
TEST_F(Shakes, AQuickBackAndForthDragOnTheObjectShakesItAsTheDeviceWould) {
    auto* drag = shake->GetObject()->AddComponent<ShakeByDrag>();
    shake->EventCooldownTime = 2;
    struct Case {
        std::vector<float> moves;  // pointer x per frame of 0.25 s
        size_t shakes;
    } cases[] = {
        {{30, -30, 30, -30, 30}, 1},                  // four turns in a second
        {{30, -30, 30, -30}, 0},                      // three
        {{10, -10, 10, -10, 10}, 0},                  // strokes too short
        {{30, 0, 0, -30, 0, 0, 30, 0, 0, -30, 0, 0, 30}, 0},  // too slow
        {{12, 12, -30, 30, -30, 30}, 1},              // a stroke counts over several frames
        {{30, -30, 30, -30, 30, -30, 30, -30, 30}, 1},  // the second within the cooldown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves.size());
        // Ten frames are 2.5 s, against a cooldown of 2 s, so a shake in one case cannot silence
        // the next.
        Frames(10);  // past the cooldown
        events.clear();
        host::PointerEventData pointer;
        drag->OnBeginDrag(pointer);
        for (float dx : c.moves) {
            pointer.delta = {dx, 0};
            drag->OnDrag(pointer);
            Frames();
        }
        EXPECT_EQ(events, std::vector<std::string>(c.shakes, "shake something"));
    }
}

}  // namespace
}  // namespace scenetest
