#pragma once
// The baked graph seen by one request: the stored nodes plus the request's own points and temporary
// connections. Neighbours of a node are its temporary connections first, then its fixed ones.
// Reset keeps the buffers, so an area that reuses one graph for its requests allocates nothing new.
#include <span>
#include <vector>

#include "world/MovementAreaPoint.h"

namespace OrbelSystem {

class QueryGraph {
public:
    // Decides the connection from a stored node to the request's target.
    class TargetLinks {
    public:
        virtual bool Link(int cell, float& cost) const = 0;

    protected:
        ~TargetLinks() = default;
    };

    QueryGraph() = default;
    explicit QueryGraph(std::span<const MovementAreaPoint> fixed) { Reset(fixed); }
    // Starts a new request over these stored nodes, with no points or connections of its own.
    void Reset(std::span<const MovementAreaPoint> fixed);

    // A point of this request only (the start or the target); its index follows the stored nodes.
    int AddPoint(host::Vec3 coordinates);
    // Appends a connection to each end's temporary list.
    void AddTempConnection(int a, int b, float cost);
    // Appends it to from's list only: enough for the start of a search, which is expanded first and cannot
    // be reached again for less than nothing.
    void AddOneWayConnection(int from, int to, float cost);

    // A connection from each stored node to `target`, decided only when the search asks for that node's
    // neighbours; it comes after the node's temporary connections. The search never expands its target,
    // so the target side of these connections is not kept. links must outlive the search.
    void SetLazyTargetLink(int target, const TargetLinks* links) {
        lazyTarget_ = target;
        lazyLinks_ = links;
    }

    int size() const { return static_cast<int>(fixed_.size() + extra_.size()); }
    int fixedCount() const { return static_cast<int>(fixed_.size()); }
    host::Vec3 Coordinates(int cell) const {
        return cell < fixedCount() ? fixed_[cell].coordinates : extra_[cell - fixedCount()];
    }
    bool PartOfTeleport(int cell) const { return cell < fixedCount() && fixed_[cell].partOfTeleport; }

    template <class F>
    void ForEachNeighbour(int cell, F&& f) const {
        for (int e = tempHead_[cell]; e >= 0; e = temp_[e].next) f(temp_[e].connection);
        if (cell >= fixedCount()) return;
        float cost = 0;
        if (lazyLinks_ && lazyLinks_->Link(cell, cost)) f(MovementAreaConnection(lazyTarget_, cost));
        for (const MovementAreaConnection& c : fixed_[cell].fixedNeighbours)
            if (c.connected >= 0 && c.connected < size()) f(c);
    }

private:
    struct TempEntry {
        MovementAreaConnection connection;
        int next;
    };
    void Append(int owner, MovementAreaConnection c);

    std::span<const MovementAreaPoint> fixed_;
    std::vector<host::Vec3> extra_;
    std::vector<TempEntry> temp_;
    std::vector<int> tempHead_, tempTail_;
    int lazyTarget_ = -1;
    const TargetLinks* lazyLinks_ = nullptr;
};

}  // namespace OrbelSystem
