#pragma once
// What a renderer needs to draw itself: the device and the mapping from world to target pixels.
#include <functional>

#include "host/Math.h"
#include "host/render/RenderDevice.h"

namespace host {

class Camera;

struct RenderContext {
    RenderDevice& device;
    const Camera* camera = nullptr;     // none when drawing an overlay canvas
    TexelMode texelMode = TexelMode::Tinted;
    // World point to target pixels.
    Vec2 ToPixels(Vec3 world) const;
    // Target pixels per world unit (vertical).
    float PixelsPerUnit() const;
};

}  // namespace host
