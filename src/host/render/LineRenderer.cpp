#include "host/render/LineRenderer.h"

#include <cmath>

#include "host/Object.h"

namespace host {

void LineRenderer::Draw(const RenderContext& ctx) const {
    if (positions.size() < 2 || width <= 0) return;
    const float half = width * ctx.PixelsPerUnit() * 0.5f;
    if (half <= 0) return;
    // Points are taken one by one, in no list: a line that grows every frame draws without allocating.
    const size_t count = positions.size() + (loop ? 1 : 0);  // a loop ends where it began
    auto pixel = [&](size_t i) {
        const Vec3& p = positions[i % positions.size()];
        return ctx.ToPixels(useWorldSpace || !GetObject() ? p : GetObject()->TransformPoint(p));
    };
    Vec2 a = pixel(0);
    for (size_t i = 1; i < count; ++i) {
        const Vec2 b = pixel(i);
        Vec2 d = (b - a).Normalized();
        if (d.SqrLength() != 0) {
            Vec2 n{-d.y * half, d.x * half};
            Vec2 quad[4] = {a + n, b + n, b - n, a - n};
            ctx.device.FillPolygon(quad, 4, color);
        }
        a = b;
    }
    // Round joints so that bends have no notches (only where the colour is opaque: overlaps would show).
    if (color.a >= 1 && count > 2) {
        Vec2 disc[12];
        for (size_t i = 1; i + 1 < count + (loop ? 1 : 0); ++i) {
            const Vec2 centre = pixel(i);
            for (int k = 0; k < 12; ++k) {
                float t = k * 2 * kPi / 12;
                disc[k] = centre + Vec2{std::cos(t), std::sin(t)} * half;
            }
            ctx.device.FillPolygon(disc, 12, color);
        }
    }
}

}  // namespace host
