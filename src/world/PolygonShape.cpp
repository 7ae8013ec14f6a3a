#include "world/PolygonShape.h"

#include <algorithm>
#include <cfloat>

#include "world/Segments.h"

namespace OrbelSystem {

using host::Vec2;

PolygonShape::PolygonShape(std::vector<PolygonPath> paths) : paths_(std::move(paths)) {
    for (const PolygonPath& path : paths_) {
        if (path.size() < 2) continue;
        PathRange range{static_cast<int>(edges_.size()), 0, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
        for (size_t i = 0; i < path.size(); ++i) {
            Vec2 a = path[i], b = path[(i + 1) % path.size()];
            Edge e{a, b, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
            range.minX = std::min(range.minX, e.minX);
            range.maxX = std::max(range.maxX, e.maxX);
            range.minY = std::min(range.minY, e.minY);
            range.maxY = std::max(range.maxY, e.maxY);
            edges_.push_back(e);
        }
        range.count = static_cast<int>(edges_.size()) - range.first;
        ranges_.push_back(range);
    }
}

bool PolygonShape::OverlapPoint(Vec2 p) const {
    bool inside = false;
    for (const PathRange& r : ranges_) {
        if (p.x < r.minX - kOnEdgeTolerance || p.x > r.maxX + kOnEdgeTolerance || p.y < r.minY - kOnEdgeTolerance ||
            p.y > r.maxY + kOnEdgeTolerance)
            continue;  // outside the path's box: it adds no crossing
        for (int i = r.first; i < r.first + r.count; ++i) {
            const Edge& e = edges_[i];
            if (p.x >= e.minX - kOnEdgeTolerance && p.x <= e.maxX + kOnEdgeTolerance &&
                p.y >= e.minY - kOnEdgeTolerance && p.y <= e.maxY + kOnEdgeTolerance &&
                DistanceToSegment(p, e.a, e.b) <= kOnEdgeTolerance)
                return true;
            if ((e.a.y > p.y) != (e.b.y > p.y)) {
                float x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
                if (p.x < x) inside = !inside;
            }
        }
    }
    return inside;
}

bool PolygonShape::CrossesEdge(Vec2 a, Vec2 b) const {
    float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    for (const PathRange& r : ranges_) {
        if (maxX < r.minX || minX > r.maxX || maxY < r.minY || minY > r.maxY) continue;
        for (int i = r.first; i < r.first + r.count; ++i) {
            const Edge& e = edges_[i];
            if (maxX < e.minX || minX > e.maxX || maxY < e.minY || minY > e.maxY) continue;
            if (SegmentsIntersect(a, b, e.a, e.b)) return true;
        }
    }
    return false;
}

}  // namespace OrbelSystem
