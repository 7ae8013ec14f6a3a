#pragma once
// Computes a walkable area's graph nodes, their mutually visible connections and the blocker polygons that
// run-time straight-line tests cast against. Done once per area, ahead of time or at load.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/GraphSight.h"
#include "world/MovementAreaPoint.h"

namespace OrbelSystem {

class NavMeshBaker {
public:
    // Blockers keep this far outside the walkable region.
    static constexpr float kBlockerClearance = 0.1f;

    // Logs "Cannot bake the walkable area <areaName>: <fault>." and gives nothing for an unusable polygon.
    // otherBlockers are colliders on the blocker layer that do not come from this bake. The graph holds
    // only the connections that are tangent at both ends; sight, when given, gets the blockers and nodes
    // the bake used, so an area answers requests without building them again.
    static std::optional<BakedNavMesh> BakeNavMesh(const std::vector<PolygonPath>& paths,
                                                   std::span<const TeleportEnds> teleports,
                                                   std::span<const PolygonShape> otherBlockers,
                                                   std::string_view areaName, GraphSight* sight = nullptr);
    // The same into a bake and sight that keep their lists' room; both are left as they were when the
    // polygon is unusable (gives false).
    static bool BakeNavMeshInto(const std::vector<PolygonPath>& paths, std::span<const TeleportEnds> teleports,
                                std::span<const PolygonShape> otherBlockers, std::string_view areaName,
                                BakedNavMesh& baked, GraphSight& sight);

    // The outline's reflex corners in path order, then every vertex of every hole.
    static std::vector<host::Vec2> GetConcaveNodes(const std::vector<PolygonPath>& paths);
    static void ConcaveNodesInto(const std::vector<PolygonPath>& paths, std::vector<host::Vec2>& nodes);
    // The outline pushed outward (inside a frame) or a hole pulled inward by kBlockerClearance.
    static std::optional<BlockerShape> GenerateInverse(const PolygonPath& path, bool IsCarve, std::string name);
    // The same into a shape whose paths keep their room; its name is left as it is. False for fewer than three points.
    static bool InverseInto(const PolygonPath& path, bool IsCarve, BlockerShape& shape);
    // The nodes of concaveNodes (taken from paths) and their connections; sight gets the nodes.
    static std::vector<MovementAreaPoint> GetNodeConnections(std::span<const host::Vec2> concaveNodes,
                                                             const std::vector<PolygonPath>& paths, GraphSight& sight);
    // The same into the first points (at least one per node), whose connection lists keep their room.
    static void NodeConnectionsInto(std::span<const host::Vec2> concaveNodes, const std::vector<PolygonPath>& paths,
                                    GraphSight& sight, std::span<MovementAreaPoint> points);
    static void GetTeleportConnections(std::vector<MovementAreaPoint>& points, std::span<const TeleportEnds> teleports,
                                       GraphSight& sight);
    // Joins the two points with fixed connections of their 2D distance (or overWriteCosts when 0 or more)
    // when the straight line between them is free and tangent at both ends. Both must be nodes of sight.
    static void TestCellConnection(std::vector<MovementAreaPoint>& points, int cell1, int cell2, const GraphSight& sight,
                                   float overWriteCosts);
    // Reverses one path; paths of two points or fewer stay as they are.
    static void InvertVertexOrder(std::vector<PolygonPath>& paths, int pathNumber);
};

}  // namespace OrbelSystem
