#include <gtest/gtest.h>

#include <string>

#include "core/Semaphore.h"

using OrbelSystem::Semaphore;

namespace {

// Records lock and unlock events and callback runs as one trace.
struct GateFixture : ::testing::Test {
    Semaphore gate;
    std::string trace;
    host::Identity a, b, c, content;

    void SetUp() override {
        gate.OnLock.Add(host::NewEventKey(), [this] { trace += "L"; });
        gate.OnUnLock.Add(host::NewEventKey(), [this] { trace += "U"; });
    }
    Semaphore::Callback Mark(char name) {
        return [this, name] { trace += name; };
    }
};

}  // namespace

TEST_F(GateFixture, SameBlockerTwiceIsOneEntry) {
    gate.Block(a);
    gate.Block(a);
    EXPECT_EQ(gate.currentBlockSetSize(), 1);
    gate.Unblock(a);
    EXPECT_FALSE(gate.IsLocked());
    EXPECT_EQ(trace, "LU");
}

TEST_F(GateFixture, UnknownBlockerAndMissingCallbackAreIgnored) {
    gate.Block(a);
    gate.Unblock(b);
    gate.WhenUnlocked(nullptr);
    EXPECT_TRUE(gate.IsLocked());
    gate.StackedUnblock();
    EXPECT_EQ(gate.currentBlockSetSize(), 1);
    EXPECT_EQ(trace, "L");
}

TEST_F(GateFixture, WhenUnlockedRunsAtOnceOrInQueueOrder) {
    gate.WhenUnlocked(Mark('1'));
    EXPECT_EQ(trace, "1");
    gate.Block(a);
    gate.Block(b);
    gate.WhenUnlocked(Mark('2'));
    gate.WhenUnlocked(Mark('3'));
    gate.Unblock(a);
    EXPECT_EQ(trace, "1L");
    gate.Unblock(b);
    EXPECT_EQ(trace, "1L23U");
}

TEST_F(GateFixture, BatchRunsWholeWhenItsFirstCallbackRelocks) {
    gate.Block(a);
    gate.WhenUnlocked([this] {
        trace += '1';
        gate.Block(b);
        gate.WhenUnlocked(Mark('4'));  // queued: waits for the next opening
    });
    gate.WhenUnlocked(Mark('2'));
    gate.WhenUnlocked(Mark('3'));
    gate.Unblock(a);
    // The unlock event comes after the batch although the gate is locked again.
    EXPECT_EQ(trace, "L123U");
    EXPECT_TRUE(gate.IsLocked());

    // The lock was not re-announced; removing the re-locking blocker opens without an unlock event.
    gate.Unblock(b);
    EXPECT_EQ(trace, "L123U4");
    EXPECT_FALSE(gate.IsLocked());
}

TEST_F(GateFixture, BlockAfterRelockingOpeningAnnouncesAgain) {
    gate.Block(a);
    gate.WhenUnlocked([this] { gate.Block(b); });
    gate.Unblock(a);
    gate.Block(c);  // gate still locked by b, yet the lock is announced again
    gate.Unblock(b);
    gate.Unblock(c);
    EXPECT_EQ(trace, "LULU");
}

TEST_F(GateFixture, NestedOpeningInsideCallbackDoesNothing) {
    gate.Block(a);
    gate.WhenUnlocked([this] {
        trace += '1';
        gate.Block(b);
        gate.WhenUnlocked(Mark('3'));
        gate.Unblock(b);  // re-entrant check: the outer opening runs '3' as the next batch
        trace += '2';
    });
    gate.Unblock(a);
    EXPECT_EQ(trace, "L123U");
}

TEST_F(GateFixture, StackedBlocks) {
    gate.StackedBlock();
    gate.StackedBlock();
    EXPECT_EQ(gate.currentStackSize(), 2);
    gate.StackedUnblock();
    EXPECT_TRUE(gate.IsLocked());
    gate.StackedUnblock();
    EXPECT_FALSE(gate.IsLocked());
    gate.StackedUnblock();
    EXPECT_EQ(gate.currentStackSize(), 0);
    EXPECT_EQ(trace, "LU");

    gate.Block(a);
    gate.StackedBlock();
    gate.ClearStacked();
    EXPECT_TRUE(gate.IsLocked());
    EXPECT_EQ(gate.currentStackSize(), 0);
    gate.StackedBlock();
    gate.Unblock(a);
    gate.WhenUnlocked(Mark('x'));
    gate.ClearStacked();
    EXPECT_EQ(trace, "LULxU");
}

TEST_F(GateFixture, AnonymousBlockersAreNeverReused) {
    const host::InstanceId first = gate.Block();
    gate.Unblock(first);
    const host::InstanceId second = gate.Block();
    EXPECT_NE(first, second);
    gate.Unblock(first);  // a late unblock of the old blocker must not free the new one
    EXPECT_TRUE(gate.IsLocked());
}

TEST_F(GateFixture, SilentResetsRunNothingAndRaiseNothing) {
    gate.Block(a);
    gate.Block(b);
    gate.Block(c);
    gate.WhenUnlocked(Mark('q'));
    trace.clear();
    gate.ResetSilently({content.GetInstanceId()});
    EXPECT_EQ(gate.currentBlockSetSize(), 1);
    EXPECT_EQ(trace, "");
    gate.Unblock(content);
    EXPECT_EQ(trace, "qU");  // the announcement survived the reset

    gate.Block(a);
    gate.WhenUnlocked(Mark('z'));
    trace.clear();
    gate.FreeAndForgetPendingCallbacks();
    EXPECT_FALSE(gate.IsLocked());
    EXPECT_EQ(trace, "");
    gate.Free();  // the kept announcement is now closed with an unlock event, the dropped callback is gone
    EXPECT_EQ(trace, "U");

    gate.ResetSilently({});
    EXPECT_FALSE(gate.IsLocked());
}

TEST_F(GateFixture, FreeOpensAndRunsQueue) {
    gate.Block(a);
    gate.StackedBlock();
    gate.WhenUnlocked(Mark('1'));
    gate.Free();
    EXPECT_EQ(trace, "L1U");
    EXPECT_EQ(gate.currentStackSize(), 0);
}

TEST(Semaphore, MissingGateConvertsToFalse) {
    Semaphore gate;
    EXPECT_FALSE(Semaphore::ToBool(nullptr));
    EXPECT_FALSE(Semaphore::ToBool(&gate));
    gate.Block();
    EXPECT_TRUE(Semaphore::ToBool(&gate));
}
