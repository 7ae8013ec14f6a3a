/*
 * Checks how a walkable polygon is baked into a navigation graph and how that graph is stored as
 * JSON. A polygon is a list of paths, the outline first and its holes after it. NavMeshBaker
 * checks it and gives concave nodes, blockers and connections, or logs one fault and gives
 * nothing; WalkableArea keeps the result and answers path requests from it. The tests compare
 * small rooms with hand-worked coordinates, and larger graphs through their JSON form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeneratedRooms.h"
#include "PathChecks.h"
#include "Rooms.h"
#include "host/Log.h"
#include "world/BakedNavMeshJson.h"
#include "world/NavMeshBaker.h"
#include "world/OutlineCheck.h"
#include "world/WalkableArea.h"

namespace OrbelSystem {
namespace {

using host::Vec2;
using host::Vec3;

// Compares the points in order, the starting point included. A size mismatch leaves this helper
// before an index can run past the end, but the calling test goes on. The tolerance covers float
// rounding in the 0.1 offsets.
void ExpectPath(const PolygonPath& actual, const PolygonPath& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
    }
}

TEST(BakeTest, SquareWithHoleGivesNodesBlockersAndEdges) {
    auto baked = NavMeshBaker::BakeNavMesh(testrooms::SquareWithHole(), {}, {}, "Room/Floor");
    ASSERT_TRUE(baked);
    ExpectPath(baked->concaveNodes, {{4, 4}, {4, 6}, {6, 6}, {6, 4}});  // a convex outline adds none

    ASSERT_EQ(baked->blockers.size(), 2u);
    EXPECT_EQ(baked->blockers[0].name, "NavMeshInverse");
    ASSERT_EQ(baked->blockers[0].paths.size(), 2u);
    // The first path is a frame 1 outside the bounds of the 10 by 10 room; the second is the
    // outline pushed out by 0.1. The hole's blocker is drawn in by the same 0.1, from 4 to 4.1 and
    // from 6 to 5.9, so blockers stand clear of the walkable edge on both sides.
    ExpectPath(baked->blockers[0].paths[0], {{-1, 11}, {11, 11}, {11, -1}, {-1, -1}});
    ExpectPath(baked->blockers[0].paths[1], {{-0.1f, -0.1f}, {-0.1f, 10.1f}, {10.1f, 10.1f}, {10.1f, -0.1f}});
    EXPECT_EQ(baked->blockers[1].name, "Carve_1");
    ExpectPath(baked->blockers[1].paths[0], {{4.1f, 4.1f}, {4.1f, 5.9f}, {5.9f, 5.9f}, {5.9f, 4.1f}});

    // Hole corners see their neighbours along the edges, not across the hole.
    const auto& points = baked->computedConnections;
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(points[i].fixedNeighbours.size(), 2u) << i;
        for (const MovementAreaConnection& c : points[i].fixedNeighbours) {
            // Corners run around the hole, so two steps on is the opposite one: from (4, 4) that
            // is (6, 6), and the line between them crosses the hole. The cost of 2 is the length
            // of a hole side.
            EXPECT_NE(static_cast<size_t>(c.connected), (i + 2) % 4);
            EXPECT_FLOAT_EQ(c.cost, 2);
        }
    }
}

TEST(BakeTest, OutlineDirectionAndCollinearCornersDoNotMatter) {
    auto clockwise = NavMeshBaker::BakeNavMesh(testrooms::Comb(), {}, {}, "Comb");
    ASSERT_TRUE(clockwise);
    ExpectPath(clockwise->concaveNodes, {{3, 3}, {4, 3}, {7, 3}, {8, 3}});

    std::vector<PolygonPath> reversed = testrooms::Comb();
    // Path 0 is the outline. Reversing it must give the same corners and the same offset, in
    // reverse order.
    NavMeshBaker::InvertVertexOrder(reversed, 0);
    auto ccw = NavMeshBaker::BakeNavMesh(reversed, {}, {}, "Comb");
    ASSERT_TRUE(ccw);
    ExpectPath(ccw->concaveNodes, {{8, 3}, {7, 3}, {4, 3}, {3, 3}});
    ExpectPath(ccw->blockers[0].paths[1], {clockwise->blockers[0].paths[1].rbegin(), clockwise->blockers[0].paths[1].rend()});

    // A corner on a straight edge has no bisector: it is left out of the offset instead of becoming NaN.
    auto withMidpoint = NavMeshBaker::BakeNavMesh({{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 0}}}, {}, {}, "Mid");
    ASSERT_TRUE(withMidpoint);
    // The midpoint (5, 0) adds no point, so the offset has the four corners alone.
    ExpectPath(withMidpoint->blockers[0].paths[1], {{-0.1f, -0.1f}, {-0.1f, 10.1f}, {10.1f, 10.1f}, {10.1f, -0.1f}});
}

TEST(BakeTest, TeleportEndsLinkToCornersAndEachOtherOnly) {
    // The ends follow the four wall corners in this order: the first teleport gets nodes 4 and 5,
    // the second 6 and 7.
    std::vector<TeleportEnds> teleports{{{3, 5, 0.5f}, {7, 5, 0.5f}}, {{1, 1, 0}, {9, 1, 0}}};
    auto baked = NavMeshBaker::BakeNavMesh(testrooms::Walled(), teleports, {}, "Walled");
    ASSERT_TRUE(baked);
    const auto& points = baked->computedConnections;
    ASSERT_EQ(points.size(), 8u);  // four wall corners, then A, B of each teleport
    EXPECT_EQ(points[4].coordinates, (Vec3{3, 5, 0.5f}));
    EXPECT_TRUE(points[4].partOfTeleport && points[7].partOfTeleport && !points[3].partOfTeleport);
    // The partner end comes first in the list and costs nothing, since a teleport covers no
    // walking distance.
    EXPECT_EQ(points[4].fixedNeighbours[0].connected, 5);
    EXPECT_EQ(points[4].fixedNeighbours[0].cost, 0);
    EXPECT_EQ(points[5].fixedNeighbours[0].connected, 4);
    for (int end = 4; end < 8; ++end)
        for (const MovementAreaConnection& c : points[end].fixedNeighbours)
            if (c.connected >= 4) {
                // Flipping the lowest bit pairs 4 with 5 and 6 with 7, so a link to a node from 4
                // upwards must lead to the end's own partner.
                EXPECT_EQ(c.connected, end ^ 1) << "teleports are never joined to each other";
            }

    // Every connection has its twin of the same cost.
    for (size_t i = 0; i < points.size(); ++i)
        for (const MovementAreaConnection& c : points[i].fixedNeighbours) {
            // Exactly one twin rules out both a missing way back and a doubled one. The costs are
            // compared exactly, so both directions must hold the same value.
            int twins = 0;
            for (const MovementAreaConnection& back : points[c.connected].fixedNeighbours)
                twins += back.connected == static_cast<int>(i) && back.cost == c.cost;
            EXPECT_EQ(twins, 1);
        }
}

TEST(BakeTest, UnusablePolygonsAreReportedWithTheAreaName) {
    struct Case { std::vector<PolygonPath> paths; const char* fault; };
    const PolygonPath square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // Touching counts as a fault: a hole with its corner (0, 2) on the outline's edge is not
    // inside, and holes that share the single point (4, 4) overlap, as do holes one within the
    // other. Repeated points count once, so (0, 0), (1, 1), (1, 1), (0, 0) is left with two. An
    // outline whose points lie on one line is reported as intersecting itself. Hole numbers are
    // path indices, the outline being path 0.
    const Case cases[] = {
        {{}, "the outline has fewer than three points"},
        {{{{0, 0}, {1, 1}}}, "the outline has fewer than three points"},
        {{{{0, 0}, {1, 1}, {1, 1}, {0, 0}}}, "the outline has fewer than three points"},
        {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, "the outline intersects itself"},
        {{{{0, 0}, {5, 0}, {10, 0}}}, "the outline intersects itself"},
        {{square, {{1, 1}, {2, 2}}}, "hole 1 has fewer than three points"},
        {{square, {{1, 1}, {3, 3}, {3, 1}, {1, 3}}}, "hole 1 intersects itself"},
        {{square, {{20, 20}, {20, 21}, {21, 21}}}, "hole 1 is not inside the outline"},
        {{square, {{8, 8}, {8, 12}, {12, 12}, {12, 8}}}, "hole 1 is not inside the outline"},
        {{square, {{0, 2}, {1, 3}, {1, 2}}}, "hole 1 is not inside the outline"},
        {{square, {{1, 1}, {1, 4}, {4, 4}, {4, 1}}, {{3, 3}, {3, 6}, {6, 6}, {6, 3}}}, "holes 1 and 2 overlap"},
        {{square, {{1, 1}, {1, 8}, {8, 8}, {8, 1}}, {{3, 3}, {3, 4}, {4, 4}}}, "holes 1 and 2 overlap"},
        {{square, {{1, 1}, {1, 4}, {4, 4}}, {{4, 4}, {4, 6}, {6, 6}}}, "holes 1 and 2 overlap"},
    };
    for (const Case& c : cases) {
        host::LogCapture log;
        EXPECT_FALSE(NavMeshBaker::BakeNavMesh(c.paths, {}, {}, "Rooms/Garden/Floor"));
        EXPECT_TRUE(log.Contains(host::LogLevel::Error,
                                 std::string("Cannot bake the walkable area Rooms/Garden/Floor: ") + c.fault + "."))
            << c.fault;
    }
    // The same check finds nothing in the sound rooms, so it does not simply reject what it is
    // given.
    EXPECT_EQ(FindOutlineFault(testrooms::SquareWithHole()), std::nullopt);
    EXPECT_EQ(FindOutlineFault(testrooms::Comb()), std::nullopt);
}

TEST(BakeTest, FailedBakeKeepsThePreviousGraph) {
    WalkableArea area;
    area.SetPolygon(testrooms::SquareWithHole());
    ASSERT_TRUE(area.BakeNavMesh({}, "Floor"));
    // Taken as JSON so that nodes, blockers and connections are compared in one step.
    nlohmann::json before = BakedNavMeshToJson(area.Baked());
    host::LogCapture log;
    // This outline crosses itself. The new polygon is set, but a bake that fails must leave the
    // stored graph as it was, not emptied or half filled.
    area.SetPolygon({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}});
    EXPECT_FALSE(area.BakeNavMesh({}, "Floor"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(BakedNavMeshToJson(area.Baked()), before);
}

TEST(BakeTest, BakingAgainGivesWhatAFirstBakeGives) {
    // A bake again fills the lists of the one before: a larger room before a smaller one leaves places to
    // drop, a smaller one before a larger leaves too few, and teleport ends come and go.
    const int orders[][2] = {{2, 0}, {0, 1}, {3, 1}};
    // The pairs are indices into kGeneratedRooms.
    for (auto [before, after] : orders) {
        const testrooms::RoomShape& first = testrooms::kGeneratedRooms[before];
        const testrooms::RoomShape& second = testrooms::kGeneratedRooms[after];
        SCOPED_TRACE(std::string(first.name) + " then " + second.name);
        // One area is baked for both rooms in turn, the other for the second room alone; anything
        // left over from the first room shows up as a difference between them.
        WalkableArea again, fresh;
        again.SetPolygon(testrooms::GeneratedPolygon(first));
        ASSERT_TRUE(again.BakeNavMesh(testrooms::GeneratedTeleports(first), first.name));
        again.SetPolygon(testrooms::GeneratedPolygon(second));
        fresh.SetPolygon(testrooms::GeneratedPolygon(second));
        ASSERT_TRUE(again.BakeNavMesh(testrooms::GeneratedTeleports(second), second.name));
        ASSERT_TRUE(fresh.BakeNavMesh(testrooms::GeneratedTeleports(second), second.name));
        EXPECT_EQ(BakedNavMeshToJson(again.Baked()), BakedNavMeshToJson(fresh.Baked()));
        // The blockers and nodes that requests see are the second room's alone.
        float w = testrooms::GeneratedWidth(second);
        // The last target lies 5 beyond the room's width, so requests that end off the floor are
        // compared too.
        for (Vec2 to : {Vec2{w - 1, 1}, Vec2{w - 1, 19}, Vec2{w / 2, 10}, Vec2{w + 5, 10}})
            EXPECT_EQ(testpaths::Positions(again.Path({1, 1}, to)), testpaths::Positions(fresh.Path({1, 1}, to)))
                << to.x << "," << to.y;
    }
}

TEST(BakedNavMeshJsonTest, RoundTrip) {
    std::vector<TeleportEnds> teleports{{{3, 5, 0.5f}, {7, 5, 0.5f}}};
    auto baked = NavMeshBaker::BakeNavMesh(testrooms::Walled(), teleports, {}, "Walled");
    ASSERT_TRUE(baked);
    nlohmann::json stored = BakedNavMeshToJson(*baked);
    // Goes through the written text and not just the JSON object, so numbers that lost digits in
    // writing would be noticed.
    auto back = BakedNavMeshFromJson(nlohmann::json::parse(stored.dump()), "Walled");
    ASSERT_TRUE(back);
    EXPECT_EQ(BakedNavMeshToJson(*back), stored);
    // Node 4 is the first teleport end, after the four wall corners.
    EXPECT_EQ(back->computedConnections[4].partOfTeleport, true);
}

TEST(BakedNavMeshJsonTest, BadDataIsReportedNotTrusted) {
    // Parsed anew at each call, so what one case spoils does not carry over to the next.
    auto valid = [] {
        return nlohmann::json::parse(R"({"concaveNodes":[[1,2]],"blockers":[{"name":"Carve_1","paths":[[[0,0],[1,0],[0,1]]]}],
            "computedConnections":[{"coordinates":[1,2,0],"partOfTeleport":false,"fixedNeighbours":[{"connected":1,"cost":2}]},
                                   {"coordinates":[3,2,0],"partOfTeleport":false,"fixedNeighbours":[{"connected":0,"cost":2}]}]})");
    };
    // The unspoiled data must be readable, or the cases below could fail for a reason other than
    // their own.
    ASSERT_TRUE(BakedNavMeshFromJson(valid(), "x"));

    struct Case { void (*spoil)(nlohmann::json&); const char* fault; };
    // Each entry breaks one thing in the valid data. Node 7 is out of range because the data holds
    // nodes 0 and 1; followed, it would index past the end of the list. Node coordinates need
    // three numbers, so {1, 2} is refused there, while a point in concaveNodes takes two.
    const Case cases[] = {
        {[](nlohmann::json& j) { j = nlohmann::json::array(); }, "the data is not an object"},
        {[](nlohmann::json& j) { j.erase("blockers"); }, "blockers is missing or not a list"},
        {[](nlohmann::json& j) { j["concaveNodes"][0] = "a"; }, "concaveNodes holds a point that is not two numbers"},
        {[](nlohmann::json& j) { j["computedConnections"][0]["fixedNeighbours"][0]["connected"] = 7; },
         "node 0 connects to node 7, which does not exist"},
        {[](nlohmann::json& j) { j["computedConnections"][1]["fixedNeighbours"][0]["cost"] = -1; },
         "node 1 has a connection of negative cost"},
        {[](nlohmann::json& j) { j["computedConnections"][1]["coordinates"] = {1, 2}; }, "node 1 has no valid coordinates"},
        {[](nlohmann::json& j) { j["computedConnections"][0]["fixedNeighbours"][0].erase("cost"); },
         "node 0 has a connection without connected and cost"},
        {[](nlohmann::json& j) { j["blockers"][0]["paths"][0][1] = nullptr; },
         "blocker Carve_1 has a path that is not a list of points"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = valid();
        c.spoil(j);
        host::LogCapture log;
        EXPECT_FALSE(BakedNavMeshFromJson(j, "Rooms/Garden/Floor"));
        // The message has to name both the area and the exact place of the fault, such as the node
        // or blocker concerned.
        EXPECT_TRUE(log.Contains(host::LogLevel::Error,
                                 std::string("Cannot read the baked walkable area of Rooms/Garden/Floor: ") + c.fault + "."))
            << c.fault;
    }
}

}  // namespace
}  // namespace OrbelSystem
