/*
 * Layers one request's points and temporary connections over the stored nodes. Each node's
 * temporary connections form a linked list inside one shared vector, found through per-node head
 * and tail indices.
 */
#include "world/QueryGraph.h"

namespace OrbelSystem {

void QueryGraph::Reset(std::span<const MovementAreaPoint> fixed) {
    fixed_ = fixed;
    extra_.clear();
    temp_.clear();
    tempHead_.assign(fixed.size(), -1);
    tempTail_.assign(fixed.size(), -1);
    lazyTarget_ = -1;
    lazyLinks_ = nullptr;
}

int QueryGraph::AddPoint(host::Vec3 coordinates) {
    extra_.push_back(coordinates);
    tempHead_.push_back(-1);
    tempTail_.push_back(-1);
    // With 10 stored nodes the first added point gets index 10.
    return size() - 1;
}

// Adding at the tail keeps insertion order; links are indices, so they survive growth of temp_.
void QueryGraph::Append(int owner, MovementAreaConnection c) {
    int index = static_cast<int>(temp_.size());
    temp_.push_back({c, -1});
    if (tempTail_[owner] < 0) tempHead_[owner] = index;
    else temp_[tempTail_[owner]].next = index;
    tempTail_[owner] = index;
}

void QueryGraph::AddTempConnection(int a, int b, float cost) {
    if (a < 0 || b < 0 || a >= size() || b >= size()) return;
    Append(a, {b, cost});
    Append(b, {a, cost});
}

void QueryGraph::AddOneWayConnection(int from, int to, float cost) {
    if (from < 0 || to < 0 || from >= size() || to >= size()) return;
    Append(from, {to, cost});
}

}  // namespace OrbelSystem
