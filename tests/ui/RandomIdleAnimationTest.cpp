// A character plays one of its idle animations after a fixed random wait, but only while it stands still,
// its animator rests in its default state and nothing it is told to avoid is set on that animator.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/Random.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "scene/SceneFixture.h"
#include "ui/RandomIdleAnimation.h"
#include "world/Movement.h"

namespace scenetest {
namespace {

constexpr const char* kFidget =
    R"({"parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Shy", "type": "Bool"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "loop": true}, {"name": "Hop", "length": 0.5}, {"name": "Wave", "length": 0.5},
                   {"name": "Reach", "length": 3}],
        "transitions": [{"from": "Hop", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                        {"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";

// A character with a body animator, a walker and an idle of one second, shown for a frame.
struct RandomIdle : SceneFixture {
    Entity* kid = nullptr;
    host::Animator* animator = nullptr;
    Movement* walker = nullptr;
    RandomIdleAnimation* idle = nullptr;
    std::string entered;  // the states the animator entered since shown, in order

    void Make(const std::string& name, const std::function<void(RandomIdleAnimation&)>& designed = {}) {
        Record(name);
        kid = EntityObject(name);
        host::Object* body = world.CreateObject("Body", kid->GetObject());
        animator = body->AddComponent<host::Animator>();
        animator->SetController(host::AnimatorController::FromJsonText(kFidget, "Animators/Fidget.json"));
        animator->stateEntered.Add(host::NewEventKey(), [this](host::Animator&, const host::AnimatorStateInfo& s, int) {
            entered += (entered.empty() ? "" : " ") + s.name;
        });
        walker = kid->GetObject()->AddComponent<Movement>();
        idle = kid->GetObject()->AddComponent<RandomIdleAnimation>();
        idle->IdleAnimations = {"Hop"};
        idle->AvoidWhenBools = {"Shy"};
        idle->minIdleTime = idle->maxIdleTime = 1;
        if (designed) designed(*idle);
        kid->GetObject()->SetActive(true);
        Frames();
        entered.clear();
    }
};

TEST_F(RandomIdle, AnIdlePlaysAfterItsWaitOnlyWhileTheCharacterStandsStillAndAvoidsNothing) {
    struct Case {
        const char* kid;
        const char* what;
        std::function<void(RandomIdle&)> meanwhile;
        const char* entered;  // over the two seconds after the first frame
    } cases[] = {
        {"Ada", "standing still: after each second", [](RandomIdle&) {}, "Hop Idle Hop Idle"},
        {"Ben", "walking", [](RandomIdle& f) { f.walker->MoveTo({40, 0, 0}, true, {}); }, ""},
        {"Cleo", "ready to run", [](RandomIdle& f) { f.walker->running(true); }, ""},
        {"Dan", "an avoided bool set", [](RandomIdle& f) { f.animator->SetBool("Shy", true); }, ""},
        {"Eve", "reaching for something", [](RandomIdle& f) { f.animator->Play("Reach"); }, "Reach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.kid);
        c.meanwhile(*this);
        Frames(8);
        EXPECT_EQ(entered, c.entered);
        kid->GetObject()->Destroy();
    }
}

TEST_F(RandomIdle, TheWaitIsDrawnOnceWithinItsRangeFromTheSeededSourceAndEveryListedIdleComesUp) {
    host::Random::Default().Seed(11);
    Make("Kid", [](RandomIdleAnimation& idle) {
        idle.minIdleTime = 0.5f;
        idle.maxIdleTime = 1.5f;
        idle.IdleAnimations = {"Hop", "Wave"};
    });
    const float timer = idle->timer;
    EXPECT_GE(timer, 0.5f);
    EXPECT_LE(timer, 1.5f);
    host::Random::Default().Seed(11);
    EXPECT_EQ(host::Random::Default().Range(0.5f, 1.5f), timer);  // a replay with that seed waits the same
    Frames(80);
    EXPECT_EQ(idle->timer, timer);
    EXPECT_NE(entered.find("Hop"), std::string::npos);
    EXPECT_NE(entered.find("Wave"), std::string::npos);
}

}  // namespace
}  // namespace scenetest
