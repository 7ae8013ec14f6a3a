/*
 * Checks the walkable area from a polygon to the finished path: a room is set, baked into corner
 * nodes and blockers, and then asked for paths, reachable points and constrained positions. Small
 * rooms have their steps or lengths worked out by hand, while random pairs of points are compared
 * with a plain Dijkstra search over the same nodes. Other tests cover the edges of the contract:
 * points outside the room, teleports, rooms with no way through, stored bakes and coordinates near
 * the end of float's range. A polygon has to be set and a bake made or loaded before a path is
 * asked for.
 */
#include <gtest/gtest.h>

#include "PathChecks.h"

#include <cmath>
#include <limits>
#include <random>
#include <string_view>

#include "GeneratedRooms.h"
#include "Rooms.h"
#include "host/Log.h"
#include "world/BakedNavMeshJson.h"
#include "world/BlockerSet.h"
#include "world/WalkableArea.h"

namespace OrbelSystem {
namespace {

using host::Vec2;
using host::Vec3;

// Sets the polygon before the bake that reads it. A failed bake is reported with EXPECT, because
// gtest's ASSERT can't be used in a function that returns a value.
WalkableArea Baked(std::vector<PolygonPath> paths, std::vector<TeleportEnds> teleports = {}) {
    WalkableArea area;
    area.SetPolygon(std::move(paths));
    EXPECT_TRUE(area.BakeNavMesh(teleports, "Test/Floor"));
    return area;
}

using testpaths::Positions;
using testpaths::WalkedLength;
// Path steps as expected, within this file's tolerance.
void ExpectPositions(const std::optional<std::vector<PathStep>>& steps, const std::vector<Vec3>& expected) {
    testpaths::ExpectPositions(steps, expected, 1e-5f);
}

// A point in the hole or outside is moved just past the nearest edge: by 0.01 at an ordinary edge,
// as in 4 to 3.99, and by 0.05 at the edge that closes the polygon, as in 4 to 3.95. If the way is
// then blocked, the path keeps the original start as its first step and the moved one as its
// second; if the target is in sight, only the moved start appears. In the comb the nodes (4, 3)
// and (7, 3) lie on the line from (3, 3) to (8, 3) and are left out.
TEST(WalkableAreaTest, ExpectedPathsInFixtureRooms) {
    WalkableArea square = Baked(testrooms::SquareWithHole());
    WalkableArea comb = Baked(testrooms::Comb());
    struct Case { const WalkableArea* area; Vec2 from, to; std::vector<Vec3> expected; const char* what; };
    const Case cases[] = {
        {&square, {4.5f, 1}, {4.5f, 9}, {{4.5f, 1}, {4, 4}, {4, 6}, {4.5f, 9}}, "round the hole"},
        {&square, {1, 1}, {9, 2}, {{1, 1}, {9, 2}}, "in sight"},
        {&comb, {1, 9}, {9, 9}, {{1, 9}, {3, 3}, {8, 3}, {9, 9}}, "under both teeth"},
        {&comb, {2, 3}, {9, 3}, {{2, 3}, {9, 3}}, "in sight past corner nodes on the line"},
        {&square, {1, 5}, {4.5f, 5}, {{1, 5}, {3.99f, 5}}, "target in the hole, beside an edge"},
        {&square, {5, 1}, {5, 4.3f}, {{5, 1}, {5, 3.95f}}, "target in the hole, beside its closing edge"},
        {&square, {-1, 4.5f}, {9, 5}, {{-1, 4.5f}, {0.01f, 4.5f}, {4, 4}, {6, 4}, {9, 5}}, "start outside, blocked"},
        {&square, {-1, 2}, {9, 2}, {{0.01f, 2}, {9, 2}}, "start outside, in sight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto steps = c.area->Path(c.from, c.to);
        ExpectPositions(steps, c.expected);
        for (const PathStep& s : *steps) EXPECT_FALSE(s.isTeleport);
    }
}

TEST(WalkableAreaTest, ShortestLengthsInRoomsSmallAndLarge) {
    // Lengths worked out by hand: straight lines between the start, the corners bent round and the target.
    // The sawtooth floors give the same rooms so many blocker edges that their rays take the other way.
    const std::vector<PolygonPath> ell{{{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}}};
    const std::vector<PolygonPath> you{{{0, 0}, {0, 10}, {4, 10}, {4, 2}, {6, 2}, {6, 10}, {10, 10}, {10, 0}}};
    // Round the hole the way is (5, 1), (4, 4), (4, 6), (5, 9): the slanted parts are each the
    // root of 1 + 9 and the side is 2. Starting from y 1.5 the first part becomes the root of 1 +
    // 6.25.
    const float aroundTheHole = 2 * std::sqrt(10.0f) + 2, aroundTheHoleFromLow = std::sqrt(7.25f) + 2 + std::sqrt(10.0f);
    struct Case { std::vector<PolygonPath> room; Vec2 from, to; float length; const char* what; };
    const Case cases[] = {
        {testrooms::SquareWithHole(), {5, 1}, {5, 9}, aroundTheHole, "round a hole"},
        {testrooms::SquareWithHole(), {1, 1}, {3, 3}, std::sqrt(8.0f), "in sight"},
        {testrooms::SquareWithHole(), {4, 1}, {6, 9}, 5 + std::sqrt(13.0f), "from the line of a hole's side"},
        {ell, {8, 2}, {2, 8}, 2 * std::sqrt(20.0f), "round the inner corner of an L"},
        {you, {2, 8}, {8, 8}, 2 * std::sqrt(40.0f) + 2, "under the bottom of a U"},
        {testrooms::WithSawtoothFloor(testrooms::SquareWithHole(), 40), {5, 1.5f}, {5, 9}, aroundTheHoleFromLow,
         "round a hole, many edges"},
        {testrooms::WithSawtoothFloor(you, 40), {2, 8}, {8, 8}, 2 * std::sqrt(40.0f) + 2, "under a U, many edges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto steps = Baked(c.room).Path(c.from, c.to);
        ASSERT_TRUE(steps);
        // Lengths are compared and not corners, because from (5, 1) to (5, 9) the ways left and
        // right of the hole are equally long and either is a right answer.
        EXPECT_NEAR(WalkedLength(*steps), c.length, 1e-4f);
    }
}

// The two settings are changed after the bake, so the path must take them from the area as it is
// when asked. The route bends round the hole, so corner steps are checked as well as the start and
// the target.
TEST(WalkableAreaTest, StepsCarryTheAreasFacingAndSwitch) {
    WalkableArea area = Baked(testrooms::SquareWithHole());
    area.facing = PathStep::FacingOption::Left;
    area.animationParameter = "Sneak";
    auto steps = area.Path({4.5f, 1}, {4.5f, 9});
    ASSERT_TRUE(steps);
    for (const PathStep& s : *steps) {
        EXPECT_EQ(s.facing, PathStep::FacingOption::Left);
        EXPECT_EQ(s.animationParameter, "Sneak");
    }
}

// Walking round the end of the wall takes about 10.9, while the teleport leaves only 1 to walk on
// each side. The flag sits on the step that is reached by the jump; the near end is reached on
// foot and stays unmarked. The teleport's ends keep their own z of 0.5 between the start and
// target at 0.
TEST(WalkableAreaTest, TeleportMarksOnlyTheFarEnd) {
    WalkableArea area = Baked(testrooms::Walled(), {{{3, 5, 0.5f}, {7, 5, 0.5f}}});
    auto steps = area.Path({2, 5}, {8, 5});
    ExpectPositions(steps, {{2, 5, 0}, {3, 5, 0.5f}, {7, 5, 0.5f}, {8, 5, 0}});
    std::vector<bool> teleport;
    for (const PathStep& s : *steps) teleport.push_back(s.isTeleport);
    EXPECT_EQ(teleport, (std::vector<bool>{false, false, true, false}));
}

TEST(WalkableAreaTest, ReachabilityAndConstrain) {
    WalkableArea area = Baked(testrooms::SquareWithHole());
    EXPECT_TRUE(area.IsPointReachable({4, 4}));  // a corner node: a walker may stand there
    EXPECT_FALSE(area.IsPointReachable({5, 5}));
    // A point that is already walkable comes back untouched with its z of 7. One that has to be
    // moved, as below, comes back with z 0.
    EXPECT_EQ(area.Constrain({5, 1, 7}), (Vec3{5, 1, 7}));
    Vec3 c = area.Constrain({-1, 5, 7});
    EXPECT_NEAR(c.x, 0.01f, 1e-6f);
    EXPECT_NEAR(c.y, 5, 1e-6f);
    EXPECT_EQ(c.z, 0);
}

TEST(WalkableAreaTest, StartThatCannotBeMovedInWalksStraight) {
    // An L-shaped corridor 0.03 wide: a point below its closing (bottom) edge is moved 0.05 past that edge,
    // which is still outside. The straight line to the far arm is blocked, yet the walk goes straight.
    WalkableArea area = Baked({{{0, 0}, {0, 0.03f}, {9.97f, 0.03f}, {9.97f, 10}, {10, 10}, {10, 0}}});
    Vec2 moved = area.GetReachablePoint({5, -3});
    EXPECT_NEAR(moved.y, 0.05f, 1e-6f);
    // Asserted first, since the rest means something only while the moved start is still outside:
    // y 0.05 is above the corridor's upper side at 0.03.
    ASSERT_FALSE(area.IsPointReachable(moved));
    ExpectPositions(area.Path({5, -3}, {9.985f, 9}), {{5, 0.05f, 0}, {9.985f, 9, 0}});
}

TEST(WalkableAreaTest, NoPathWhenNothingConnects) {
    // A convex room has no corner nodes; another collider on the blocker layer cuts the line.
    WalkableArea area;
    area.SetPolygon({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
    // This square cuts the line at y 5 but adds no corner nodes to walk round it, so the search
    // has nothing to go through. The line at y 1 passes below it and stays open.
    area.SetOtherBlockers({PolygonShape({{{4, 4}, {4, 6}, {6, 6}, {6, 4}}})});
    ASSERT_TRUE(area.BakeNavMesh({}, "Test/Floor"));
    PathQueryStats stats;
    EXPECT_EQ(area.Path({1, 5}, {9, 5}, &stats), std::nullopt);
    // The stats tell two empty answers apart: here the search ran and found no way, which is not
    // the same as giving up at a limit.
    EXPECT_TRUE(stats.searched);
    EXPECT_FALSE(stats.searchFailed);
    ExpectPositions(area.Path({1, 1}, {9, 1}), {{1, 1, 0}, {9, 1, 0}});
}

// The queries in between differ on purpose: one goes across the wall, and one starts outside the
// room with its target inside the wall. Neither the first answer nor the baked data, compared as
// JSON, may change through them.
TEST(WalkableAreaTest, QueriesLeaveNoStateBehind) {
    WalkableArea area = Baked(testrooms::Walled(), {{{3, 5, 0.5f}, {7, 5, 0.5f}}});
    nlohmann::json before = BakedNavMeshToJson(area.Baked());
    auto first = Positions(area.Path({1, 1}, {9, 9}));
    area.Path({2, 8}, {8, 2});
    area.Path({-3, 5}, {5, 5});
    EXPECT_EQ(Positions(area.Path({1, 1}, {9, 9})), first);
    EXPECT_EQ(BakedNavMeshToJson(area.Baked()), before);
}

TEST(WalkableAreaTest, StoredBakeAnswersLikeAFreshOne) {
    WalkableArea fresh = Baked(testrooms::Comb());
    WalkableArea loaded;
    loaded.SetPolygon(testrooms::Comb());
    // The bake goes through text and back, as a stored one would, so a number that lost precision
    // on the way would show in the path. The loaded area gets its polygon but is never baked
    // itself.
    auto stored = BakedNavMeshFromJson(nlohmann::json::parse(BakedNavMeshToJson(fresh.Baked()).dump()), "Comb");
    ASSERT_TRUE(stored);
    loaded.SetBaked(std::move(*stored));
    EXPECT_EQ(Positions(loaded.Path({1, 9}, {9, 9})), Positions(fresh.Path({1, 9}, {9, 9})));
}

// These values still fit into a float, but the square of 1e20 is past its range of about 3.4e38,
// so distances to such a point would become infinite. Each query is refused with one error, which
// makes two.
TEST(WalkableAreaTest, APointOrAStoredNodeFarBeyondTheRoomIsRefusedWithOneLine) {
    WalkableArea area = Baked(testrooms::Comb());
    host::LogCapture log;
    EXPECT_EQ(area.Path({5, 1e20f}, {5, 5}), std::nullopt);
    EXPECT_EQ(area.Path({5, 5}, {-1e38f, 5}), std::nullopt);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "a point lies beyond any room"));
    EXPECT_TRUE(area.Path({1, 9}, {9, 9}));  // the room itself walks on

    nlohmann::json stored = BakedNavMeshToJson(area.Baked());
    ASSERT_FALSE(stored["computedConnections"].empty());
    // Spoils the y of the first node only. The whole bake is then refused, and the message names
    // that node by its index.
    stored["computedConnections"][0]["coordinates"][1] = 1e38;
    log.Clear();
    EXPECT_EQ(BakedNavMeshFromJson(stored, "Comb"), std::nullopt);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Cannot read the baked walkable area of Comb: node 0 has no valid coordinates"));
}

TEST(WalkableAreaTest, BlockerCastsFromFarAwayStayOnTheirGrid) {
    // Rays from beyond float's reach of the grid: the cells walked must stay within the grid (sanitizers).
    // The many-sided shape gives edges enough for a grid.
    BlockerSet blockers({PolygonShape({{{4, 4}, {4, 6}, {6, 6}, {6, 4}}}), PolygonShape({{{1e37f, 0}, {1e38f, 0}, {1e38f, 1}}}),
                         PolygonShape({testrooms::ManySided({20, 20}, 1, 100)})});
    const Vec2 far[] = {{5, 1e20f}, {-1e20f, 5}, {1e30f, -1e30f}, {5, -3e38f}};
    // Each ray is cast in both directions, so the far point is once the start and once the end.
    // Their results are not compared; the ray through the square at y 5 afterwards shows that
    // ordinary casts still answer.
    for (Vec2 a : far) {
        blockers.Raycast(a, {5, 5});
        blockers.Raycast({5, 5}, a);
    }
    EXPECT_TRUE(blockers.Raycast({0, 5}, {10, 5}));
}

// Shortest distances over the same nodes, with every pair of nodes that see each other joined: plain
// Dijkstra over the full visibility graph, which does not rely on the bake's choice of connections.
class ReferenceGraph {
public:
    // Nodes and blockers both come from the area's bake, so a difference in length points to the
    // connections or the search and not to other geometry. Two more edge lists than nodes are
    // made: index n is for the start and n + 1 for the target.
    explicit ReferenceGraph(const WalkableArea& area) : blockers_(Blockers(area)) {
        for (const MovementAreaPoint& p : area.Baked().computedConnections) nodes_.push_back(p.coordinates.xy());
        int n = static_cast<int>(nodes_.size());
        edges_.resize(n + 2);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) Join(i, j, nodes_[i], nodes_[j]);
    }

    // Gives the straight distance when the target is in sight. Otherwise it joins the start and
    // the target to the nodes they see and runs Dijkstra; the result is infinity when no way
    // exists.
    float Length(Vec2 start, Vec2 target) {
        if (!blockers_.Raycast(start, target)) return Vec2::Distance(start, target);
        int n = static_cast<int>(nodes_.size()), S = n, T = n + 1;
        // The edges between the nodes are copied before the start and target are joined, and put
        // back at the end. Without this the links of one query would stay and offer later ones a
        // way through old points.
        std::vector<std::vector<std::pair<int, float>>> fixed = edges_;
        for (int i = 0; i < n; ++i) {
            Join(i, S, nodes_[i], start);
            Join(i, T, nodes_[i], target);
        }
        std::vector<float> dist(n + 2, std::numeric_limits<float>::infinity());
        std::vector<bool> done(n + 2, false);
        dist[S] = 0;
        // Each round settles the open node with the smallest distance, found by a plain scan. When
        // that distance is infinite, nothing left can be reached and the loop ends.
        for (int round = 0; round < n + 2; ++round) {
            int u = -1;
            for (int i = 0; i < n + 2; ++i)
                if (!done[i] && (u < 0 || dist[i] < dist[u])) u = i;
            if (u < 0 || std::isinf(dist[u])) break;
            done[u] = true;
            for (auto [v, cost] : edges_[u]) dist[v] = std::min(dist[v], dist[u] + cost);
        }
        edges_ = std::move(fixed);
        return dist[T];
    }

private:
    static BlockerSet Blockers(const WalkableArea& area) {
        std::vector<PolygonShape> shapes;
        for (const BlockerShape& b : area.Baked().blockers) shapes.emplace_back(b.paths);
        return BlockerSet(shapes);
    }
    // Joins two points in both directions at their distance, provided no blocker cuts the line
    // between them.
    void Join(int i, int j, Vec2 a, Vec2 b) {
        if (blockers_.Raycast(a, b)) return;
        edges_[i].push_back({j, Vec2::Distance(a, b)});
        edges_[j].push_back({i, Vec2::Distance(a, b)});
    }

    BlockerSet blockers_;
    std::vector<Vec2> nodes_;
    std::vector<std::vector<std::pair<int, float>>> edges_;
};

// Random pairs of walkable points; pairs whose search hit a limit are not compared, and counted.
int ExpectReferenceLengths(const WalkableArea& area, Vec2 low, Vec2 high, int pairs, unsigned seed) {
    ReferenceGraph reference(area);
    // The fixed seed draws the same pairs on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(low.x, high.x), y(low.y, high.y);
    int compared = 0, limited = 0;
    while (compared < pairs) {
        Vec2 a{x(random), y(random)}, b{x(random), y(random)};
        // Pairs with a point in a hole or outside are drawn again and not counted. The box must
        // therefore contain walkable ground, or the loop would not end.
        if (!area.IsPointReachable(a) || !area.IsPointReachable(b)) continue;
        PathQueryStats stats;
        auto steps = area.Path(a, b, &stats);
        ++compared;
        // A search that gave up at a limit counts towards the pairs but has no length to compare.
        // The caller decides from the returned number whether that is acceptable.
        if (stats.searchFailed) {
            ++limited;
            continue;
        }
        EXPECT_TRUE(steps) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
        if (!steps) continue;
        EXPECT_NEAR(WalkedLength(*steps), reference.Length(a, b), 1e-3f) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }
    return limited;
}

TEST(WalkableAreaTest, PathLengthsMatchReferenceDijkstra) {
    // The comb gets a hole in its left lane and one between its teeth. The latter spans y 1 to 5,
    // across the teeth's lower ends at y 3, so the straight way below both teeth is cut and paths
    // have to bend round it.
    std::vector<PolygonPath> twoHoles = testrooms::Comb();
    twoHoles.push_back({{1, 5}, {1, 7}, {2, 7}, {2, 5}});
    twoHoles.push_back({{5, 1}, {5, 5}, {6, 5}, {6, 1}});
    const std::vector<PolygonPath> rooms[] = {testrooms::SquareWithHole(), testrooms::Comb(), twoHoles};
    for (const auto& room : rooms) EXPECT_EQ(ExpectReferenceLengths(Baked(room), {0.2f, 0.2f}, {9.8f, 9.8f}, 200, 7), 0);
}

TEST(WalkableAreaTest, PathLengthsMatchReferenceDijkstraInGeneratedRooms) {
    // Without teleports: through one the search may take a longer way, as its estimate then overrates.
    for (const testrooms::RoomShape& shape : testrooms::kGeneratedRooms) {
        SCOPED_TRACE(shape.name);
        WalkableArea area = Baked(testrooms::GeneratedPolygon(shape));
        // The points are drawn from the whole box of the room, so many may fall outside its
        // outline; those are skipped by the comparison.
        Vec2 high{testrooms::GeneratedWidth(shape), testrooms::kGeneratedHeight};
        int limited = ExpectReferenceLengths(area, {0, 0}, high, 300, 11);
        // Only the probe past the limits may run into them.
        if (std::string_view(shape.name) != "XL_136") {
            EXPECT_EQ(limited, 0);
        }
    }
}

}  // namespace
}  // namespace OrbelSystem
