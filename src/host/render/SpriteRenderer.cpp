/*
 * Places a sprite's rectangle in the world and hands it to the render device as one textured quad.
 * Sprite and path are set together, whichever of the two is given, and Draw takes its corners from
 * WorldCorners.
 */
#include "host/render/SpriteRenderer.h"

#include <utility>

#include "host/Object.h"
#include "host/render/AnimatedColor.h"

namespace host {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    spritePath_ = sprite_ ? sprite_->path : std::string();
}

void SpriteRenderer::SetSpritePath(std::string path) {
    spritePath_ = std::move(path);
    // The path is kept even when loading fails, so ApplyAnimatedSprite, which compares paths, does
    // not repeat the load while a track keeps giving the same one.
    sprite_ = spritePath_.empty() ? nullptr : Sprite::Load(spritePath_);
}

void SpriteRenderer::ApplyAnimatedColor(const Color& c, unsigned channels) { ApplyColorChannels(color, c, channels); }

void SpriteRenderer::ApplyAnimatedSprite(std::string_view path) {
    if (path != spritePath_) SetSpritePath(std::string(path));
}

bool SpriteRenderer::WorldCorners(Vec3 corners[4]) const {
    if (!sprite_ || !GetObject()) return false;
    Vec2 size = sprite_->WorldSize();
    // The pivot becomes the local origin: a 200x100 rect at 100 pixels per unit with pivot (0.5,
    // 0.5) spans (-1, -0.5) to (1, 0.5).
    Vec2 lo{-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y};
    Vec2 hi = lo + size;
    const Vec3 local[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    for (int i = 0; i < 4; ++i) corners[i] = GetObject()->TransformPoint(local[i]);
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) const {
    Vec3 w[4];
    if (!WorldCorners(w)) return;
    TexturedQuad q;
    q.texture = sprite_->texture.get();
    q.source = sprite_->rect;
    // A flip swaps which texel edge lands on which corner.
    int bl = 0, tl = 1, tr = 2, br = 3;
    // Only the corner order changes, so the sprite is mirrored within the area it already covers,
    // even when the pivot is off centre.
    if (flipX) { std::swap(bl, br); std::swap(tl, tr); }
    if (flipY) { std::swap(bl, tl); std::swap(br, tr); }
    q.corners[0] = ctx.ToPixels(w[bl]);
    q.corners[1] = ctx.ToPixels(w[tl]);
    q.corners[2] = ctx.ToPixels(w[tr]);
    q.corners[3] = ctx.ToPixels(w[br]);
    q.tint = color;
    q.mode = ctx.texelMode;
    ctx.device.DrawQuad(q);
}

}  // namespace host
