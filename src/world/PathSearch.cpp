#include "world/PathSearch.h"

#include "host/Log.h"

namespace OrbelSystem {

PathSearch::PathSearch(const QueryGraph& graph, int start_, int target_, Buffers& buffers)
    : graph_(graph), nodes_(buffers.nodes), DistanceMap(buffers.distanceMap), start(start_), target(target_) {
    nodes_.clear();
    DistanceMap.assign(graph.size(), -1);
    if (start < 0 || start >= graph.size() || target < 0 || target >= graph.size()) {
        start = target = -1;  // nothing to search; GetPath gives nothing
        return;
    }
    nodes_.reserve(graph.size());
    AddToQueue(MakeNode(start, -1, 0));
}

int PathSearch::MakeNode(int cell, int previous, float pathCost) {
    float h = host::Vec3::Distance(graph_.Coordinates(cell), graph_.Coordinates(target));
    nodes_.emplace_back(cell, previous, h);
    nodes_.back().pathCost = pathCost;
    int node = static_cast<int>(nodes_.size()) - 1;
    DistanceMap[cell] = node;
    return node;
}

void PathSearch::InsertBefore(int node, int at) {
    PathSearchNode& n = nodes_[node];
    n.qNext = at;
    n.qPrevious = nodes_[at].qPrevious;
    if (n.qPrevious >= 0) nodes_[n.qPrevious].qNext = node;
    else qStart = node;
    nodes_[at].qPrevious = node;
}

void PathSearch::InsertAfter(int node, int at) {
    PathSearchNode& n = nodes_[node];
    n.qPrevious = at;
    n.qNext = nodes_[at].qNext;
    if (n.qNext >= 0) nodes_[n.qNext].qPrevious = node;
    nodes_[at].qNext = node;
}

void PathSearch::AddToQueue(int node) {
    if (qStart < 0) {
        nodes_[node].qPrevious = nodes_[node].qNext = -1;
        qStart = node;
        return;
    }
    float c = nodes_[node].cost();
    int at = qStart;
    for (int i = 0;; ++i) {
        if (nodes_[at].cost() >= c) break;  // goes ahead of listed nodes of equal cost
        if (i == kQueueWalkLimit) {
            host::Log::Error("Iteration limit exceded");
            hadError_ = true;
            break;
        }
        if (nodes_[at].qNext < 0) {
            InsertAfter(node, at);
            return;
        }
        at = nodes_[at].qNext;
    }
    InsertBefore(node, at);
}

void PathSearch::UpdateQueuePosition(int node) {
    PathSearchNode& n = nodes_[node];
    if (n.qPrevious < 0) return;  // the head, or already expanded
    float c = n.cost();
    if (nodes_[n.qPrevious].cost() <= c) return;

    int at = n.qPrevious;
    nodes_[at].qNext = n.qNext;
    if (n.qNext >= 0) nodes_[n.qNext].qPrevious = at;
    n.qPrevious = n.qNext = -1;

    for (int i = 0;; ++i) {
        if (c >= nodes_[at].cost()) break;  // stays behind listed nodes of equal cost
        if (i == kQueueWalkLimit) {
            host::Log::Error("Iteration limit exceded");
            hadError_ = true;
            break;
        }
        if (nodes_[at].qPrevious < 0) {
            InsertBefore(node, at);
            return;
        }
        at = nodes_[at].qPrevious;
    }
    InsertAfter(node, at);
}

int PathSearch::Pop() {
    if (qStart < 0) return -1;
    int head = qStart;
    qStart = nodes_[head].qNext;
    nodes_[head].qNext = -1;
    if (qStart >= 0) nodes_[qStart].qPrevious = -1;
    return head;
}

bool PathSearch::CheckQueue() {
    int node = Pop();
    if (node < 0) return false;
    if (targetNode >= 0 && nodes_[node].pathCost >= nodes_[targetNode].pathCost) return false;
    graph_.ForEachNeighbour(nodes_[node].cell, [&](const MovementAreaConnection& c) { TouchCell(c, node); });
    return true;
}

void PathSearch::TouchCell(const MovementAreaConnection& connection, int previous) {
    int cell = connection.connected;
    if (cell < 0 || cell >= graph_.size()) return;
    float g = nodes_[previous].pathCost + connection.cost;
    int existing = DistanceMap[cell];
    if (existing >= 0) {
        // An expanded node keeps the better cost and back link but is not expanded again.
        if (nodes_[existing].pathCost > g) {
            nodes_[existing].previousPathNode = previous;
            nodes_[existing].pathCost = g;
            UpdateQueuePosition(existing);
        }
        return;
    }
    int node = MakeNode(cell, previous, g);
    AddToQueue(node);
    if (cell == target) targetNode = node;
}

void PathSearch::FindPath() {
    if (start < 0) return;
    int counter = kStepLimit;
    while (CheckQueue()) {
        ++expansions_;
        if (--counter == 0) {
            host::Log::Error("Pathsearch Exceded Limit");
            hadError_ = true;
            return;
        }
        if (hadError_) return;
    }
}

void PathSearch::BackTrace(int node, std::vector<int>& list) const {
    // Back links cannot loop with costs of 0 or more; the bound keeps a bad graph from hanging here.
    for (int n = node; n >= 0 && list.size() < nodes_.size(); n = nodes_[n].previousPathNode)
        list.push_back(nodes_[n].cell);
}

bool PathSearch::GetPath(std::vector<int>& list) const {
    list.clear();
    if (targetNode < 0 || hadError_) return false;
    BackTrace(targetNode, list);
    return true;
}

std::optional<std::vector<int>> PathSearch::GetPath() const {
    std::vector<int> list;
    if (!GetPath(list)) return std::nullopt;
    return list;
}

}  // namespace OrbelSystem
