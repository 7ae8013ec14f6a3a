#pragma once
// The drawing interface every picture goes through. Coordinates are target pixels, origin bottom left.
// Back ends: the software renderer (into a RenderTexture) and the window presenter built on it.
#include <cstdint>

#include "host/Math.h"
#include "host/render/RenderTexture.h"

namespace host {

// How a textured quad turns texels into colour.
enum class TexelMode {
    Tinted,       // texel times tint
    WhiteCutout,  // white wherever the texel's alpha is above the cutoff, nothing elsewhere
};

struct TexturedQuad {
    const RenderTexture* texture = nullptr;
    Rect source;           // texel rectangle
    Vec2 corners[4];       // target positions of the source's bottom left, top left, top right, bottom right
    Color tint = Color::White();
    TexelMode mode = TexelMode::Tinted;
    float cutoff = 0.5f;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // The picture being drawn.
    virtual RenderTexture& Target() = 0;
    // Drawing is limited to this pixel rectangle (the whole target by default).
    virtual void SetClip(Rect pixels) = 0;
    virtual void ResetClip() = 0;
    virtual void Clear(Color color) = 0;  // inside the clip
    virtual void DrawQuad(const TexturedQuad& quad) = 0;
    // Even-odd fill of a closed polygon.
    virtual void FillPolygon(const Vec2* points, int count, Color color) = 0;
    // Coverage mask (row 0 at the top, as font rasterisers make them), blended in colour.
    virtual void DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left, int top,
                          Color color) = 0;
    // Shows the picture (windows); nothing for off-screen back ends.
    virtual void Present() {}
    // Drawing between these may be done later, at the outermost EndBatch (textures drawn must live until
    // then; points and masks are copied). Batches nest.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

}  // namespace host
