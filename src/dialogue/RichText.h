#pragma once
// Host rich-text styles (bold, italic, size, colour) and styles that blend over time along a curve.
#include <string>
#include <utility>
#include <vector>

namespace OrbelSystem {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// A keyed curve, linear between keys and flat outside them.
struct AnimationCurve {
    std::vector<std::pair<float, float>> keys{{0.f, 0.f}, {1.f, 1.f}};
    float Evaluate(float t) const;
};

// A text size as the renderer can draw it (sizes above its largest draw at the largest, below 1 at 1).
int DrawableTextSize(double size);

struct RichTextSettings {
    bool bold = false;
    bool italic = false;
    bool setSize = false;
    int textSize = 0;
    bool setColor = false;
    Color textColor;

    bool IsNull() const { return !bold && !italic && !setSize && !setColor; }
    static RichTextSettings Lerp(const RichTextSettings& a, const RichTextSettings& b, float t);
    void RenderStartTags(std::string& builder) const;
    void RenderEndTags(std::string& builder) const;
};

struct RichTextEffect {
    RichTextSettings firstSettings;
    bool isAnimated = false;
    RichTextSettings secondSettings;
    AnimationCurve animation;

    bool IsNull() const { return !isAnimated && firstSettings.IsNull(); }
    RichTextSettings AtTime(float t) const;
};

}  // namespace OrbelSystem
