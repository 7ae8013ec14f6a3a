#pragma once
// Draws a sprite at its object's transform: the sprite's pivot sits at the object's position, one world unit
// is the sprite's pixels-per-unit texels. Animator colour and sprite tracks set its colour and sprite.
#include <memory>
#include <string>

#include "host/anim/Animator.h"
#include "host/render/Renderer.h"
#include "host/render/Sprite.h"

namespace host {

class SpriteRenderer : public Renderer, public IAnimatedVisual {
public:
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    template <class V> void VisitFields(V& v) {
        Renderer::VisitFields(v);
        v.Property("sprite", [this] { return spritePath_; }, [this](std::string p) { SetSpritePath(std::move(p)); });
        v("color", color);
        v("flipX", flipX);
        v("flipY", flipY);
    }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Loads by resource path ("Sprites/Tree"); an empty path clears the sprite.
    void SetSpritePath(std::string path);
    const std::string& SpritePath() const { return spritePath_; }

    // World-space corners (bottom left, top left, top right, bottom right) of the drawn sprite.
    bool WorldCorners(Vec3 corners[4]) const;
    void Draw(const RenderContext& context) const override;

    void ApplyAnimatedColor(const Color& colour, unsigned channels) override;
    void ApplyAnimatedSprite(std::string_view spritePath) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::string spritePath_;
};

}  // namespace host
