#include "world/NavMeshBaker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "host/Log.h"
#include "host/Scratch.h"
#include "world/GeometryUtil.h"
#include "world/OutlineCheck.h"

namespace OrbelSystem {

using host::Vec2;

std::vector<Vec2> NavMeshBaker::GetConcaveNodes(const std::vector<PolygonPath>& paths) {
    std::vector<Vec2> nodes;
    if (paths.empty()) return nodes;
    const PolygonPath& outline = paths[0];
    // A counter-clockwise outline has its reflex corners where it turns right; take those rather than
    // the convex ones, so either drawing direction gives the same graph.
    bool clockwise = GeometryUtil::IsPathClockwise(outline);
    size_t holeNodes = 0;
    for (size_t h = 1; h < paths.size(); ++h) holeNodes += paths[h].size();
    nodes.reserve(outline.size() + holeNodes);
    for (size_t i = 0; i < outline.size(); ++i) {
        float t = CornerTurn(outline, i);
        if (clockwise ? t > 0 : t < 0) nodes.push_back(outline[i]);
    }
    for (size_t h = 1; h < paths.size(); ++h) nodes.insert(nodes.end(), paths[h].begin(), paths[h].end());
    return nodes;
}

std::optional<BlockerShape> NavMeshBaker::GenerateInverse(const PolygonPath& path, bool IsCarve, std::string name) {
    size_t n = path.size();
    if (n < 3) return std::nullopt;
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX, S = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = path[i];
        const Vec2& b = path[(i + 1) % n];
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
        S += (b.x - a.x) * (a.y + b.y);
    }

    PolygonPath offsetPath;
    offsetPath.reserve(n);
    bool caseOne = (IsCarve && S < 0) || (!IsCarve && S > 0);
    for (size_t i = 0; S != 0 && i < n; ++i) {
        Vec2 v = path[i];
        // Two edges on one line have no bisector (0.1 / sin 0); the neighbouring offsets already give the
        // exact line there, so the corner is left out. Repeated points are left out for the same reason.
        auto offset = CornerOffset(path[(i + n - 1) % n] - v, path[(i + 1) % n] - v, kBlockerClearance);
        if (!offset) continue;
        bool concave = GeometryUtil::IsVertexConcave(path, static_cast<int>(i));
        float sign = caseOne ? (concave ? 1.0f : -1.0f) : (concave ? -1.0f : 1.0f);
        offsetPath.push_back(v + *offset * sign);
    }

    BlockerShape shape{std::move(name), {}};
    shape.paths.reserve(IsCarve ? 1 : 2);
    if (IsCarve) {
        shape.paths.push_back(std::move(offsetPath));
    } else {
        shape.paths.push_back({{minX - 1, maxY + 1}, {maxX + 1, maxY + 1}, {maxX + 1, minY - 1}, {minX - 1, minY - 1}});
        shape.paths.push_back(std::move(offsetPath));
    }
    return shape;
}

namespace {

bool CellsConnect(const std::vector<MovementAreaPoint>& points, int cell1, int cell2, const GraphSight& sight) {
    Vec2 a = points[cell1].coordinates.xy(), b = points[cell2].coordinates.xy();
    // The tangent tests cost a few cross products each, the line test a walk through the blocker grid.
    return sight.Touches(cell1, b) && sight.Touches(cell2, a) && sight.NodeSees(cell1, b);
}

void Connect(std::vector<MovementAreaPoint>& points, int cell1, int cell2, float overWriteCosts) {
    float cost = overWriteCosts >= 0 ? overWriteCosts
                                     : Vec2::Distance(points[cell1].coordinates.xy(), points[cell2].coordinates.xy());
    points[cell1].fixedNeighbours.emplace_back(cell2, cost);
    points[cell2].fixedNeighbours.emplace_back(cell1, cost);
}

}  // namespace

void NavMeshBaker::TestCellConnection(std::vector<MovementAreaPoint>& points, int cell1, int cell2,
                                      const GraphSight& sight, float overWriteCosts) {
    if (CellsConnect(points, cell1, cell2, sight)) Connect(points, cell1, cell2, overWriteCosts);
}

