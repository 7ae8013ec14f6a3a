#pragma once
// Drawing on the CPU into a RenderTexture: nearest-texel sampling, source-over blending, no anti-aliasing.
// Pixel centres are at half-integer coordinates; a shape covers the pixels whose centres it contains.
#include "host/render/RenderDevice.h"

namespace host {

class SoftwareRenderer : public RenderDevice {
public:
    explicit SoftwareRenderer(RenderTexture& target) : target_(&target) { ResetClip(); }
    void SetTarget(RenderTexture& target) { target_ = &target; ResetClip(); }

    RenderTexture& Target() override { return *target_; }
    void SetClip(Rect pixels) override;
    void ResetClip() override;
    void Clear(Color color) override;
    void DrawQuad(const TexturedQuad& quad) override;
    void FillPolygon(const Vec2* points, int count, Color color) override;
    void DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left, int top,
                  Color color) override;

    // Source-over blend of one pixel.
    static void Blend(Rgba8& dst, float r, float g, float b, float a);

private:
    RenderTexture* target_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // half-open
};

}  // namespace host
