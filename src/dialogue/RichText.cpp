/*
 * Blends two text styles over time and writes a style as rich-text tags. AtTime sends the time
 * through the curve to get a weight, and Lerp mixes the two styles by it. Start and end tags must
 * come from equal settings, or the tags around a text will not pair up.
 */
#include "dialogue/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/render/TextLayout.h"

namespace OrbelSystem {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        // Keys must be in ascending time order: the first key at or after t closes the segment.
        // With keys (0, 0) and (1, 10), t = 0.25 gives 0 + 10 * 0.25 / 1 = 2.5.
        if (t > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        if (t1 <= t0) return v1;
        return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
    return keys.back().second;
}

int DrawableTextSize(double size) {
    if (!(size >= 1)) return 1;  // NaN too
    // The limit is tested before the cast, because casting a double beyond the range of int is
    // undefined.
    return size >= host::kMaxRichTextSize ? host::kMaxRichTextSize : static_cast<int>(size);
}

RichTextSettings RichTextSettings::Lerp(const RichTextSettings& a, const RichTextSettings& b, float t) {
    const float c = std::clamp(t, 0.f, 1.f);
    // What cannot be blended switches at the half: t = 0.4 takes a's value, 0.5 takes b's. A size
    // or colour set on one side only switches this way too.
    const bool takeB = !(t < 0.5f);
    const RichTextSettings& pick = takeB ? b : a;
    RichTextSettings r;
    r.bold = a.bold == b.bold ? a.bold : pick.bold;
    r.italic = a.italic == b.italic ? a.italic : pick.italic;
    if (a.setColor && b.setColor) {
        r.setColor = true;
        r.textColor = {a.textColor.r + (b.textColor.r - a.textColor.r) * c,
                       a.textColor.g + (b.textColor.g - a.textColor.g) * c,
                       a.textColor.b + (b.textColor.b - a.textColor.b) * c,
                       a.textColor.a + (b.textColor.a - a.textColor.a) * c};
    } else {
        r.setColor = pick.setColor;
        r.textColor = pick.textColor;
    }
    if (a.setSize && b.setSize) {
        r.setSize = true;
        // In double: designer sizes may lie at the ends of int. nearbyint rounds an exact half to the even
        // neighbour.
        const double from = a.textSize, to = b.textSize;
        // Sizes 10 and 15 at 0.5 give 12.5, which becomes 12.
        r.textSize = DrawableTextSize(std::nearbyint(from + (to - from) * static_cast<double>(c)));
    } else {
        r.setSize = pick.setSize;
        r.textSize = pick.textSize;
    }
    return r;
}

namespace {

// Clamping keeps the number within two hex digits; 0.5 gives 127.5, rounded to 128 and written as
// 80.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }

}  // namespace

void RichTextSettings::RenderStartTags(std::string& builder) const {
    if (bold) builder += "<b>";
    if (italic) builder += "<i>";
    if (setSize) builder += "<size=" + std::to_string(DrawableTextSize(textSize)) + ">";
    if (setColor) {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%02X%02X%02X", Channel(textColor.r), Channel(textColor.g),
                      Channel(textColor.b));
        builder += "<color=#";
        builder += hex;
        builder += ">";
    }
}

void RichTextSettings::RenderEndTags(std::string& builder) const {
    // Closes in the reverse order of RenderStartTags, so the tags nest.
    if (setColor) builder += "</color>";
    if (setSize) builder += "</size>";
    if (italic) builder += "</i>";
    if (bold) builder += "</b>";
}

RichTextSettings RichTextEffect::AtTime(float t) const {
    if (!isAnimated) return firstSettings;
    return RichTextSettings::Lerp(firstSettings, secondSettings, animation.Evaluate(t));
}

}  // namespace OrbelSystem
