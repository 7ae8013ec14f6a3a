#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "core/content/Content.h"
#include "story/GateTasks.h"
#include "story/TaskFactories.h"
#include "story/TaskOperators.h"

namespace storytest {

using OrbelSystem::Content;
using Composition = TaskFixture;

TEST_F(Composition, TaskThatDoesNotWaitReportsBeforeRunReturns) {
    auto t = P("a");
    t->Run(*host, Reporter(t));
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(Composition, EmptyCompositesAndInstantChildrenReportWithinTheStart) {
    auto s = Sequence::Start();
    s->Run(*host, Reporter(s));
    auto p = Parallel::Start();
    p->Run(*host, Reporter(p));
    auto three = P("a") - P("b") - P("c");
    three->Run(*host, Reporter(three));
    EXPECT_EQ(reports, (std::vector<std::string>{"ok", "ok", "ok"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Composition, OperatorsBuildAndFlatten) {
    auto a = P("a"), b = P("b"), c = P("c");
    auto chain = a - b - c;
    ASSERT_EQ(chain->tasks.size(), 3u);
    for (auto& child : chain->tasks) EXPECT_EQ(child->parent(), chain.get());
    auto nested = a - (b - c);
    ASSERT_EQ(nested->tasks.size(), 2u);
    EXPECT_EQ(&c->root(), nested.get());  // c is in a sequence that sits in `nested`
    EXPECT_EQ((Sequence::Start() - a)->tasks.size(), 1u);
    EXPECT_EQ((-a)->tasks.size(), 1u);
    auto par = a + b + c;
    EXPECT_EQ(par->tasks.size(), 3u);
    auto merged = (a + b) + (b + c);
    EXPECT_EQ(merged->tasks.size(), 4u);
    auto seqs = (a - b) - (b - c);
    EXPECT_EQ(seqs->tasks.size(), 4u);
    // A parent that is gone reads as none: the child becomes its own root.
    auto lone = P("lone");
    { auto s = -lone; }
    EXPECT_EQ(lone->parent(), nullptr);
    EXPECT_EQ(&lone->root(), lone.get());
}

// Appending a sequence that holds s to s itself lists s under s: the root of s's children must still be
// found (a block inside would otherwise never get its blocker).
TEST_F(Composition, RootEndsAtACompositeListedUnderItself) {
    auto block = Block::Flow();
    auto s = Sequence::Do({block});
    auto outer = -s;
    s - outer;
    ASSERT_EQ(s->parent(), s.get());
    EXPECT_EQ(&s->root(), s.get());
    EXPECT_EQ(&block->root(), s.get());
    s->tasks.clear();  // the ring would keep s alive
}

TEST_F(Composition, SequenceStopsAtTheFirstFailure) {
    auto s = P("a", 1) - P("b", 2, false) - P("c");
    s->Run(*host, Reporter(s));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.ok", "b", "b.fail"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"fail"}));
}

TEST_F(Composition, SequenceWithoutDoneRunsEveryChild) {
    auto s = P("a", 1, false) - P("b");
    s->Run(*host, nullptr);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.fail", "b"}));
}

TEST_F(Composition, ParallelFailsAsSoonAsOneChildFailsAndStopsTheOthers) {
    auto p = Seconds::Wait(1) + P("bad", 2, false);
    p->Run(*host, Reporter(p));
    EXPECT_TRUE(reports.empty());
    Frames(1);  // the failing child reports in this frame; the parallel sees it at its next check
    Frames(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"fail"}));
    Frames(10);  // the stopped wait never reports anything
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(world.GetScheduler().WaitingCount(), 0u);
}

TEST_F(Composition, ParallelSucceedsWhenAllChildrenHaveReported) {
    auto p = P("a", 1) + P("b", 3) + P("c");
    p->Run(*host, Reporter(p));
    Frames(1);
    EXPECT_TRUE(reports.empty());
    Frames(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "a.ok", "b.ok"}));
}

TEST_F(Composition, CancelReachesTheRunningChildren) {
    auto s = P("a", 5) - P("b");
    s->Run(*host, Reporter(s));
    s->Cancel();
    auto p = P("x", 5) + P("y", 5);
    p->Run(*host, Reporter(p));
    p->Cancel();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.cancel", "x", "y", "x.cancel", "y.cancel"}));
    Frames(1);  // with nothing left to wait for, the cancelled parallel reports at its next check
    EXPECT_EQ(reports, (std::vector<std::string>{"ok"}));
}

TEST_F(Composition, BlockAndUnblockPairWithinOneTree) {
    auto& interaction = Content::InteractionLock();
    auto& flow = Content::FlowLock();
    auto tree = Block::All() - P("work") - UnBlock::All();
    EXPECT_EQ(&tree->tasks[0]->root(), &tree->tasks[2]->root());
    tree->Run(*host, nullptr);
    EXPECT_FALSE(interaction.IsLocked());
    EXPECT_FALSE(flow.IsLocked());

    auto first = Block::All() - P("one");
    auto second = -UnBlock::All();
    first->Run(*host, nullptr);
    second->Run(*host, nullptr);
    EXPECT_TRUE(interaction.IsLocked());
    EXPECT_TRUE(flow.IsLocked());

    auto flowOnly = -UnBlock::Flow();
    Block::Flow()->Run(*host, nullptr);  // its own root
    EXPECT_EQ(flow.currentBlockSetSize(), 2);
    flowOnly->Run(*host, nullptr);
    EXPECT_EQ(flow.currentBlockSetSize(), 2);
}

TEST_F(Composition, DescriptionsAndTiming) {
    EXPECT_EQ(Seconds::Wait(2)->ToString(), "[Task: wait: 2 s.]");
    EXPECT_EQ(Seconds::Wait(0.5)->description(), "wait: 0.5 s.");
    EXPECT_EQ(Block::Interaction()->description(), "Block Interaction");
    EXPECT_EQ(UnBlock::All()->description(), "Unblock All");
    EXPECT_EQ(P("a")->ToString(), "[Task: example]");
    EXPECT_EQ((P("a") - Seconds::Wait(1))->timingType(), TaskDurationType::Fixed);
    EXPECT_EQ((P("a") - P("b"))->timingType(), TaskDurationType::Instant);
}

}  // namespace storytest
