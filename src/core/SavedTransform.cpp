/*
 * Copies a scene object's transform into plain number fields and writes it back, with
 * hasTransformSaved marking a real capture.
 */
#include "core/SavedTransform.h"

namespace OrbelSystem {

void SavedTransform::CopyFrom(const IEntitySceneSide& from) {
    const host::Vec3 p = from.position();
    const host::Quat r = from.rotation();
    const host::Vec3 s = from.localScale();
    positionX = p.x, positionY = p.y, positionZ = p.z;
    rotationX = r.x, rotationY = r.y, rotationZ = r.z, rotationW = r.w;
    localScaleX = s.x, localScaleY = s.y, localScaleZ = s.z;
    hasTransformSaved = true;
}

void SavedTransform::ApplyTo(IEntitySceneSide& to) const {
    // The fields start as zeros; applying them would collapse the object to scale 0 at the origin.
    if (!hasTransformSaved) return;
    to.localScale({localScaleX, localScaleY, localScaleZ});
    to.position({positionX, positionY, positionZ});
    to.rotation({rotationX, rotationY, rotationZ, rotationW});
}

}  // namespace OrbelSystem
