// Which elements play, in which order, for small graphs: the continuation rules, entering children, exits,
// decisions, loops and failures.
#include "story/flow/FlowFixture.h"

#include <algorithm>

#include "host/Log.h"
#include "story/flow/FlowElement.h"

namespace flowtest {
namespace {

struct GraphCase {
    const char* name;
    std::vector<N> nodes;
    std::vector<std::string> wires;
    const char* play;
    std::vector<std::string> expected;
};

const host::Json kFalseDecision = host::Json{{"type", "GeneratedBinaryFlowDecision"}, {"ConditionID", "FFFFFFFF"}};

std::vector<GraphCase> Cases() {
    return {
        {"chain of siblings",
         {{"A", 1, 1, M("a")}, {"B", 1, 1, M("b")}, {"C", 1, 1, M("c")}},
         {"A.out0 -> B.in0", "B.out0 -> C.in0"},
         "A",
         {"a", "b", "c", "after"}},
        {"element without task or outputs runs the follow-up once", {{"A", 1, 0}}, {}, "A", {"after"}},
        {"entering children in wiring order",
         {{"P", 1, 1, nullptr, {{"C1", 1, 1, M("c1")}, {"C2", 1, 1, M("c2")}}}},
         {"P.in0 -> P/C1.in0", "P/C1.out0 -> P/C2.in0"},
         "P",
         {"c1", "c2", "after"}},
        {"two children entered together each end a branch",
         {{"P", 1, 1, nullptr, {{"C1", 1, 1, M("c1")}, {"C2", 1, 1, M("c2")}}}},
         {"P.in0 -> P/C1.in0", "P.in0 -> P/C2.in0"},
         "P",
         {"c1", "c2", "after", "after"}},
        {"leaving through the exit runs the follow-up, then plays the next sibling",
         {{"P", 1, 1, nullptr, {{"C", 1, 1, M("c")}}}, {"S", 1, 1, M("s")}},
         {"P.in0 -> P/C.in0", "P.out0 -> S.in0", "P/C.out0 -> P.out0"},
         "P",
         {"c", "after", "s"}},
        {"leaving through the exit with nothing behind queues the follow-up",
         {{"P", 1, 1, nullptr, {{"C", 1, 1, M("c")}}}},
         {"P.in0 -> P/C.in0", "P/C.out0 -> P.out0"},
         "P",
         {"c", "after"}},
        {"decision false follows output 1 only",
         {{"D", 1, 2, M("d"), {}, host::Json::array({kFalseDecision})}, {"X", 1, 1, M("x")}, {"Y", 1, 1, M("y")}},
         {"D.out0 -> X.in0", "D.out1 -> Y.in0"},
         "D",
         {"d", "y", "after"}},
        {"decision output wired to the parent's exit continues the parent at once",
         {{"P", 1, 1, nullptr, {{"D", 1, 2, nullptr, {}, host::Json::array({kFalseDecision})}}}, {"S", 1, 1, M("s")}},
         {"P.in0 -> P/D.in0", "P.out0 -> S.in0", "P/D.out1 -> P.out0"},
         "P",
         {"after", "s"}},
        {"decision index beyond the outputs ends the branch",
         {{"D", 1, 1, M("d"), {}, host::Json::array({kFalseDecision})}, {"X", 1, 1, M("x")}},
         {"D.out0 -> X.in0"},
         "D",
         {"d", "after"}},
        {"first output leading nowhere: the second is followed",
         {{"A", 1, 2, M("a")}, {"B", 1, 1, M("b")}},
         {"A.out1 -> B.in0"},
         "A",
         {"a", "b", "after"}},
        {"first output leading somewhere: the second is not followed",
         {{"A", 1, 2, M("a")}, {"B", 1, 1, M("b")}, {"C", 1, 1, M("c")}},
         {"A.out0 -> B.in0", "A.out1 -> C.in0"},
         "A",
         {"a", "b", "after"}},
        {"a loop back through a task-less element stops at the playing element",
         {{"A", 1, 1, M("a")}, {"B", 1, 1}},
         {"A.out0 -> B.in0", "B.out0 -> A.in0"},
         "A",
         {"a"}},
        {"a loop of task-less elements stops",
         {{"A", 1, 1}, {"B", 1, 1}},
         {"A.out0 -> B.in0", "B.out0 -> A.in0"},
         "A",
         {}},
        {"a failing task ends the branch without the follow-up",
         {{"A", 1, 1, M("a", 1, false)}, {"B", 1, 1, M("b")}},
         {"A.out0 -> B.in0"},
         "A",
         {"a", "a.fail"}},
        {"children first: an element with children ignores its decision",
         {{"P", 1, 2, nullptr, {{"C", 1, 1, M("c")}}, host::Json::array({kFalseDecision})}, {"Y", 1, 1, M("y")}},
         {"P.in0 -> P/C.in0", "P.out1 -> Y.in0"},
         "P",
         {"c", "after"}},
        {"a task-less element between two marks is passed through",
         {{"A", 1, 1, M("a")}, {"B", 1, 1}, {"C", 1, 1, M("c")}},
         {"A.out0 -> B.in0", "B.out0 -> C.in0"},
         "A",
         {"a", "c", "after"}},
    };
}

class PlayOrder : public FlowFixture, public ::testing::WithParamInterface<size_t> {};

TEST_P(PlayOrder, PlaysInOrder) {
    const GraphCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    ASSERT_NE(Load(c.nodes, c.wires), nullptr);
    FlowElement* start = E(c.play);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Play(After()));
    Frames(3);
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(Flow::Lock().IsLocked());
    EXPECT_EQ(Flow::PlayingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Graphs, PlayOrder, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return "case" + std::to_string(info.param); });

TEST_F(FlowFixture, InstantTaskContinuesBeforePlayReturns) {
    Load({{"A", 1, 1, M("a")}, {"B", 1, 1, M("b")}}, {"A.out0 -> B.in0"});
    EXPECT_TRUE(E("A")->Play({}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FlowFixture, AwaitedWaitingTaskHoldsTheGateAndRefusesASecondPlay) {
    Load({{"A", 1, 1, M("a", 2)}, {"B", 1, 1, M("b")}}, {"A.out0 -> B.in0"});
    ASSERT_TRUE(E("A")->Play(After()));
    EXPECT_TRUE(Flow::Lock().IsLocked());
    EXPECT_TRUE(E("A")->isPlaying());
    EXPECT_FALSE(E("A")->Play(After("second")));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.ok", "b", "after"}));
    EXPECT_FALSE(E("A")->isPlaying());
    EXPECT_FALSE(Flow::Lock().IsLocked());
}

TEST_F(FlowFixture, TaskNotAwaitedLeavesTheGateOpenAndStillContinuesAfterIt) {
    N a{"A", 1, 1, M("a", 2)};
    a.await = false;
    Load({a, {"B", 1, 1, M("b")}}, {"A.out0 -> B.in0"});
    ASSERT_TRUE(E("A")->Play({}));
    EXPECT_FALSE(Flow::Lock().IsLocked());
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.ok", "b"}));
}

TEST_F(FlowFixture, StepsQueuedBeforeTheGraphIsUnloadedDoNotRun) {
    Load({{"A", 1, 1}, {"B", 1, 1, M("b")}}, {"A.out0 -> B.in0"});
    const host::InstanceId outside = Flow::Lock().Block();
    E("A")->Play(After());
    Flow::UnLoad();
    Frames(1);
    Flow::Lock().Unblock(outside);
    Flow::Lock().Free();
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "b") == journal.end());
}

// A waiting line is only presented by the gate's unlock event: reached through a wire it is; played
// directly while its own task holds the gate it waits for another opening.
TEST_F(FlowFixture, WaitingLineOnAFollowerIsPresentedAtTheUnlockEvent) {
    Load({{"Start", 1, 1}, {"Line", 1, 1, host::Json{{"type", "AwaitUnlock"}, {"label", "line"}}}},
         {"Start.out0 -> Line.in0"});
    E("Start")->Play(After());
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"line", "line.shown", "after"}));
}

TEST_F(FlowFixture, WaitingLinePlayedDirectlyWaitsForTheNextOpening) {
    Load({{"Line", 1, 1, host::Json{{"type", "AwaitUnlock"}, {"label", "line"}}}}, {});
    E("Line")->Play(After());
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"line"}));
    EXPECT_TRUE(Flow::Lock().IsLocked());
    // Something else opening the gate (a room change dropping the token) presents it.
    Flow::Lock().Free();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"line", "line.shown", "after"}));
}

}  // namespace
}  // namespace flowtest
