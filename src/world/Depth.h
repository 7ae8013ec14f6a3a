#pragma once
// Depth of a flat room: a DepthScaler sizes walkers by their height (samples ordered from the highest y
// down, blended between the two around the walker), DepthMarkers put walkers in front of a scenery
// sprite when at or below the marker and behind it when above.
//
// - With one sample or none, two defaults follow the designers' own: 0.5 at y = 1, 1 at y = -1.
// - Scales are relative to the walker's originalScale and divided by its parent's world scale, so the
//   world size is the same under any parent.
// - Destroying a scaler (its room unloaded) gives every walker its base scale back.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/render/Renderer.h"

namespace OrbelSystem {

class Movement;

struct ScalePoint {
    host::Vec3 position{};
    float scale = 1;

    template <class V>
    void VisitFields(V& v) {
        v("position", position);
        v("scale", scale);
    }
};

class DepthScaler : public host::Component {
public:
    float gizmoWidth = 2;
    std::vector<ScalePoint> _scalePoints;  // highest y first

    template <class V>
    void VisitFields(V& v) {
        v("gizmoWidth", gizmoWidth);
        v("_scalePoints", _scalePoints);
    }

    const std::vector<ScalePoint>& innerScalePoints();
    // The factor for a walker standing at height y.
    float FactorAt(float y);
    void Apply(Movement* movement);
    int FindClosestScalePoint(const Movement& target);
    static void RestoreAllScales();

protected:
    void OnDestroy() override { RestoreAllScales(); }

private:
    int FirstBelow(float y);
    std::vector<ScalePoint> inner_;
    bool innerBuilt_ = false;
    size_t builtFrom_ = 0;
};

class DepthMarker : public host::Component {
public:
    host::Weak<host::Renderer> _TargetRenderer;
    int aboveLayerOffset = 1;
    int belowLayerOffset = 1;
    std::vector<std::string> targetExclusively;  // entity names; empty: every walker
    host::Vec3 lineSubtractor{10, 0, 0};

    template <class V>
    void VisitFields(V& v) {
        v("_TargetRenderer", _TargetRenderer);
        v("aboveLayerOffset", aboveLayerOffset);
        v("belowLayerOffset", belowLayerOffset);
        v("targetExclusively", targetExclusively);
        v("lineSubtractor", lineSubtractor);
    }

    // The sprite sorted against: the designer's, else the first renderer on this object or up its parents.
    host::Renderer* TargetRenderer();
    // The target's sorting order; 0 (and an error line) without a target.
    int value();
    // The walker's sorting order after this marker, from its height, entity name and present order.
    int SortedOrder(float walkerY, std::string_view entityName, int order);
};

}  // namespace OrbelSystem
