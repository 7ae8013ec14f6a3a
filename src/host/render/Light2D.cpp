/*
 * Draws the lights a camera sees over what its device already holds. A first walk over the world
 * multiplies the global lights into one ambient factor and notes whether there are other lights.
 * The dimming is then laid down as a single black rectangle, and a second walk adds the glows on
 * top, so they are not darkened by it.
 */
#include "host/render/Light2D.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/World.h"
#include "host/render/Camera.h"

namespace host {
namespace {

// White with alpha falling smoothly from the centre to the rim; made once, kept for deferred batches.
const RenderTexture& GlowTexture() {
    static const RenderTexture glow = [] {
        constexpr int n = 64;
        RenderTexture t(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / (n / 2.0f) - 1, dy = (y + 0.5f) / (n / 2.0f) - 1;
                // Without the lower bound the corners, which lie beyond the rim, would turn
                // visible again: a fall of -0.39 squares to 0.15. Halfway out the alpha is 0.5 *
                // 0.5 = 0.25.
                const float fall = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
                t.SetPixel(x, y, Color{1, 1, 1, fall * fall});
            }
        return t;
    }();
    return glow;
}

}  // namespace

void DrawLights(const World& world, const RenderContext& ctx, int onlyLayer) {
    if (!ctx.camera) return;
    auto seen = [&](const Light2D& l) {
        const int layer = l.GetObject()->Layer();
        // A given layer replaces the culling mask rather than narrowing it.
        return l.IsActiveAndEnabled() && (onlyLayer >= 0 ? layer == onlyLayer : ctx.camera->SeesLayer(layer));
    };
    float ambient = 1;
    bool anyPoint = false;
    world.ForEachComponent<Light2D>([&](const Light2D& l) {
        if (!seen(l)) return;
        // Clamping keeps a light above 1 from undoing another's dimming. Intensities 0.5 and 0.8
        // give 0.4, drawn below as black with alpha 0.6.
        if (l.lightType == Light2D::LightType::Global) ambient *= std::clamp(l.intensity, 0.0f, 1.0f);
        else anyPoint = true;
    });
    if (ambient < 1) {
        const Rect r = ctx.camera->PixelRect();
        const Vec2 box[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        ctx.device.FillPolygon(box, 4, Color{0, 0, 0, 1 - ambient});
    }
    if (!anyPoint) return;
    const RenderTexture& glow = GlowTexture();
    world.ForEachComponent<Light2D>([&](const Light2D& l) {
        if (!seen(l) || l.lightType != Light2D::LightType::Point || l.radius <= 0 || l.intensity <= 0) return;
        const Vec3 c = l.GetObject()->Position();
        const float rad = l.radius;
        TexturedQuad q;
        q.texture = &glow;
        q.source = {0, 0, float(glow.Width()), float(glow.Height())};
        // The square spans the radius to each side, so the texture's rim falls on the light's
        // edge. Corners run from bottom left through top left, matching the box above.
        q.corners[0] = ctx.ToPixels({c.x - rad, c.y - rad, c.z});
        q.corners[1] = ctx.ToPixels({c.x - rad, c.y + rad, c.z});
        q.corners[2] = ctx.ToPixels({c.x + rad, c.y + rad, c.z});
        q.corners[3] = ctx.ToPixels({c.x + rad, c.y - rad, c.z});
        q.tint = {l.color.r, l.color.g, l.color.b, std::min(1.0f, l.intensity)};
        ctx.device.DrawQuad(q);
    });
}

}  // namespace host
