// The flight task: an entity flies onto a scene object along the curve from its start over (end x, start
// y) and a point controlPointOffset above the end, at fallSpeed along the straight line, and lands exactly
// on the end; started again it flies only the new flight; cancelled it stays where it is.
#include <gtest/gtest.h>

#include "YardFixture.h"
#include "world/MovementTasks.h"

namespace worldtest {
namespace {

using Scripting::MoveAlongBezier;

struct Flight : YardFixture {
    host::Object* ball = nullptr;
    std::shared_ptr<MoveAlongBezier> task;
    int reports = 0;

    void SetUp() override {
        YardFixture::SetUp();
        ball = Thing("Ball", {0, 0, 0});
        world.CreateObject("Basket", room->GetObject())->SetPosition({4, 0, 0});
        Enter("Yard");
        task = Scripting::Task::Create<MoveAlongBezier>();
        task->moved = "Ball";
        task->target = "Basket";
    }
    void Start() {
        task->Run(*content, [this](bool, Scripting::Task&) { ++reports; });
    }
    // The ball's positions, one a frame, until it stops moving (at most n frames).
    std::string Trace(int n) {
        std::string trace = At(ball->Position());
        for (int i = 0; i < n; ++i) {
            const host::Vec3 before = ball->Position();
            Frames();
            if (host::Vec3::Distance(before, ball->Position()) == 0) break;
            trace += ' ';
            trace += At(ball->Position());
        }
        return trace;
    }
};

TEST_F(Flight, TheBallFliesTheCurveInDistanceOverSpeedAndLandsExactlyOnTheTarget) {
    Start();  // 4 units at 4 a second: four frames of 0.25 s, the first one within the start
    EXPECT_EQ(Trace(10), "2.313,0.281 3.5,0.75 3.938,0.844 4,0");
    EXPECT_EQ(ball->Position().x, 4);
    Frames();
    EXPECT_EQ(reports, 1);
}

TEST_F(Flight, AWaitingFlightReportsAfterLandingAndOneThatDoesNotWaitAtOnce) {
    Start();
    EXPECT_EQ(reports, 0);
    Frames(6);
    EXPECT_EQ(reports, 1);
    ball->SetPosition({0, 0, 0});
    task->dontWait();
    Start();
    EXPECT_EQ(reports, 2);
}

TEST_F(Flight, StartedAgainOnlyTheNewFlightMoves) {
    Start();
    Frames(2);
    ball->SetPosition({0, 0, 0});
    task->target = "Mia";  // at the origin: nowhere to fly
    Start();
    Frames(4);
    EXPECT_EQ(At(ball->Position()), "0,0");
    EXPECT_EQ(reports, 2);  // once for each start
}

TEST_F(Flight, ACancelledFlightStaysWhereItIsAndReports) {
    Start();
    Frames();
    const std::string where = At(ball->Position());
    task->Cancel();
    Frames(4);
    EXPECT_EQ(At(ball->Position()), where);
    EXPECT_EQ(reports, 1);
}

TEST_F(Flight, AFlightWithoutItsThingOrTargetOrInSkipModeEndsAtOnce) {
    struct Case {
        const char* what;
        const char* moved;
        const char* target;
        bool skip;
        const char* endsAt;
    };
    const Case cases[] = {
        {"unknown thing", "Nothing", "Basket", false, "0,0"},
        {"unknown target", "Ball", "Nowhere", false, "0,0"},
        {"skip mode", "Ball", "Basket", true, "4,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ball->SetPosition({0, 0, 0});
        task->moved = c.moved;
        task->target = c.target;
        if (c.skip) Content::StartForceSkip();
        reports = 0;
        Start();
        EXPECT_EQ(At(ball->Position()), c.endsAt);
        Frames();
        EXPECT_EQ(reports, 1);
        if (c.skip) Content::EndForcSkip();
    }
}

}  // namespace
}  // namespace worldtest
