/*
 * Lays out a string and draws it as glyph masks at the final pixel size. Layout and PreferredSize
 * compute afresh, while drawing goes through LayoutForDrawing, which reuses the result in drawn_
 * until an input changes. Prepare stores a line ahead of time, and the next DrawUi that gets a
 * usable scale lays it out once.
 */
#include "host/ui/Text.h"

#include <cmath>

#include "host/Object.h"
#include "host/render/Font.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {
TextStyle StyleOf(const Text& t, float scale, float alpha) {
    TextStyle s;
    s.font = t.font;
    // Rounds to whole pixels and never below 1: font size 14 at scale 1.25 is 17.5, so 18.
    s.size = std::max(1, int(std::lround(t.fontSize * scale)));
    s.bold = t.fontStyle == Text::FontStyle::Bold || t.fontStyle == Text::FontStyle::BoldAndItalic;
    s.italic = t.fontStyle == Text::FontStyle::Italic || t.fontStyle == Text::FontStyle::BoldAndItalic;
    s.color = t.color;
    s.color.a = alpha;
    return s;
}
}  // namespace

TextLayoutResult Text::Layout(float pixelScale) const {
    RectTransform* rt = GetRectTransform();
    Vec2 box = rt ? rt->Size() * pixelScale : Vec2{};
    TextLayoutOptions opt{supportRichText, wrap, lineSpacing, alignment};
    return LayoutText(text, StyleOf(*this, pixelScale, color.a), opt, box);
}

// Wrapping is off and the box is empty, so this is the natural size at scale 1, independent of the
// current rectangle.
Vec2 Text::PreferredSize() const {
    TextLayoutOptions opt{supportRichText, false, lineSpacing, alignment};
    return LayoutText(text, StyleOf(*this, 1, color.a), opt, {}).size;
}

const TextLayoutResult& Text::LayoutForDrawing(const TextStyle& style, const TextLayoutOptions& options, Vec2 box) const {
    DrawnLayout& d = drawn_;
    // The colour belongs to the key because the placed glyphs carry it. Group fading does not, so
    // a fade reuses the layout.
    const bool same = d.valid && d.text == text && d.fontGeneration == Font::CacheGeneration() && d.box.x == box.x &&
                      d.box.y == box.y && d.style.font == style.font && d.style.size == style.size &&
                      d.style.bold == style.bold && d.style.italic == style.italic && d.style.color == style.color &&
                      d.options.richText == options.richText && d.options.wrap == options.wrap &&
                      d.options.lineSpacing == options.lineSpacing && d.options.alignment == options.alignment;
    if (!same) {
        LayoutText(text, style, options, box, d.result);
        d.text = text;
        d.style = style;
        d.options = options;
        d.box = box;
        d.fontGeneration = Font::CacheGeneration();
        d.valid = true;
    }
    return d.result;
}

// Only reserves memory and keeps the line; the displayed text does not change.
void Text::Prepare(std::string_view line) {
    const size_t bytes = line.size();
    text.reserve(bytes);
    drawn_.text.reserve(bytes);
    drawn_.result.glyphs.reserve(bytes);  // no more glyphs than bytes
    ReserveTextLayout(bytes);
    prepared_.assign(line);
}

void Text::DrawUi(const RenderContext& ctx) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const float alpha = text.empty() ? 0 : DrawnAlpha();
    const bool showing = alpha > 0;
    if (!showing && prepared_.empty()) return;
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    Vec2 bl = ctx.ToPixels(corners[0]);
    Vec2 tr = ctx.ToPixels(corners[2]);
    Vec2 size = rt->Size();
    // Glyphs are rasterised at the drawn pixel size, so scaled canvases stay sharp.
    float scale = size.y > 0 ? std::fabs(tr.y - bl.y) / size.y : (size.x > 0 ? std::fabs(tr.x - bl.x) / size.x : 1);
    // A prepared line stays pending here and is tried again at the next draw.
    if (scale <= 0) return;
    const TextStyle style = StyleOf(*this, scale, color.a);
    const TextLayoutOptions options{supportRichText, wrap, lineSpacing, alignment};
    if (!prepared_.empty()) {
        // The whole line once, also while it is still empty or faded out: every letter's glyph is made now,
        // not in the frame that types it.
        LayoutText(prepared_, style, options, size * scale, drawn_.result);
        // The shared result now holds the prepared line, so the stored key no longer describes it
        // and the shown text must be laid out again.
        drawn_.valid = false;
        prepared_.clear();
    }
    if (!showing) return;
    const TextLayoutResult& lay = LayoutForDrawing(style, options, size * scale);
    // Takes the text's own alpha back out, as the glyph colours already include it: a drawn alpha
    // of 0.25 with a colour alpha of 0.5 leaves 0.5 for the groups.
    const float groupAlpha = alpha / color.a;  // alpha > 0 implies color.a > 0
    for (const PlacedGlyph& g : lay.glyphs) {
        if (!g.glyph || g.glyph->bitmap.empty()) continue;
        // The pen is rounded before the glyph's whole-pixel offset is added, so masks land on the
        // pixel grid.
        int left = int(std::lround(bl.x + g.pen.x)) + g.glyph->left;
        int top = int(std::lround(bl.y + g.pen.y)) + g.glyph->top - 1;
        Color c = g.color;
        c.a *= groupAlpha;  // tag colours carry their own alpha, groups still fade them
        if (ctx.texelMode == TexelMode::WhiteCutout) c = {1, 1, 1, 1};
        ctx.device.DrawMask(g.glyph->bitmap.data(), g.glyph->width, g.glyph->height, g.glyph->width, left, top, c);
    }
}

}  // namespace host
