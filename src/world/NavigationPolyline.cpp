/*
 * Answers walking queries on a line of corner points. Each query reads the corners afresh from the
 * child objects, so a moved child counts from the next call. The nearest-segment search feeds
 * Path, which joins two projected points through the corners between them, while the reachability
 * test runs through AnySegment and FirstSegment.
 */
#include "world/NavigationPolyline.h"

#include <limits>

#include "host/Object.h"

namespace OrbelSystem {

std::vector<host::Vec3> NavigationPath::Corners() const {
    std::vector<host::Vec3> corners;
    for (const host::Object* child : GetObject()->Children()) corners.push_back(child->Position());
    return corners;
}

void NavigationPath::ForEachSegment(const std::function<void(const Line&)>& action) const {
    const std::vector<host::Vec3> c = Corners();
    // Written as i + 1 < size because size() - 1 would wrap to a huge number with no corners.
    for (std::size_t i = 0; i + 1 < c.size(); ++i) action(Line(c[i], c[i + 1]));
}

bool NavigationPath::AnySegment(const std::function<bool(const Line&)>& condition) const {
    if (!condition) return true;
    return FirstSegment(condition).second;
}

std::pair<Line, bool> NavigationPath::FirstSegment(const std::function<bool(const Line&)>& condition) const {
    if (!condition) return {Line(), true};
    const std::vector<host::Vec3> c = Corners();
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        if (Line l(c[i], c[i + 1]); condition(l)) return {l, true};
    return {Line(), false};
}

NavigationPath::ClosestPoint NavigationPath::SegmentWithClosestPoint(host::Vec2 point) const {
    ClosestPoint best{{}, std::numeric_limits<float>::max(), 0, Line()};
    const std::vector<host::Vec3> c = Corners();
    for (int i = 0; i + 1 < static_cast<int>(c.size()); ++i) {
        const Line segment(c[i], c[i + 1]);
        // This c hides the corner list of the same name, so the segment has to be built before it.
        const host::Vec2 c = segment.ClosestPoint2D(point);
        const float d = host::Vec2::Distance(point, c);
        if (d < best.distance) best = {c, d, i, segment};
    }
    return best;
}

bool NavigationPath::IsPointReachable(host::Vec2 point) {
    return AnySegment([&](const Line& l) { return l.PointOnLine2D(point, tolerance); });
}

std::optional<std::vector<PathStep>> NavigationPath::Path(host::Vec2 startPosRaw, host::Vec2 targetPosRaw) {
    const ClosestPoint start = SegmentWithClosestPoint(startPosRaw);
    const ClosestPoint target = SegmentWithClosestPoint(targetPosRaw);
    const std::vector<host::Vec3> corners = Corners();
    std::vector<PathStep> steps;
    auto add = [&](host::Vec3 p) { steps.emplace_back(p, false, facing, animationParameter); };
    // The raw start and both projected points get z 0, while corners keep their own z.
    add({startPosRaw.x, startPosRaw.y, 0});
    add({start.point.x, start.point.y, 0});
    // Walking from segment 0 to segment 2 adds corners 1 and 2; walking back adds 2, then 1. When
    // both points lie on the same segment, the else loop runs zero times and no corner is added.
    if (start.lowerIndex < target.lowerIndex)
        for (int i = start.lowerIndex + 1; i <= target.lowerIndex; ++i) add(corners[i]);
    else
        for (int i = start.lowerIndex; i > target.lowerIndex; --i) add(corners[i]);
    add({target.point.x, target.point.y, 0});
    return steps;
}

}  // namespace OrbelSystem
