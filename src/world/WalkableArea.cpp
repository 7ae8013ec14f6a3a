#include "world/WalkableArea.h"

#include <algorithm>
#include <cfloat>

#include "host/Log.h"
#include "host/NumberText.h"
#include "world/GeometryUtil.h"
#include "world/Line.h"
#include "world/NavMeshBaker.h"
#include "world/PathSearch.h"
#include "world/QueryGraph.h"

namespace OrbelSystem {

using host::Vec2;
using host::Vec3;

void WalkableArea::SetPolygon(std::vector<PolygonPath> paths) { polygon_ = PolygonShape(std::move(paths)); }

void WalkableArea::SetOtherBlockers(std::vector<PolygonShape> shapes) {
    otherBlockers_ = std::move(shapes);
    RebuildSight();
}

bool WalkableArea::BakeNavMesh(std::span<const TeleportEnds> teleports, std::string_view areaName) {
    // A bake again reuses the room of the last one.
    return NavMeshBaker::BakeNavMeshInto(polygon_.Paths(), teleports, otherBlockers_, areaName, baked_, sight_);
}

void WalkableArea::SetBaked(BakedNavMesh baked) {
    baked_ = std::move(baked);
    RebuildSight();
}

void WalkableArea::RebuildSight() {
    sight_.Fill(otherBlockers_, baked_.blockers);
    sight_.AddNodes(polygon_.Paths(), baked_.computedConnections);
}

bool WalkableArea::NodeLinks(int node, Vec2 to, PathQueryStats* stats) const {
    if (!sight_.Touches(node, to)) return false;
    if (stats) ++stats->rayCasts;
    return sight_.NodeSees(node, to);
}

void WalkableArea::AddStep(std::vector<PathStep>& steps, Vec3 position, bool isTeleport) const {
    // Made in place: most areas leave the walk switch to the walker, and an empty name is then neither
    // copied nor moved.
    PathStep& step = steps.emplace_back();
    step.facing = facing;
    step.position = position;
    step.isTeleport = isTeleport;
    if (!animationParameter.empty()) step.animationParameter = animationParameter;
}

Vec2 WalkableArea::GetReachablePoint(Vec2 point) const {
    float best = FLT_MAX;
    Vec2 result = point;
    auto consider = [&](Vec2 a, Vec2 b, float pastEdge, bool mustBeReachable) {
        Vec2 c = Line(Vec3(a), Vec3(b)).ClosestPoint2D(point);
        Vec2 d = c - point;
        float l = d.Length();
        d = l <= 0.00001f ? Vec2{} : d / l;
        Vec2 candidate = c + d * pastEdge;
        float distance = Vec2::Distance(point, candidate);
        if (distance < best && (!mustBeReachable || IsPointReachable(candidate))) {
            best = distance;
            result = candidate;
        }
    };
    for (const PolygonPath& path : polygon_.Paths()) {
        if (path.empty()) continue;
        for (size_t i = 1; i < path.size(); ++i) consider(path[i - 1], path[i], 0.01f, true);
        // The closing edge is taken unchecked, a little further in.
        consider(path.back(), path.front(), 0.05f, false);
    }
    return result;
}

Vec3 WalkableArea::Constrain(Vec3 pos) const {
    if (IsPointReachable(pos.xy())) return pos;
    return Vec3(GetReachablePoint(pos.xy()), 0);
}

std::optional<std::vector<PathStep>> WalkableArea::Path(Vec2 startPosRaw, Vec2 targetPosRaw,
                                                        PathQueryStats* stats) const {
    if (!GeometryUtil::WithinRoomReach(startPosRaw) || !GeometryUtil::WithinRoomReach(targetPosRaw)) {
        host::Log::Error("No path from (" + host::FloatToText(startPosRaw.x) + ", " + host::FloatToText(startPosRaw.y) +
                         ") to (" + host::FloatToText(targetPosRaw.x) + ", " + host::FloatToText(targetPosRaw.y) +
                         "): a point lies beyond any room");
        return std::nullopt;
    }
    bool startReachable = IsPointReachable(startPosRaw);
    Vec2 start = startReachable ? startPosRaw : GetReachablePoint(startPosRaw);
    bool targetRawReachable = IsPointReachable(targetPosRaw);
    Vec2 target = targetRawReachable ? targetPosRaw : GetReachablePoint(targetPosRaw);

    // The fallback asks about the adjusted ends: a start that could not be moved into the area walks
    // straight to a target that is (or was moved) inside.
    bool startStillOutside = !startReachable && !IsPointReachable(start);
    if (stats) ++stats->rayCasts;
    bool blocked = startStillOutside ? sight_.Raycast(start, target) : sight_.RaycastFromWalkable(start, target);
    if (!blocked || (startStillOutside && (targetRawReachable || IsPointReachable(target)))) {
        std::vector<PathStep> straight;
        straight.reserve(2);
        AddStep(straight, Vec3(start, 0), false);
        AddStep(straight, Vec3(target, 0), false);
        return straight;
    }

    const std::vector<MovementAreaPoint>& points = baked_.computedConnections;
    QueryGraph& graph = buffers_.graph;
    graph.Reset(points);
    int S = graph.AddPoint(Vec3(start, 0));
    int T = graph.AddPoint(Vec3(target, 0));
    // Every node's line to the start is needed when the start is expanded; the way back to the start is
    // never better than where the search began, so it is left out. A node's line to the target matters
    // only when that node is expanded (the target itself never is), so it is cast then; the search sees
    // the same neighbours in the same order either way. Only lines tangent at the node can be part of a
    // shortest path, so the others are not cast.
    sight_.ForEachNodeTouching(start, [&](int p) {
        if (stats) ++stats->rayCasts;
        if (sight_.NodeSees(p, start)) graph.AddOneWayConnection(S, p, Vec2::Distance(points[p].coordinates.xy(), start));
    });
    struct ToTarget final : QueryGraph::TargetLinks {
        const WalkableArea& area;
        Vec2 target;
        PathQueryStats* stats;
        ToTarget(const WalkableArea& a, Vec2 t, PathQueryStats* s) : area(a), target(t), stats(s) {}
        bool Link(int p, float& cost) const override {
            if (!area.NodeLinks(p, target, stats)) return false;
            cost = Vec2::Distance(area.baked_.computedConnections[p].coordinates.xy(), target);
            return true;
        }
    } toTarget(*this, target, stats);
    graph.SetLazyTargetLink(T, &toTarget);

    PathSearch search(graph, S, T, buffers_.search);
    search.FindPath();
    if (stats) {
        stats->searched = true;
        stats->expansions = search.expansions();
        stats->searchFailed = search.hadError();
    }
    std::vector<int>& found = buffers_.found;
    if (!search.GetPath(found)) return std::nullopt;

    // Found points run target first, so they are taken from the back; only the far end of a teleport, the
    // second of two teleport points in walking order, is jumped to.
    std::vector<PathStep> steps;
    steps.reserve(found.size() + 1);
    if (!startReachable) AddStep(steps, Vec3(startPosRaw, 0), false);
    for (size_t i = found.size(); i-- > 0;) {
        int cell = found[i];
        bool teleport = graph.PartOfTeleport(cell) && !(i > 0 && graph.PartOfTeleport(found[i - 1]));
        AddStep(steps, graph.Coordinates(cell), teleport);
    }
    return steps;
}

}  // namespace OrbelSystem
