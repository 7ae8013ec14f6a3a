#include "host/render/ShapeRenderer.h"

#include <cmath>

#include "host/Object.h"

namespace host {

std::vector<Vec2> ShapeRenderer::LocalOutline() const {
    Vec2 h = size * 0.5f;
    switch (shape) {
        case Shape::Rectangle: return {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
        case Shape::Ellipse: {
            std::vector<Vec2> out;
            const int n = 48;
            for (int k = 0; k < n; ++k) {
                float t = k * 2 * kPi / n;
                out.push_back({std::cos(t) * h.x, std::sin(t) * h.y});
            }
            return out;
        }
        case Shape::Polygon: return points;
    }
    return {};
}

void ShapeRenderer::Draw(const RenderContext& ctx) const {
    std::vector<Vec2> local = LocalOutline();
    if (local.size() < 3) return;
    std::vector<Vec2> px;
    px.reserve(local.size());
    for (Vec2 p : local) px.push_back(ctx.ToPixels(GetObject() ? GetObject()->TransformPoint({p.x, p.y, 0}) : Vec3{p}));
    if (ctx.texelMode == TexelMode::WhiteCutout) {
        ctx.device.FillPolygon(px.data(), int(px.size()), Color::White());
        return;
    }
    ctx.device.FillPolygon(px.data(), int(px.size()), color);
}

}  // namespace host
