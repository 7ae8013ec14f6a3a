/*
 * Runs coroutines on a component and checks when each kind of wait lets them go on and what ends
 * them early. StartRoutine runs a body up to its first wait; after that, each Frame is a Step of
 * 0.1 s that resumes routines whose wait is over. The bodies write to the fixture's log, which
 * shows how far they got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/World.h"

namespace {

struct Host : host::Component {};

struct RoutineFixture : ::testing::Test {
    host::World world;
    // Members are initialised in the order declared, so the world must stand before the object and
    // the object before its component.
    host::Object* obj = world.CreateObject("Owner");
    Host* owner = obj->AddComponent<Host>();
    std::vector<std::string> log;
    void Frame() { world.Step(0.1f); }
};

using Routines = RoutineFixture;

host::Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await host::NextFrame{};
    log.push_back("frame");
    co_await host::Seconds(0.25f);
    log.push_back("seconds");
}

TEST_F(Routines, StartRunsSynchronouslyToFirstWait) {
    auto h = owner->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    Frame();
    EXPECT_EQ(log.back(), "frame");
    // The wait of 0.25 s begins during the first Frame. This one and the next bring it to 0.2 s,
    // and the one after to 0.3 s, which ends it.
    Frame();
    Frame();
    EXPECT_EQ(log.size(), 2u);  // 0.2 s of the 0.25 s
    Frame();
    EXPECT_EQ(log.back(), "seconds");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, StopsOnDeactivationAndDestroyButNotOnDisable) {
    auto h = owner->StartRoutine(Steps(log));
    owner->SetEnabled(false);
    Frame();
    EXPECT_EQ(log.back(), "frame");  // disabling does not stop it
    obj->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    obj->SetActive(true);
    auto h2 = owner->StartRoutine(Steps(log));
    obj->Destroy();
    Frame();
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_EQ(log.back(), "begin");
}

host::Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await host::NextFrame{};
    log.push_back("child done");
}

host::Routine Parent(std::vector<std::string>& log) {
    // The child runs at once as part of the parent's start, and when it ends the parent goes on
    // within the same frame.
    co_await Child(log);
    log.push_back("parent after child");
    co_await host::EndOfFrame{};
    log.push_back("end of frame");
}

TEST_F(Routines, NestedRoutineAndEndOfFrame) {
    owner->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent after child", "end of frame"}));
}

host::Routine WaitFor(host::RoutineHandle other, std::vector<std::string>& log) {
    co_await other;
    log.push_back("other ended");
}

host::Routine Forever() {
    for (;;) co_await host::NextFrame{};
}

TEST_F(Routines, StopByHandleAndAwaitAnotherRoutine) {
    auto loop = owner->StartRoutine(Forever());
    owner->StartRoutine(WaitFor(loop, log));
    Frame();
    EXPECT_TRUE(log.empty());
    owner->StopRoutine(loop);
    EXPECT_FALSE(loop.IsRunning());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"other ended"}));
}

TEST_F(Routines, UntilPredicateAndTimeScaleZeroHoldsScaledWaits) {
    bool flag = false;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda needs a
    // name that outlives the routine. Called as a temporary, it would leave the body with dangling
    // references.
    auto until = [&]() -> host::Routine {
        co_await host::Until([&] { return flag; });
        log.push_back("flag");
    };
    owner->StartRoutine(until());
    Frame();
    EXPECT_TRUE(log.empty());
    flag = true;
    Frame();
    EXPECT_EQ(log.back(), "flag");

    world.Time().timeScale = 0;
    auto scaled = owner->StartRoutine(Steps(log));
    auto unscaled = [&]() -> host::Routine {
        co_await host::UnscaledSeconds(0.15f);
        log.push_back("unscaled");
    };
    owner->StartRoutine(unscaled());
    // Five frames give 0.5 s of unscaled time, well past 0.15 s, while the scaled wait gains
    // nothing.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(scaled.IsRunning());
    EXPECT_EQ(log.back(), "unscaled");
}

TEST_F(Routines, RoutineThatStopsItselfEndsCleanly) {
    auto self = [&]() -> host::Routine {
        co_await host::NextFrame{};
        // The body is running at this point, and a coroutine may only be destroyed while
        // suspended, so its frame has to last until the next wait.
        owner->StopAllRoutines();
        log.push_back("after stop");  // runs to the next wait, then the frame goes
        co_await host::NextFrame{};
        log.push_back("never");
    };
    owner->StartRoutine(self());
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

}  // namespace
