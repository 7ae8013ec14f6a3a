#include "world/NavMeshBaker.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "host/Log.h"
#include "host/Scratch.h"
#include "world/GeometryUtil.h"
#include "world/OutlineCheck.h"

namespace OrbelSystem {

using host::Vec2;

std::vector<Vec2> NavMeshBaker::GetConcaveNodes(const std::vector<PolygonPath>& paths) {
    std::vector<Vec2> nodes;
    ConcaveNodesInto(paths, nodes);
    return nodes;
}

void NavMeshBaker::ConcaveNodesInto(const std::vector<PolygonPath>& paths, std::vector<Vec2>& nodes) {
    nodes.clear();
    if (paths.empty()) return;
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
}

std::optional<BlockerShape> NavMeshBaker::GenerateInverse(const PolygonPath& path, bool IsCarve, std::string name) {
    BlockerShape shape;
    if (!InverseInto(path, IsCarve, shape)) return std::nullopt;
    shape.name = std::move(name);
    return shape;
}

bool NavMeshBaker::InverseInto(const PolygonPath& path, bool IsCarve, BlockerShape& shape) {
    size_t n = path.size();
    if (n < 3) return false;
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

    // A carve is the offset path; an inverse is a frame round the outline, then the offset path.
    shape.paths.resize(IsCarve ? 1 : 2);
    if (!IsCarve) shape.paths[0].assign({{minX - 1, maxY + 1}, {maxX + 1, maxY + 1}, {maxX + 1, minY - 1}, {minX - 1, minY - 1}});
    PolygonPath& offsetPath = shape.paths.back();
    offsetPath.clear();
    offsetPath.reserve(n);
    bool caseOne = (IsCarve && S < 0) || (!IsCarve && S > 0);
    host::Scratch<std::optional<Vec2>> offsetList;
    std::vector<std::optional<Vec2>>& offsets = *offsetList;
    if (S != 0) {
        offsets.resize(n);
        CornerOffsets(path, kBlockerClearance, offsets);
    }
    for (size_t i = 0; S != 0 && i < n; ++i) {
        Vec2 v = path[i];
        // Two edges on one line have no bisector (0.1 / sin 0); the neighbouring offsets already give the
        // exact line there, so the corner is left out. Repeated points are left out for the same reason.
        const std::optional<Vec2>& offset = offsets[i];
        if (!offset) continue;
        bool concave = GeometryUtil::IsVertexConcave(path, static_cast<int>(i));
        float sign = caseOne ? (concave ? 1.0f : -1.0f) : (concave ? -1.0f : 1.0f);
        offsetPath.push_back(v + *offset * sign);
    }
    return true;
}

namespace {

bool CellsConnect(std::span<const MovementAreaPoint> points, int cell1, int cell2, const GraphSight& sight) {
    Vec2 a = points[cell1].coordinates.xy(), b = points[cell2].coordinates.xy();
    // The tangent tests cost a few cross products each, the line test a walk through the blocker grid.
    return sight.Touches(cell1, b) && sight.Touches(cell2, a) && sight.NodeSees(cell1, b);
}

void Connect(std::span<MovementAreaPoint> points, int cell1, int cell2, float overWriteCosts) {
    float cost = overWriteCosts >= 0 ? overWriteCosts
                                     : Vec2::Distance(points[cell1].coordinates.xy(), points[cell2].coordinates.xy());
    points[cell1].fixedNeighbours.emplace_back(cell2, cost);
    points[cell2].fixedNeighbours.emplace_back(cell1, cost);
}

void Reset(MovementAreaPoint& point, host::Vec3 at, bool partOfTeleport) {
    point.coordinates = at;
    point.fixedNeighbours.clear();
    point.partOfTeleport = partOfTeleport;
}

// Teleport ends go after the corners and are tested against the corners only, never against each other.
// They are free points, so a line to one need only be tangent at the corner. points holds their places.
void TeleportConnectionsAt(std::span<MovementAreaPoint> points, int corners, std::span<const TeleportEnds> teleports,
                           GraphSight& sight) {
    for (size_t t = 0; t < teleports.size(); ++t) {
        int a = corners + 2 * static_cast<int>(t);
        int b = a + 1;
        Reset(points[a], teleports[t].PointA, true);
        Reset(points[b], teleports[t].PointB, true);
        sight.AddNodes({}, points.first(b + 1));
        points[a].fixedNeighbours.emplace_back(b, 0.0f);
        points[b].fixedNeighbours.emplace_back(a, 0.0f);
        for (int p = 0; p < corners; ++p) {
            if (CellsConnect(points, p, a, sight)) Connect(points, p, a, -1);
            if (CellsConnect(points, p, b, sight)) Connect(points, p, b, -1);
        }
    }
}

}  // namespace

void NavMeshBaker::TestCellConnection(std::vector<MovementAreaPoint>& points, int cell1, int cell2,
                                      const GraphSight& sight, float overWriteCosts) {
    if (CellsConnect(points, cell1, cell2, sight)) Connect(points, cell1, cell2, overWriteCosts);
}

std::vector<MovementAreaPoint> NavMeshBaker::GetNodeConnections(std::span<const Vec2> concaveNodes,
                                                                const std::vector<PolygonPath>& paths, GraphSight& sight) {
    std::vector<MovementAreaPoint> points(concaveNodes.size());
    NodeConnectionsInto(concaveNodes, paths, sight, points);
    return points;
}

void NavMeshBaker::NodeConnectionsInto(std::span<const Vec2> concaveNodes, const std::vector<PolygonPath>& paths,
                                       GraphSight& sight, std::span<MovementAreaPoint> allPoints) {
    std::span<MovementAreaPoint> points = allPoints.first(concaveNodes.size());
    for (size_t i = 0; i < concaveNodes.size(); ++i) Reset(points[i], host::Vec3(concaveNodes[i], 0), false);
    sight.AddNodes(paths, points);
    // Pairs in sight first, so each list is allocated once; the lists come out as pair by pair testing gives.
    int count = static_cast<int>(points.size());
    host::Scratch<std::pair<int, int>> inSightList;
    host::Scratch<int> degreeList;
    std::vector<std::pair<int, int>>& inSight = *inSightList;
    std::vector<int>& degree = *degreeList;
    degree.assign(points.size(), 0);
    // Bit j of row i: node j touches node i's position, found four nodes at a time. A pair is tested
    // for blockers only when each touches the other (CellsConnect's order of tests).
    size_t words = (points.size() + 63) / 64;
    host::Scratch<std::uint64_t> touchList;
    std::vector<std::uint64_t>& touch = *touchList;
    touch.resize(points.size() * words);
    for (int i = 0; i < count; ++i) sight.NodesTouching(points[i].coordinates.xy(), std::span(touch).subspan(i * words, words));
    auto touches = [&](int node, int towards) { return touch[towards * words + node / 64] >> (node % 64) & 1; };
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (touches(i, j) && touches(j, i) && sight.NodeSees(i, points[j].coordinates.xy())) {
                inSight.emplace_back(i, j);
                ++degree[i];
                ++degree[j];
            }
    for (int i = 0; i < count; ++i) points[i].fixedNeighbours.reserve(degree[i]);
    for (auto [i, j] : inSight) Connect(points, i, j, -1);
}

void NavMeshBaker::GetTeleportConnections(std::vector<MovementAreaPoint>& points,
                                          std::span<const TeleportEnds> teleports, GraphSight& sight) {
    int corners = static_cast<int>(points.size());
    points.resize(points.size() + 2 * teleports.size());
    TeleportConnectionsAt(points, corners, teleports, sight);
}

std::optional<BakedNavMesh> NavMeshBaker::BakeNavMesh(const std::vector<PolygonPath>& paths,
                                                      std::span<const TeleportEnds> teleports,
                                                      std::span<const PolygonShape> otherBlockers,
                                                      std::string_view areaName, GraphSight* sight) {
    BakedNavMesh baked;
    GraphSight local;
    if (!BakeNavMeshInto(paths, teleports, otherBlockers, areaName, baked, sight ? *sight : local)) return std::nullopt;
    return baked;
}

bool NavMeshBaker::BakeNavMeshInto(const std::vector<PolygonPath>& paths, std::span<const TeleportEnds> teleports,
                                   std::span<const PolygonShape> otherBlockers, std::string_view areaName,
                                   BakedNavMesh& baked, GraphSight& sight) {
    if (auto fault = FindOutlineFault(paths)) {
        host::Log::Error("Cannot bake the walkable area " + std::string(areaName) + ": " + *fault + ".");
        return false;
    }
    ConcaveNodesInto(paths, baked.concaveNodes);
    // Blockers already there keep their paths' room.
    size_t blockers = 0;
    auto add = [&](const PolygonPath& path, bool isCarve, auto&& name) {
        if (baked.blockers.size() <= blockers) baked.blockers.emplace_back();
        if (!InverseInto(path, isCarve, baked.blockers[blockers])) return;
        name(baked.blockers[blockers].name);
        ++blockers;
    };
    baked.blockers.reserve(paths.size());
    add(paths[0], false, [](std::string& name) { name = "NavMeshInverse"; });
    for (size_t i = 1; i < paths.size(); ++i)
        add(paths[i], true, [i](std::string& name) { name = "Carve_" + std::to_string(i); });
    baked.blockers.resize(blockers);

    sight.Fill(otherBlockers, baked.blockers);
    // Points already there keep their lists' room.
    int corners = static_cast<int>(baked.concaveNodes.size());
    baked.computedConnections.resize(corners + 2 * teleports.size());
    NodeConnectionsInto(baked.concaveNodes, paths, sight, baked.computedConnections);
    TeleportConnectionsAt(baked.computedConnections, corners, teleports, sight);
    return true;
}

void NavMeshBaker::InvertVertexOrder(std::vector<PolygonPath>& paths, int pathNumber) {
    if (pathNumber < 0 || pathNumber >= static_cast<int>(paths.size())) return;
    PolygonPath& p = paths[pathNumber];
    if (p.size() <= 2) return;
    std::reverse(p.begin(), p.end());
}

}  // namespace OrbelSystem
