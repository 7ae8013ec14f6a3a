/*
 * Maps world points and lengths to target pixels through the camera, or passes them through one to
 * one when there is none.
 */
#include "host/render/RenderContext.h"

#include "host/render/Camera.h"

namespace host {

Vec2 RenderContext::ToPixels(Vec3 world) const {
    if (!camera) return {world.x, world.y};
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

float RenderContext::PixelsPerUnit() const {
    if (!camera || camera->orthographicSize <= 0) return 1;
    return camera->PixelRect().height / (2 * camera->orthographicSize);
}

}  // namespace host
