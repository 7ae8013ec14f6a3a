#include <gtest/gtest.h>

#include "host/Log.h"
#include "world/PathSearch.h"

namespace OrbelSystem {
namespace {

using host::Vec3;

struct Graph {
    std::vector<MovementAreaPoint> points;
    int Add(Vec3 at) {
        points.push_back({at, {}, false});
        return static_cast<int>(points.size()) - 1;
    }
    void Link(int a, int b, float cost) {
        points[a].fixedNeighbours.emplace_back(b, cost);
        points[b].fixedNeighbours.emplace_back(a, cost);
    }
};

// A straight chain of nodes one apart, the target at its end.
Graph Chain(int nodes) {
    Graph g;
    for (int i = 0; i < nodes; ++i) g.Add({static_cast<float>(i), 0, 0});
    for (int i = 0; i + 1 < nodes; ++i) g.Link(i, i + 1, 1);
    return g;
}

TEST(PathSearchTest, OneEdgeGivesTargetThenStart) {
    Graph g = Chain(2);
    QueryGraph q(g.points);
    PathSearch search(q, 0, 1);
    search.FindPath();
    EXPECT_EQ(search.GetPath(), (std::vector<int>{1, 0}));
}

TEST(PathSearchTest, StartWithoutConnectionsHasNoPath) {
    Graph g;
    g.Add({0, 0, 0});
    g.Add({5, 0, 0});
    QueryGraph q(g.points);
    PathSearch search(q, 0, 1);
    EXPECT_TRUE(search.CheckQueue());   // expands the start
    EXPECT_FALSE(search.CheckQueue());  // list empty
    EXPECT_EQ(search.GetPath(), std::nullopt);
}

TEST(PathSearchTest, EqualCostOrder) {
    // S reaches A, then B at the same cost: the newer B goes first.
    Graph g;
    int S = g.Add({0, 0, 0}), A = g.Add({0, 1, 0}), B = g.Add({0, -1, 0}), T = g.Add({10, 0, 0});
    g.points[S].fixedNeighbours = {{A, 1}, {B, 1}};
    QueryGraph q(g.points);
    PathSearch search(q, S, T);
    search.CheckQueue();
    EXPECT_EQ(search.Node(search.queueStart()).cell, B);

    // A cost that drops to equal an older node's stays behind it.
    Graph h;
    S = h.Add({0, 0, 0}), A = h.Add({0, 1, 0}), B = h.Add({0, -1, 0});
    int C = h.Add({0, 0, 0}), D = h.Add({0, 0, 0});
    T = h.Add({10, 0, 0});
    h.points[S].fixedNeighbours = {{A, 1}, {B, 5}, {C, 0.5f}, {D, 3}};
    h.points[C].fixedNeighbours = {{B, 0.5f}};
    QueryGraph r(h.points);
    PathSearch dropped(r, S, T);
    dropped.CheckQueue();  // list: C, A, D, B
    dropped.CheckQueue();  // C lowers B to A's cost: A, B, D
    int head = dropped.queueStart();
    EXPECT_EQ(dropped.Node(head).cell, A);
    EXPECT_EQ(dropped.Node(dropped.Node(head).qNext).cell, B);
    EXPECT_EQ(dropped.Node(dropped.Node(dropped.Node(head).qNext).qNext).cell, D);
}

TEST(PathSearchTest, StopsAtFirstPopAtLeastTheTargetCost) {
    // T is reached at g = 5 through X; the search ends when it pops a node with g >= 5, the longer way unexplored.
    Graph g;
    int S = g.Add({0, 0, 0}), X = g.Add({2.5f, 0, 0}), T = g.Add({5, 0, 0}), Far = g.Add({0, 9, 0});
    int Beyond = g.Add({0, 20, 0});
    g.Link(S, X, 2.5f);
    g.Link(X, T, 2.5f);
    g.Link(S, Far, 9);
    g.Link(Far, Beyond, 11);
    QueryGraph q(g.points);
    PathSearch search(q, S, T);
    search.FindPath();
    EXPECT_EQ(search.GetPath(), (std::vector<int>{T, X, S}));
    EXPECT_EQ(search.NodeOf(Beyond), -1);
    EXPECT_EQ(search.expansions(), 2);
}

TEST(PathSearchTest, ZeroCostEdgesRelaxLikeOthers) {
    Graph g;
    int S = g.Add({0, 0, 0}), A = g.Add({1, 0, 0}), B = g.Add({8, 0, 0}), T = g.Add({9, 0, 0});
    g.Link(S, A, 1);
    g.Link(A, B, 0);  // a teleport
    g.Link(B, T, 1);
    g.Link(S, T, 20);
    QueryGraph q(g.points);
    PathSearch search(q, S, T);
    search.FindPath();
    EXPECT_EQ(search.GetPath(), (std::vector<int>{T, B, A, S}));
}

TEST(PathSearchTest, StepLimit) {
    {
        Graph g = Chain(99);  // 98 expansions: still allowed
        QueryGraph q(g.points);
        host::LogCapture log;
        PathSearch search(q, 0, 98);
        search.FindPath();
        EXPECT_TRUE(search.GetPath());
        EXPECT_EQ(log.Lines().size(), 0u);
    }
    Graph g = Chain(100);  // the 99th expansion fails, though the target is reached by then
    QueryGraph q(g.points);
    host::LogCapture log;
    PathSearch search(q, 0, 99);
    search.FindPath();
    EXPECT_TRUE(search.foundPath());
    EXPECT_TRUE(search.hadError());
    EXPECT_EQ(search.GetPath(), std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, host::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Pathsearch Exceded Limit");
}

TEST(PathSearchTest, OpenListWalkLimit) {
    // 300 neighbours, each dearer than the last: the 257th insertion walks past 255 listed nodes.
    Graph g;
    int S = g.Add({0, 0, 0});
    int T = g.Add({10, 0, 0});
    for (int i = 0; i < 300; ++i) {
        int n = g.Add({10, 0, 0});
        g.points[S].fixedNeighbours.emplace_back(n, static_cast<float>(i + 1));
    }
    QueryGraph q(g.points);
    host::LogCapture log;
    PathSearch search(q, S, T);
    search.FindPath();
    EXPECT_TRUE(search.hadError());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Iteration limit exceded"));
    EXPECT_EQ(search.GetPath(), std::nullopt);
    // Each of the 44 insertions that walk past the limit logs it.
    EXPECT_EQ(log.Lines().size(), 44u);
}

TEST(PathSearchTest, OutOfRangeEndsGiveNoPath) {
    Graph g = Chain(2);
    QueryGraph q(g.points);
    PathSearch search(q, 0, 5);
    search.FindPath();
    EXPECT_EQ(search.GetPath(), std::nullopt);
}

}  // namespace
}  // namespace OrbelSystem
