/*
 * Turns a walker's height into a scale and a sorting order. The scale comes from a cached copy of
 * the designers' samples: the first one below the walker is blended with its upper neighbour, and
 * the result goes to Movement::ScaleTo. A marker changes the sorting order only when the walker's
 * order puts it on the wrong side of the sprite for its height.
 */
#include "world/Depth.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/Object.h"
#include "world/Movement.h"

namespace OrbelSystem {

const std::vector<ScalePoint>& DepthScaler::innerScalePoints() {
    // Built once per designer list; the designers' samples do not change while the room runs.
    if (!innerBuilt_ || builtFrom_ != _scalePoints.size()) {
        inner_ = _scalePoints;
        if (inner_.size() <= 1) {
            inner_.push_back({{0, 1, 0}, 0.5f});
            inner_.push_back({{0, -1, 0}, 1});
        }
        innerBuilt_ = true;
        builtFrom_ = _scalePoints.size();
    }
    return inner_;
}

// Falls back to the last sample when none lies strictly below y. The list has at least two entries
// here, because innerScalePoints fills up short ones, so the index is valid.
int DepthScaler::FirstBelow(float y) {
    const auto& points = innerScalePoints();
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].position.y < y) return static_cast<int>(i);
    return static_cast<int>(points.size()) - 1;
}

int DepthScaler::FindClosestScalePoint(const Movement& target) { return FirstBelow(target.GetObject()->Position().y); }

float DepthScaler::FactorAt(float y) {
    const auto& points = innerScalePoints();
    if (y < points.back().position.y) return points.back().scale;
    const int i = FirstBelow(y);
    if (i == 0) return points.front().scale;
    const ScalePoint& lower = points[i];
    const ScalePoint& upper = points[i - 1];
    const float span = host::Vec3::Distance(lower.position, upper.position);
    if (span <= 0) return lower.scale;
    // With samples 0.5 at y = 1 and 1 at y = -1, a walker at y = 0 gets 1 - (1 - 0.5) * 1 / 2 =
    // 0.75.
    return lower.scale - (lower.scale - upper.scale) * std::fabs(y - lower.position.y) / span;
}

void DepthScaler::Apply(Movement* movement) {
    if (!movement || !movement->GetObject()->ActiveInHierarchy()) return;
    movement->ScaleTo(FactorAt(movement->GetObject()->Position().y));
}

void DepthScaler::RestoreAllScales() {
    for (auto& [name, walker] : Movement::ByName())
        if (walker && walker->GetObject()->ActiveInHierarchy()) walker->ScaleTo(1);
}

host::Renderer* DepthMarker::TargetRenderer() {
    if (!_TargetRenderer) {
        // The renderer found is kept, so the climb is repeated only while none is held.
        for (host::Object* o = GetObject(); o && !_TargetRenderer; o = o->Parent())
            _TargetRenderer = o->GetComponent<host::Renderer>();
    }
    return _TargetRenderer.Get();
}

int DepthMarker::value() {
    if (host::Renderer* target = TargetRenderer()) return target->sortingOrder;
    const host::Object* parent = GetObject()->Parent();
    host::Log::Error("No TargetRender set for DepthMarker on " + (parent ? parent->Name() : GetObject()->Name()) +
                     ", and no SpriteRenderer was found on that parent.");
    return 0;
}

int DepthMarker::SortedOrder(float walkerY, std::string_view entityName, int order) {
    if (!targetExclusively.empty() &&
        std::find(targetExclusively.begin(), targetExclusively.end(), entityName) == targetExclusively.end())
        return order;
    const int sprite = value();
    const float markerY = GetObject()->Position().y;
    // With the sprite at 10 and both offsets 1, a walker below the marker with order 5 gets 11,
    // and one above it with order 12 gets 9. An order equal to the sprite's stays as it is.
    if (walkerY <= markerY && order < sprite) return sprite + aboveLayerOffset;
    if (walkerY > markerY && order > sprite) return sprite - belowLayerOffset;
    return order;
}

}  // namespace OrbelSystem
