#pragma once
// A captured world position, world rotation and local scale of a scene object.
#include <bit>
#include <cstdint>

#include "core/SceneSide.h"

namespace OrbelSystem {

struct SavedTransform {
    SavedTransform() = default;
    explicit SavedTransform(const IEntitySceneSide& from) { CopyFrom(from); }

    void CopyFrom(const IEntitySceneSide& from);
    // Only when a transform was captured: scale, then position, then rotation.
    void ApplyTo(IEntitySceneSide& to) const;
    bool operator==(const SavedTransform&) const = default;
    // Nothing captured and every number +0, as most records not in the room save.
    bool IsDefaultValue() const {
        const float numbers[] = {positionX,  positionY,  positionZ,   rotationX,   rotationY,
                                 rotationZ,  rotationW,  localScaleX, localScaleY, localScaleZ};
        for (float f : numbers)
            if (std::bit_cast<std::uint32_t>(f) != 0) return false;
        return !hasTransformSaved;
    }

    bool hasTransformSaved = false;
    float positionX = 0, positionY = 0, positionZ = 0;
    float rotationX = 0, rotationY = 0, rotationZ = 0, rotationW = 0;
    float localScaleX = 0, localScaleY = 0, localScaleZ = 0;

    template <class V>
    void VisitFields(V& v) {
        v("hasTransformSaved", hasTransformSaved);
        v("positionX", positionX);
        v("positionY", positionY);
        v("positionZ", positionZ);
        v("rotationX", rotationX);
        v("rotationY", rotationY);
        v("rotationZ", rotationZ);
        v("rotationW", rotationW);
        v("localScaleX", localScaleX);
        v("localScaleY", localScaleY);
        v("localScaleZ", localScaleZ);
    }
};

}  // namespace OrbelSystem
