#pragma once
// Drawing on the CPU into a RenderTexture: nearest-texel sampling, source-over blending, no anti-aliasing.
// Pixel centres are at half-integer coordinates; a shape covers the pixels whose centres it contains.
//
// Inside a batch (BeginBatch .. EndBatch) drawing is recorded and done at the end, with the picture's rows
// split across the render workers; every row sees the same operations in the same order, so the picture is
// the same to the bit as drawn at once. Asking for Target() (or changing it) finishes the pending drawing.
#include <memory>

#include "host/render/RenderDevice.h"

namespace host {

class SoftwareRenderer : public RenderDevice {
public:
    explicit SoftwareRenderer(RenderTexture& target);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;
    void SetTarget(RenderTexture& target);

    RenderTexture& Target() override;
    void SetClip(Rect pixels) override;
    void ResetClip() override;
    void Clear(Color color) override;
    void DrawQuad(const TexturedQuad& quad) override;
    void FillPolygon(const Vec2* points, int count, Color color) override;
    void DrawMask(const std::uint8_t* mask, int width, int height, int stride, int left, int top,
                  Color color) override;
    void BeginBatch() override;
    void EndBatch() override;

    // Source-over blend of one pixel (channels clamped to 0..1).
    static void Blend(Rgba8& dst, float r, float g, float b, float a);

    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    };
    struct Batch;

private:
    void Flush();

    RenderTexture* target_;
    Clip clip_;
    int batchDepth_ = 0;
    std::unique_ptr<Batch> batch_;
};

}  // namespace host
