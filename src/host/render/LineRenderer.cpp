#include "host/render/LineRenderer.h"

#include <cmath>

#include "host/Object.h"
#include "host/Scratch.h"

namespace host {

void LineRenderer::Draw(const RenderContext& ctx) const {
    if (positions.size() < 2 || width <= 0) return;
    Scratch<Vec2> points;  // kept from frame to frame: drawing allocates nothing
    std::vector<Vec2>& px = *points;
    px.reserve(positions.size() + 1);
    for (const Vec3& p : positions)
        px.push_back(ctx.ToPixels(useWorldSpace || !GetObject() ? p : GetObject()->TransformPoint(p)));
    if (loop) px.push_back(px.front());
    const float half = width * ctx.PixelsPerUnit() * 0.5f;
    if (half <= 0) return;
    for (size_t i = 0; i + 1 < px.size(); ++i) {
        Vec2 a = px[i], b = px[i + 1];
        Vec2 d = (b - a).Normalized();
        if (d.SqrLength() == 0) continue;
        Vec2 n{-d.y * half, d.x * half};
        Vec2 quad[4] = {a + n, b + n, b - n, a - n};
        ctx.device.FillPolygon(quad, 4, color);
    }
    // Round joints so that bends have no notches (only where the colour is opaque: overlaps would show).
    if (color.a >= 1 && px.size() > 2) {
        Vec2 disc[12];
        for (size_t i = 1; i + 1 < px.size() + (loop ? 1 : 0); ++i) {
            for (int k = 0; k < 12; ++k) {
                float t = k * 2 * kPi / 12;
                disc[k] = px[i] + Vec2{std::cos(t), std::sin(t)} * half;
            }
            ctx.device.FillPolygon(disc, 12, color);
        }
    }
}

}  // namespace host
