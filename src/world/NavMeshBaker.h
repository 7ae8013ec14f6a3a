#pragma once
// Computes a walkable area's graph nodes, their mutually visible connections and the blocker polygons that
// run-time straight-line tests cast against. Done once per area, ahead of time or at load.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/BlockerSet.h"
#include "world/MovementAreaPoint.h"

namespace OrbelSystem {

class NavMeshBaker {
public:
    // Blockers keep this far outside the walkable region.
    static constexpr float kBlockerClearance = 0.1f;

    // Logs "Cannot bake the walkable area <areaName>: <fault>." and gives nothing for an unusable polygon.
    // otherBlockers are colliders on the blocker layer that do not come from this bake.
    static std::optional<BakedNavMesh> BakeNavMesh(const std::vector<PolygonPath>& paths,
                                                   std::span<const TeleportEnds> teleports,
                                                   std::span<const PolygonShape> otherBlockers,
                                                   std::string_view areaName);

    // The outline's reflex corners in path order, then every vertex of every hole.
    static std::vector<host::Vec2> GetConcaveNodes(const std::vector<PolygonPath>& paths);
    // The outline pushed outward (inside a frame) or a hole pulled inward by kBlockerClearance.
    static std::optional<BlockerShape> GenerateInverse(const PolygonPath& path, bool IsCarve, std::string name);
    static std::vector<MovementAreaPoint> GetNodeConnections(std::span<const host::Vec2> concaveNodes,
                                                             const BlockerSet& blockers);
    static void GetTeleportConnections(std::vector<MovementAreaPoint>& points, std::span<const TeleportEnds> teleports,
                                       const BlockerSet& blockers);
    // Joins the two points with fixed connections of their 2D distance (or overWriteCosts when 0 or more)
    // when the straight line between them is free.
    static void TestCellConnection(std::vector<MovementAreaPoint>& points, int cell1, int cell2, const BlockerSet& blockers,
                                   float overWriteCosts);
    // Reverses one path; paths of two points or fewer stay as they are.
    static void InvertVertexOrder(std::vector<PolygonPath>& paths, int pathNumber);
};

}  // namespace OrbelSystem