std::vector<MovementAreaPoint> NavMeshBaker::GetNodeConnections(std::span<const Vec2> concaveNodes,
                                                                const std::vector<PolygonPath>& paths, GraphSight& sight) {
    std::vector<MovementAreaPoint> points(concaveNodes.size());
    for (size_t i = 0; i < concaveNodes.size(); ++i) points[i].coordinates = host::Vec3(concaveNodes[i], 0);
    sight.AddNodes(paths, points);
    // Pairs in sight first, so each list is allocated once; the lists come out as pair by pair testing gives.
    int count = static_cast<int>(points.size());
    host::Scratch<std::pair<int, int>> inSightList;
    host::Scratch<int> degreeList;
    std::vector<std::pair<int, int>>& inSight = *inSightList;
    std::vector<int>& degree = *degreeList;
    degree.assign(points.size(), 0);
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (CellsConnect(points, i, j, sight)) {
                inSight.emplace_back(i, j);
                ++degree[i];
                ++degree[j];
            }
    for (int i = 0; i < count; ++i) points[i].fixedNeighbours.reserve(degree[i]);
    for (auto [i, j] : inSight) Connect(points, i, j, -1);
    return points;
}

void NavMeshBaker::GetTeleportConnections(std::vector<MovementAreaPoint>& points,
                                          std::span<const TeleportEnds> teleports, GraphSight& sight) {
    // Teleport ends go after the corners and are tested against the corners only, never against each other.
    // They are free points, so a line to one need only be tangent at the corner.
    int corners = static_cast<int>(points.size());
    points.reserve(points.size() + 2 * teleports.size());
    for (const TeleportEnds& t : teleports) {
        int a = static_cast<int>(points.size());
        int b = a + 1;
        points.push_back({t.PointA, {}, true});
        points.push_back({t.PointB, {}, true});
        sight.AddNodes({}, points);
        points[a].fixedNeighbours.emplace_back(b, 0.0f);
        points[b].fixedNeighbours.emplace_back(a, 0.0f);
        for (int p = 0; p < corners; ++p) {
            TestCellConnection(points, p, a, sight, -1);
            TestCellConnection(points, p, b, sight, -1);
        }
    }
}

std::optional<BakedNavMesh> NavMeshBaker::BakeNavMesh(const std::vector<PolygonPath>& paths,
                                                      std::span<const TeleportEnds> teleports,
                                                      std::span<const PolygonShape> otherBlockers,
                                                      std::string_view areaName, GraphSight* sight) {
    if (auto fault = FindOutlineFault(paths)) {
        host::Log::Error("Cannot bake the walkable area " + std::string(areaName) + ": " + *fault + ".");
        return std::nullopt;
    }
    BakedNavMesh baked;
    baked.concaveNodes = GetConcaveNodes(paths);
    baked.blockers.reserve(paths.size());
    if (auto inverse = GenerateInverse(paths[0], false, "NavMeshInverse")) baked.blockers.push_back(std::move(*inverse));
    for (size_t i = 1; i < paths.size(); ++i)
        if (auto carve = GenerateInverse(paths[i], true, "Carve_" + std::to_string(i)))
            baked.blockers.push_back(std::move(*carve));

    GraphSight local(BlockerShapes(otherBlockers, baked.blockers), otherBlockers.size());
    baked.computedConnections = GetNodeConnections(baked.concaveNodes, paths, local);
    GetTeleportConnections(baked.computedConnections, teleports, local);
    if (sight) *sight = std::move(local);
    return baked;
}

std::vector<PolygonShape> NavMeshBaker::BlockerShapes(std::span<const PolygonShape> otherBlockers,
                                                      std::span<const BlockerShape> baked) {
    std::vector<PolygonShape> shapes;
    shapes.reserve(otherBlockers.size() + baked.size());
    shapes.assign(otherBlockers.begin(), otherBlockers.end());
    for (const BlockerShape& b : baked) shapes.emplace_back(b.paths);
    return shapes;
}

void NavMeshBaker::InvertVertexOrder(std::vector<PolygonPath>& paths, int pathNumber) {
    if (pathNumber < 0 || pathNumber >= static_cast<int>(paths.size())) return;
    PolygonPath& p = paths[pathNumber];
    if (p.size() <= 2) return;
    std::reverse(p.begin(), p.end());
}

}  // namespace OrbelSystem
