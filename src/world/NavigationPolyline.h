#pragma once
// A walkable support that is a line of points: the positions of the object's children in child order,
// segment i joining child i to child i + 1. Walkers and rooms use it like a walkable area.
//
// - A path starts with the raw start, then the start's closest line point, the corner children between,
//   and ends on the target's closest line point: a target beside the line is always replaced, the start
//   never. It is never empty.
// - IsPointReachable compares a segment's distance excess with tolerance squared.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "world/INavigationSupplier.h"
#include "world/Line.h"

namespace OrbelSystem {

class NavigationPath : public host::Component, public INavigationSupplier {
public:
    PathStep::FacingOption facing = PathStep::FacingOption::MoveDirection;
    std::string animationParameter;
    float tolerance = 0.1f;

    template <class V>
    void VisitFields(V& v) {
        v("facing", facing);
        v("animationParameter", animationParameter);
        v("tolerance", tolerance);
    }

    struct ClosestPoint {
        host::Vec2 point;
        float distance = 0;
        int lowerIndex = 0;
        Line segment;
    };
    // Ties keep the earlier segment; with fewer than two children: zero point, largest float, index 0.
    ClosestPoint SegmentWithClosestPoint(host::Vec2 point) const;

    std::optional<std::vector<PathStep>> Path(host::Vec2 startPosRaw, host::Vec2 targetPosRaw) override;
    host::Vec2 GetReachablePoint(host::Vec2 point) override { return SegmentWithClosestPoint(point).point; }
    bool IsPointReachable(host::Vec2 point) override;
    host::Object* sceneObject() override { return GetObject(); }

    void ForEachSegment(const std::function<void(const Line&)>& action) const;
    // True when no condition is given.
    bool AnySegment(const std::function<bool(const Line&)>& condition) const;
    // No condition: an empty segment and true.
    std::pair<Line, bool> FirstSegment(const std::function<bool(const Line&)>& condition) const;

private:
    std::vector<host::Vec3> Corners() const;
};

}  // namespace OrbelSystem
