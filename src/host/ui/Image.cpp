/*
 * Draws a UI picture as a textured quad, or as a filled polygon when there is no sprite, and gives
 * graphics their shared lookups. DrawUi takes the local rectangle, fits it to the sprite's shape
 * if asked, maps its corners to pixels through the object's transform and passes them to the
 * device. The sprite and its path are set together, so that the path saved as a field matches the
 * picture shown.
 */
#include "host/ui/Image.h"

#include <utility>

#include "host/Object.h"
#include "host/render/AnimatedColor.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace host {

RectTransform* Graphic::GetRectTransform() const { return GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr; }
Canvas* Graphic::GetCanvas() const { return GetObject() ? GetObject()->GetComponentInParent<Canvas>(true) : nullptr; }
float Graphic::DrawnAlpha() const { return color.a * (GetObject() ? CanvasGroup::AlphaOf(*GetObject()) : 1); }


void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    spritePath_ = sprite_ ? sprite_->path : std::string();
}

void Image::SetSpritePath(std::string path) {
    spritePath_ = std::move(path);
    // An empty path clears the sprite without a load.
    sprite_ = spritePath_.empty() ? nullptr : Sprite::Load(spritePath_);
}

void Image::ApplyAnimatedColor(const Color& c, unsigned channels) { ApplyColorChannels(color, c, channels); }

void Image::ApplyAnimatedSprite(std::string_view path) {
    // An animation may send the same path again and again; only a changed one leads to a load.
    if (path != spritePath_) SetSpritePath(std::string(path));
}

Vec2 Image::PreferredSize() const { return sprite_ ? Vec2{sprite_->rect.width, sprite_->rect.height} : Vec2{}; }

void Image::DrawUi(const RenderContext& ctx) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    float alpha = DrawnAlpha();
    if (alpha <= 0) return;
    rt->Apply();
    Rect r = rt->LocalRect();
    if (sprite_ && preserveAspect && sprite_->rect.height > 0 && r.height > 0) {
        // Compares width to height: a 200x100 sprite has 2. In a 100x100 rectangle, whose ratio is
        // 1, the width limits it, so the height becomes 50 and the picture moves up by 25 to stay
        // centred.
        float want = sprite_->rect.width / sprite_->rect.height;
        if (r.width / r.height > want) {
            float w = r.height * want;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            float h = r.width / want;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    const Object* o = GetObject();
    Vec2 px[4];
    // The corners run around the edge from the lower left by way of the upper left, so the polygon
    // does not cross itself.
    const Vec3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) px[i] = ctx.ToPixels(o->TransformPoint(local[i]));
    Color c = color;
    c.a = alpha;
    if (!sprite_) {
        // In the cutout mode plain white replaces both the colour and the group alpha.
        ctx.device.FillPolygon(px, 4, ctx.texelMode == TexelMode::WhiteCutout ? Color::White() : c);
        return;
    }
    TexturedQuad q;
    q.texture = sprite_->texture.get();
    q.source = sprite_->rect;
    for (int i = 0; i < 4; ++i) q.corners[i] = px[i];
    q.tint = c;
    q.mode = ctx.texelMode;
    ctx.device.DrawQuad(q);
}

}  // namespace host
