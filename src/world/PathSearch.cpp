#include "world/PathSearch.h"

#include <algorithm>

#include "host/Log.h"

namespace OrbelSystem {

PathSearch::PathSearch(const QueryGraph& graph, int start_, int target_, Buffers& buffers)
    : graph_(graph), nodes_(buffers.nodes), DistanceMap(buffers.distanceMap), queued_(buffers.queued),
      start(start_), target(target_) {
    nodes_.clear();
    queued_.clear();
    DistanceMap.assign(graph.size(), -1);
    if (start < 0 || start >= graph.size() || target < 0 || target >= graph.size()) {
        start = target = -1;  // nothing to search; GetPath gives nothing
        return;
    }
    targetAt_ = graph.Coordinates(target);
    nodes_.reserve(graph.size());
    queued_.reserve(graph.size());
    AddToQueue(MakeNode(start, -1, 0));
}

int PathSearch::MakeNode(int cell, int previous, float pathCost) {
    float h = host::Vec3::Distance(graph_.Coordinates(cell), targetAt_);
    nodes_.emplace_back(cell, previous, h);
    nodes_.back().pathCost = pathCost;
    int node = static_cast<int>(nodes_.size()) - 1;
    DistanceMap[cell] = node;
    return node;
}

// queued_ holds the queued nodes from the back of the list to its head, in cost order, so a node's place is
// found by binary search; the links follow it.
void PathSearch::Place(int node, size_t at) {
    if (queued_.size() - at <= kShortQueue) {
        // A few places are shifted by hand: a call to move a few ints costs more than moving them.
        queued_.push_back(node);
        for (size_t i = queued_.size() - 1; i > at; --i) queued_[i] = queued_[i - 1];
        queued_[at] = node;
    } else {
        queued_.insert(queued_.begin() + static_cast<std::ptrdiff_t>(at), node);
    }
    PathSearchNode& n = nodes_[node];
    n.qNext = at > 0 ? queued_[at - 1] : -1;
    n.qPrevious = at + 1 < queued_.size() ? queued_[at + 1] : -1;
    if (n.qNext >= 0) nodes_[n.qNext].qPrevious = node;
    if (n.qPrevious >= 0) nodes_[n.qPrevious].qNext = node;
    qStart = queued_.back();
}

// Until a walk limit is hit the list stays in cost order, and binary search finds what the walk from the
// head would; a limit leaves a node out of order, so from then on the walk itself is made.
void PathSearch::AddToQueue(int node) {
    float c = nodes_[node].cost();
    // Goes behind the run of cheaper nodes at the head, ahead of listed nodes of equal cost.
    size_t cheaper = 0;
    if (!hadError_ && queued_.size() > kShortQueue) {
        auto behind = std::partition_point(queued_.begin(), queued_.end(), [&](int q) { return nodes_[q].cost() >= c; });
        cheaper = static_cast<size_t>(queued_.end() - behind);
    } else if (!hadError_) {
        // A short list is walked from the head: it ends at one branch the processor cannot foresee.
        while (cheaper < queued_.size() && !(nodes_[queued_[queued_.size() - 1 - cheaper]].cost() >= c)) ++cheaper;
    } else {
        while (cheaper < queued_.size() && cheaper <= kQueueWalkLimit && nodes_[queued_[queued_.size() - 1 - cheaper]].cost() < c)
            ++cheaper;
    }
    if (cheaper > kQueueWalkLimit) {
        host::Log::Error("Iteration limit exceded");
        hadError_ = true;
        cheaper = kQueueWalkLimit;
    }
    Place(node, queued_.size() - cheaper);
}

void PathSearch::UpdateQueuePosition(int node) {
    PathSearchNode& n = nodes_[node];
    if (n.qPrevious < 0) return;  // the head, or already expanded
    float c = n.cost();
    if (nodes_[n.qPrevious].cost() <= c) return;

    size_t at = static_cast<size_t>(std::find(queued_.begin(), queued_.end(), node) - queued_.begin());
    size_t wasAhead = queued_.size() - 1 - at;
    nodes_[n.qPrevious].qNext = n.qNext;
    if (n.qNext >= 0) nodes_[n.qNext].qPrevious = n.qPrevious;
    queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(at));

    // Moves ahead of the run of dearer nodes before it, staying behind listed nodes of equal cost.
    size_t dearer = 0;
    if (!hadError_) {
        auto ahead = std::partition_point(queued_.begin() + static_cast<std::ptrdiff_t>(at), queued_.end(),
                                          [&](int q) { return nodes_[q].cost() > c; });
        dearer = wasAhead - static_cast<size_t>(queued_.end() - ahead);
    } else {
        while (dearer < wasAhead && dearer <= kQueueWalkLimit && nodes_[queued_[at + dearer]].cost() > c) ++dearer;
    }
    if (dearer > kQueueWalkLimit) {
        host::Log::Error("Iteration limit exceded");
        hadError_ = true;
        dearer = kQueueWalkLimit;
    }
    Place(node, at + dearer);
}

int PathSearch::Pop() {
    if (queued_.empty()) return -1;
    int head = queued_.back();
    queued_.pop_back();
    nodes_[head].qNext = -1;
    qStart = queued_.empty() ? -1 : queued_.back();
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
