/*
 * Draws skeleton parts and particles through the render context's device. Both resolve sprite
 * paths with PartSprite, turn world corners into pixels and submit textured quads with DrawSprite.
 * A skeleton part without a usable sprite is skipped, while a particle falls back to a filled
 * disc.
 */
#include "host/render/AnimatedDrawing.h"

#include "host/Scratch.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "host/Log.h"
#include "host/Resources.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Skeleton.h"
#include "host/render/RenderContext.h"
#include "host/render/Sprite.h"

namespace host {
namespace {

std::shared_ptr<Sprite> PartSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    // Looked up every frame: a sprite found once is kept by its path (weakly, so it can still go).
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> found;
    // An expired entry falls through to a fresh lookup, which overwrites it.
    if (auto it = found.find(path); it != found.end())
        if (auto s = it->second.lock()) return s;
    if (Resources::IsSafePath(path)) {
        std::shared_ptr<Sprite> s = Sprite::Find(path);
        // A short path gets a second try under the folder: "hero" is looked up as "Sprites/hero",
        // and a path already starting with the folder is not prefixed twice.
        if (!s && !path.starts_with("Sprites/")) s = Sprite::Find("Sprites/" + path);
        if (s) {
            found[path] = s;
            return s;
        }
    }
    // Drawn every frame: one line per path is enough.
    static std::set<std::string> reported;
    // Unsafe paths end here too. Failures are not cached, so a sprite that turns up later is still
    // found.
    if (reported.insert(path).second) Log::Error("Sprite not found: " + path);
    return nullptr;
}

// Corners of the source's bottom left, top left, top right, bottom right.
void DrawSprite(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, const RenderContext& ctx) {
    TexturedQuad q;
    q.texture = sprite.texture.get();
    q.source = sprite.rect;
    for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
    q.tint = tint;
    q.mode = ctx.texelMode;
    ctx.device.DrawQuad(q);
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, const RenderContext& ctx) {
    Scratch<SkeletonQuad> parts;
    skeleton.Quads(*parts);
    for (const SkeletonQuad& part : *parts) {
        // The shared pointer keeps the sprite alive while it is drawn, as the cache holds it only
        // weakly.
        auto sprite = PartSprite(part.sprite);
        if (!sprite || !sprite->texture) continue;
        // Part corners run bottom left, bottom right, top right, top left.
        const Vec2 px[4] = {ctx.ToPixels(part.corners[0]), ctx.ToPixels(part.corners[3]),
                            ctx.ToPixels(part.corners[2]), ctx.ToPixels(part.corners[1])};
        DrawSprite(*sprite, px, Color::White(), ctx);
    }
}

void DrawParticles(const ParticleSystem& system, const RenderContext& ctx) {
    const auto& particles = system.Particles();
    if (particles.empty()) return;
    auto sprite = system.sprite.empty() ? nullptr : PartSprite(system.sprite);
    // A sprite without a texture counts as none, so its particles become discs.
    if (sprite && !sprite->texture) sprite = nullptr;
    // The particle's size is its height and the width follows the source: a 64 by 32 rect gives
    // aspect 2, so size 2 draws 4 wide and 2 high.
    const float aspect = sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 1;
    constexpr int kDiscPoints = 20;
    Vec2 disc[kDiscPoints];
    for (const Particle& p : particles) {
        // The negated comparisons also skip particles whose size or alpha is NaN.
        if (!(p.size > 0) || !(p.colour.a > 0)) continue;
        const float hh = p.size / 2, hw = hh * aspect;
        const Vec3 c = p.position;
        if (sprite) {
            const Vec2 px[4] = {ctx.ToPixels({c.x - hw, c.y - hh, c.z}), ctx.ToPixels({c.x - hw, c.y + hh, c.z}),
                                ctx.ToPixels({c.x + hw, c.y + hh, c.z}), ctx.ToPixels({c.x + hw, c.y - hh, c.z})};
            DrawSprite(*sprite, px, p.colour, ctx);
            continue;
        }
        for (int i = 0; i < kDiscPoints; ++i) {
            // Twenty points stand 18 degrees apart on a circle whose diameter is the particle's
            // size.
            const float a = 2 * kPi * float(i) / kDiscPoints;
            disc[i] = ctx.ToPixels({c.x + hh * std::cos(a), c.y + hh * std::sin(a), c.z});
        }
        // FillPolygon is given no texel mode, so the white of a cutout has to be passed as the
        // colour.
        ctx.device.FillPolygon(disc, kDiscPoints, ctx.texelMode == TexelMode::WhiteCutout ? Color::White() : p.colour);
    }
}

}  // namespace host
