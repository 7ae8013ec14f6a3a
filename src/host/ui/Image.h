#pragma once
// Graphic: base of drawn UI elements. A graphic covers its RectTransform; it takes part in UI ray casts when
// it is a ray-cast target. Its drawn alpha is its colour's alpha times the canvas groups above it.
// Image: a UI picture: a sprite stretched over the rectangle (or fitted inside it when preserving its aspect), or
// a plain colour when it has no sprite. Animator colour and sprite tracks set its colour and sprite.
#include <memory>
#include <string>

#include <string_view>

#include "host/Component.h"
#include "host/anim/Animator.h"
#include "host/render/Sprite.h"
#include "host/render/RenderContext.h"

namespace host {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    template <class V> void VisitFields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Colour alpha times the canvas groups' alpha.
    float DrawnAlpha() const;
    virtual void DrawUi(const RenderContext& context) const = 0;
    // Size the content wants (layout groups ask); none by default.
    virtual Vec2 PreferredSize() const { return {0, 0}; }
};


class Image : public Graphic, public IAnimatedVisual {
public:
    bool preserveAspect = false;

    template <class V> void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v.Property("sprite", [this] { return spritePath_; }, [this](std::string p) { SetSpritePath(std::move(p)); });
        v("preserveAspect", preserveAspect);
    }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetSpritePath(std::string path);
    const std::string& SpritePath() const { return spritePath_; }

    void DrawUi(const RenderContext& context) const override;
    Vec2 PreferredSize() const override;

    void ApplyAnimatedColor(const Color& colour, unsigned channels) override;
    void ApplyAnimatedSprite(std::string_view spritePath) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::string spritePath_;
};

}  // namespace host
