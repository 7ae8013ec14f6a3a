/*
 * Tests the tables that link entity names, one-to-one and many-to-one, together with their change
 * events. A recorder turns the events into short strings, so a test can compare both what changed
 * and in which order. Links are broken before new ones are reported, and an event is raised once
 * the table already holds the new state. Tables can also be found by name in a static registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Connections.h"

using namespace OrbelSystem;

namespace {

// Records every change as "C:a>b" or "D:a>b" and checks the mirror maps stay consistent.
struct Recorder {
    std::vector<std::string> events;
    // Takes a new key per call, so one recorder can listen to several tables. The handler keeps
    // this, so the recorder must stay in place while the tables raise events.
    void Attach(Connections& table) {
        table.ChangeConnection.Add(host::NewEventKey(), [this](const ConnectionChangeEventData& d) {
            events.push_back(std::string(d.eventType == ConnectionChangeEventData::EventType::Connect ? "C:" : "D:") +
                             d.source + ">" + d.target);
        });
    }
};

// Equal sizes rule out leftover entries in the reverse map, and the loop rules out wrong pairs.
// Either check alone would miss the other fault.
void ExpectMirrored(const OneToOneConnections& table) {
    EXPECT_EQ(table.SourceToTarget().Size(), table.TargetToSource().Size());
    for (const auto& [source, target] : table.SourceToTarget()) EXPECT_EQ(table.SourceOf(target), source);
}

}  // namespace

using ConnectionsTest = CoreFixture;

// Repeating A>B raises nothing. Moving A to C first reports the loss of B, then the new link.
TEST_F(ConnectionsTest, OneToOneReconnectDisconnectsFirst) {
    OneToOneConnections table("snap");
    Recorder r;
    r.Attach(table);
    table.Connect("A", "B");
    table.Connect("A", "B");
    table.Connect("A", "C");
    EXPECT_EQ(r.events, (std::vector<std::string>{"C:A>B", "D:A>B", "C:A>C"}));
    EXPECT_EQ(table.SourceOf("B"), "");
    EXPECT_EQ(table["A"], "C");
    EXPECT_TRUE(table.Connected("A", "C"));
    ExpectMirrored(table);
}

TEST_F(ConnectionsTest, InvalidConnectsChangeNothing) {
    OneToOneConnections one("one");
    ManyToOneConnections many("many");
    Recorder r;
    r.Attach(one);
    r.Attach(many);
    for (Connections* t : {static_cast<Connections*>(&one), static_cast<Connections*>(&many)}) {
        t->Connect("A", "A");
        t->Connect("A", "");
        t->Connect("", "B");
        t->DisconnectSource("");
        t->DisconnectTarget("nobody");
        t->ForEach(nullptr);
        // Unknown names read back as "", so a plain comparison of the target with "" would wrongly
        // call this pair connected.
        EXPECT_FALSE(t->Connected("", ""));
    }
    EXPECT_TRUE(r.events.empty());
}

TEST_F(ConnectionsTest, OneToOneConnectOntoHeldTargetReleasesPreviousSource) {
    OneToOneConnections table("snap");
    Recorder r;
    r.Attach(table);
    table.Connect("Screw1", "Hole");
    table.Connect("Screw2", "Hole");
    EXPECT_EQ(r.events, (std::vector<std::string>{"C:Screw1>Hole", "D:Screw1>Hole", "C:Screw2>Hole"}));
    EXPECT_EQ(table.TargetOf("Screw1"), "");
    EXPECT_EQ(table.SourceOf("Hole"), "Screw2");
    ExpectMirrored(table);

    table.Connect("Screw1", "Other");
    // Before this call Screw1 holds Other and Screw2 holds Hole. Both links must go, leaving
    // Screw1>Hole as the single pair.
    table.Connect("Screw1", "Hole");  // both ends held elsewhere
    EXPECT_EQ(table.SourceOf("Other"), "");
    EXPECT_EQ(table.TargetOf("Screw2"), "");
    ExpectMirrored(table);
}

TEST_F(ConnectionsTest, ManyToOneKeepsSourceOrderAndDisconnectsTargetInOrder) {
    ManyToOneConnections table("power");
    Recorder r;
    r.Attach(table);
    table.Connect("A", "C");
    table.Connect("B", "C");
    ASSERT_NE(table.SourcesOf("C"), nullptr);
    EXPECT_EQ(*table.SourcesOf("C"), (std::vector<std::string>{"A", "B"}));
    // Drops the two connect events so that the next check sees the disconnects alone.
    r.events.clear();
    table.DisconnectTarget("C");
    EXPECT_EQ(r.events, (std::vector<std::string>{"D:A>C", "D:B>C"}));
    EXPECT_EQ(table.TargetOf("A"), "");
    EXPECT_EQ(table.TargetOf("B"), "");
    // Disconnecting the target removes its list, whereas taking away its last source below leaves
    // an empty one. Callers must handle both null and empty.
    EXPECT_EQ(table.SourcesOf("C"), nullptr);

    table.Connect("A", "C");
    table.DisconnectSource("A");
    ASSERT_NE(table.SourcesOf("C"), nullptr);  // emptied, not gone
    EXPECT_TRUE(table.SourcesOf("C")->empty());
}

TEST_F(ConnectionsTest, SubscribersSeeTablesAfterTheChange) {
    OneToOneConnections table("snap");
    std::string seen;
    table.ChangeConnection.Add(host::NewEventKey(), [&](const ConnectionChangeEventData& d) {
        // Noted before the echo: after a connect the target is already B, after a disconnect
        // already "". Were the event raised before the table changed, the echo would raise it
        // again without end.
        seen += d.connectionType + ":" + table.TargetOf(d.source) + ";";
        // The record setter echoing the change finds it made and changes nothing more.
        if (d.eventType == ConnectionChangeEventData::EventType::Connect) table.Connect(d.source, d.target);
        else table.DisconnectSource(d.source);
    });
    table.Connect("A", "B");
    table.DisconnectSource("A");
    EXPECT_EQ(seen, "snap:B;snap:;");
}

TEST_F(ConnectionsTest, ClearRaisesNothingAndRegistryFollowsNames) {
    ManyToOneConnections table("power");
    Recorder r;
    table.Connect("A", "B");
    // Attached after the connect, so an event recorded here could come only from ClearAll.
    r.Attach(table);
    Connections::ClearAll();
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(table.TargetOf("A"), "");
    // Clearing removes the links but leaves the table registered.
    EXPECT_EQ(Connections::ByName().Get("power"), &table);
    table.name("other");
    EXPECT_EQ(Connections::ByName().Get("power"), nullptr);

    int visited = 0;
    table.Connect("X", "Y");
    table.ForEach([&](const std::string& s, const std::string& t) { visited += s == "X" && t == "Y"; });
    EXPECT_EQ(visited, 1);
}

TEST_F(ConnectionsTest, GameTablesAreRegisteredUnderTheirNames) {
    // The fixture has just reset everything, so this also shows that the game's tables can be
    // found after a reset.
    EXPECT_EQ(Connections::ByName().Get("snappedTo"), &SnappedToTable());
    EXPECT_EQ(Connections::ByName().Get("poweredBy"), &PoweredByTable());
    EXPECT_EQ(SnappedToTable().name(), "snappedTo");
}
