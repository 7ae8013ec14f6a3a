#pragma once
// The walkable ground of a room as plain data and queries: a polygon (path 0 the outline, further paths
// holes, world coordinates), its baked visibility graph and blockers, and the path and reachability
// requests. The scene component of a walkable area feeds it and forwards to it.
//
// Requests are const: the connections to a request's start and target live only in that request. The
// area keeps the buffers of its last request to reuse them; requests run one at a time on the main thread.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/GraphSight.h"
#include "world/MovementAreaPoint.h"
#include "world/PathSearch.h"
#include "world/PathStep.h"
#include "world/PolygonShape.h"
#include "world/QueryGraph.h"

namespace OrbelSystem {

// What one Path request cost; for measurements.
struct PathQueryStats {
    int rayCasts = 0;
    int expansions = 0;
    bool searched = false;     // the straight line was blocked and the graph was searched
    bool searchFailed = false; // the search hit one of its limits
};

class WalkableArea {
public:
    PathStep::FacingOption facing = PathStep::FacingOption::MoveDirection;
    std::string animationParameter;

    void SetPolygon(std::vector<PolygonPath> paths);
    const PolygonShape& Polygon() const { return polygon_; }

    // Colliders on the blocker layer besides those of this area's bake.
    void SetOtherBlockers(std::vector<PolygonShape> shapes);

    // Bakes from the current polygon; on an unusable polygon logs the fault with areaName and keeps the
    // previous bake. Gives whether a new bake took place.
    bool BakeNavMesh(std::span<const TeleportEnds> teleports, std::string_view areaName);
    // Takes a bake stored with the scene.
    void SetBaked(BakedNavMesh baked);
    const BakedNavMesh& Baked() const { return baked_; }
    bool IsBaked() const { return baked_.concaveNodes.size() + baked_.computedConnections.size() + baked_.blockers.size() > 0; }

    // Walk steps from start to target in walking order, or nothing when there is no path.
    std::optional<std::vector<PathStep>> Path(host::Vec2 startPosRaw, host::Vec2 targetPosRaw,
                                              PathQueryStats* stats = nullptr) const;
    // A walkable point just past the edge nearest to a point outside the area.
    host::Vec2 GetReachablePoint(host::Vec2 point) const;
    bool IsPointReachable(host::Vec2 point) const { return polygon_.OverlapPoint(point); }
    host::Vec3 Constrain(host::Vec3 pos) const;

private:
    struct RequestBuffers {
        QueryGraph graph;
        PathSearch::Buffers search;
        std::vector<int> found;
    };

    void RebuildSight();
    // The line from a stored node to a point is tangent at the node and free of blockers.
    bool NodeLinks(int node, host::Vec2 to, PathQueryStats* stats) const;
    void AddStep(std::vector<PathStep>& steps, host::Vec3 position, bool isTeleport) const;

    PolygonShape polygon_;
    BakedNavMesh baked_;
    std::vector<PolygonShape> otherBlockers_;
    GraphSight sight_;
    mutable RequestBuffers buffers_;
};

}  // namespace OrbelSystem
