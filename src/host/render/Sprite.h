#pragma once
// A picture cut from a texture: the pixel rectangle, the pivot (fraction of the rectangle) and the pixels per
// world unit. Sprites load by resource path from PNG files and are cached; a missing one gives none and an
// error line naming the path.
#include <memory>
#include <string>
#include <string_view>

#include "host/Math.h"
#include "host/render/RenderTexture.h"

namespace host {

class Sprite {
public:
    std::shared_ptr<const RenderTexture> texture;
    Rect rect;                     // pixels in the texture, origin bottom left
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string path;              // resource path it was loaded from, if any

    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    // As Load, but a missing file gives none without a log line (for callers that try several paths).
    static std::shared_ptr<Sprite> Find(std::string_view resourcePath);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const RenderTexture> texture, Rect rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    static void ClearCache();

    // Size in world units.
    Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace host
