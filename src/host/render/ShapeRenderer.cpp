/*
 * Fills a shape by taking its local outline, moving the points to world space and then to pixels,
 * and handing the polygon to the device.
 */
#include "host/render/ShapeRenderer.h"

#include <cmath>

#include "host/Object.h"
#include "host/Scratch.h"

namespace host {

std::span<const Vec2> ShapeRenderer::LocalOutline() const {
    if (shape == Shape::Polygon) return points;
    // Polygons have returned above, so the initial outlineShape_ cannot match and the first call
    // builds the outline.
    if (outlineShape_ == shape && outlineSize_ == size) return outline_;
    const Vec2 h = size * 0.5f;
    outline_.clear();
    if (shape == Shape::Rectangle) {
        outline_.assign({{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}});
    } else {
        const int n = 48;
        for (int k = 0; k < n; ++k) {
            // 48 points are 7.5 degrees apart: k = 12 gives 90 degrees, the top at (0, h.y).
            float t = k * 2 * kPi / n;
            outline_.push_back({std::cos(t) * h.x, std::sin(t) * h.y});
        }
    }
    outlineShape_ = shape;
    outlineSize_ = size;
    return outline_;
}

void ShapeRenderer::Draw(const RenderContext& ctx) const {
    std::span<const Vec2> local = LocalOutline();
    if (local.size() < 3) return;
    Scratch<Vec2> px;
    for (Vec2 p : local) px->push_back(ctx.ToPixels(GetObject() ? GetObject()->TransformPoint({p.x, p.y, 0}) : Vec3{p}));
    if (ctx.texelMode == TexelMode::WhiteCutout) {
        ctx.device.FillPolygon(px->data(), int(px->size()), Color::White());
        return;
    }
    ctx.device.FillPolygon(px->data(), int(px->size()), color);
}

}  // namespace host
