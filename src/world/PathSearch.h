#pragma once
// A* over a walkable area's graph for one request. The open list is a cost-sorted doubly linked list (with
// the same order kept in an array, so places are found by binary search), and two hard limits turn a runaway search into a logged failure.
#include <limits>
#include <optional>
#include <vector>

#include "world/QueryGraph.h"

namespace OrbelSystem {

// Nodes refer to each other by index into the search's node list; -1 is empty.
struct PathSearchNode {
    int qPrevious = -1;
    int qNext = -1;
    int cell = -1;
    int previousPathNode = -1;
    float pathCost = std::numeric_limits<float>::infinity();
    float heuristicCost = 0;

    PathSearchNode(int cell_, int previous, float heuristic) : cell(cell_), previousPathNode(previous), heuristicCost(heuristic) {}
    float cost() const { return pathCost + heuristicCost; }
};

class PathSearch {
public:
    // The node list and the map from cells to nodes. A caller that runs one search after another can keep
    // them, so later searches reuse their capacity.
    struct Buffers {
        std::vector<PathSearchNode> nodes;
        std::vector<int> distanceMap;
        std::vector<int> queued;
    };

    PathSearch(const QueryGraph& graph, int start, int target) : PathSearch(graph, start, target, own_) {}
    // Works in the given buffers, which must outlive the search.
    PathSearch(const QueryGraph& graph, int start, int target, Buffers& buffers);
    PathSearch(const PathSearch&) = delete;
    PathSearch& operator=(const PathSearch&) = delete;

    void FindPath();
    // Cells from the target back to the start; nothing when the target was not reached or a limit was hit.
    std::optional<std::vector<int>> GetPath() const;
    // The same into a list the caller keeps; false (list emptied) when there is no path.
    bool GetPath(std::vector<int>& list) const;

    bool foundPath() const { return targetNode >= 0; }
    int queueStart() const { return qStart; }
    bool hadError() const { return hadError_; }
    int expansions() const { return expansions_; }
    const PathSearchNode& Node(int node) const { return nodes_[node]; }
    // The node made for a cell, or -1.
    int NodeOf(int cell) const { return DistanceMap[cell]; }

    bool CheckQueue();
    void TouchCell(const MovementAreaConnection& connection, int previous);
    void AddToQueue(int node);
    void UpdateQueuePosition(int node);
    int Pop();

private:
    static constexpr size_t kQueueWalkLimit = 255;
    static constexpr int kStepLimit = 99;
    // Up to this many queued nodes a place is found by walking rather than by binary search, and up to
    // this many are shifted by hand to make room.
    static constexpr size_t kShortQueue = 16;

    int MakeNode(int cell, int previous, float pathCost);
    void Place(int node, size_t at);
    void BackTrace(int node, std::vector<int>& list) const;

    Buffers own_;
    const QueryGraph& graph_;
    std::vector<PathSearchNode>& nodes_;
    std::vector<int>& DistanceMap;
    std::vector<int>& queued_;
    bool hadError_ = false;
    int qStart = -1;
    int start = -1, target = -1;
    host::Vec3 targetAt_;  // the heuristic's other end
    int targetNode = -1;
    int expansions_ = 0;
};

}  // namespace OrbelSystem
