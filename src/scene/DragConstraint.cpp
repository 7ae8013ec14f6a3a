/*
 * Holds dragged positions inside a rectangle, fixed or taken from the camera's view, and decides
 * when a drag has gone far enough sideways to set a facing. Both constraints limit x and y and
 * return z as it came.
 */
#include "scene/DragConstraint.h"

#include <algorithm>

#include "host/Time.h"
#include "host/render/Camera.h"
#include "scene/Dragable.h"

namespace OrbelSystem {

namespace {
float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}
}  // namespace

host::Vec3 DragConstraint::Constrain(host::Vec3 position) {
    position.x = Clamp(position.x, center.x - width / 2, center.x + width / 2);
    position.y = Clamp(position.y, center.y - height / 2, center.y + height / 2);
    return position;
}

RoomViewConstraint& RoomViewConstraint::Instance() {
    static RoomViewConstraint constraint;
    return constraint;
}

host::Vec3 RoomViewConstraint::Constrain(host::Vec3 position) {
    host::Camera* camera = DragCamera();
    if (!camera) return position;
    const host::Vec3 low = camera->ViewportToWorldPoint({0, 0, 0});
    const host::Vec3 high = camera->ViewportToWorldPoint({1, 1, 0});
    // Sorting the corners keeps low below high for Clamp, even when the camera's view is mirrored
    // or turned.
    position.x = Clamp(position.x, std::min(low.x, high.x), std::max(low.x, high.x));
    position.y = Clamp(position.y, std::min(low.y, high.y), std::max(low.y, high.y));
    return position;
}

void DragDirectionThreshold::ResetThreshold(bool looksLeft) {
    _looksLeft = looksLeft;
    lastUpdateTime = static_cast<float>(host::Time::Now());
    currentPixelDelta = {};
}

bool DragDirectionThreshold::UpdateFromDelta(host::Vec2 delta) {
    currentPixelDelta = currentPixelDelta + delta;
    const float now = static_cast<float>(host::Time::Now());
    // Both limits must be passed, and movement keeps adding up meanwhile; opposite moves cancel,
    // so +30 and -30 leave 0. True means a new decision, which may repeat the old direction.
    if (now < lastUpdateTime + TimeThreshold) return false;
    if (std::abs(currentPixelDelta.x) <= PixelThreshold) return false;
    _looksLeft = currentPixelDelta.x >= 0;
    lastUpdateTime = now;
    currentPixelDelta = {};
    return true;
}

}  // namespace OrbelSystem
