/*
 * Gathers the edges of all paths into one edge set, which the point and ray tests then query.
 */
#include "world/PolygonShape.h"

namespace OrbelSystem {

PolygonShape::PolygonShape(std::vector<PolygonPath> paths) : paths_(std::move(paths)) {
    size_t edgeCount = 0;
    // A closed path has as many edges as points.
    for (const PolygonPath& path : paths_) edgeCount += path.size() < 2 ? 0 : path.size();
    edges_.Reserve(edgeCount, paths_.size());
    for (const PolygonPath& path : paths_) edges_.AddPath(path, 0);
    edges_.Finish();
}

}  // namespace OrbelSystem
