#pragma once
// Lays text out in a box: rich-text tags, wrapping at spaces, alignment. Tags: <b>, <i>, <size=N>,
// <color=#RRGGBB> or <color=#RRGGBBAA>, each closed by </b>, </i>, </size>, </color>. A tag that does not
// parse is shown as text.
#include <string>
#include <string_view>
#include <vector>

#include "host/Fields.h"
#include "host/Math.h"
#include "host/render/Font.h"

namespace host {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
HOST_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight);

// The largest <size=N> drawn; a larger one is shown as text.
inline constexpr int kMaxRichTextSize = 1000;

struct TextStyle {
    std::string font = "DejaVuSans";
    int size = 14;  // pixels
    bool bold = false, italic = false;
    Color color = Color::Black();
};

struct TextLayoutOptions {
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vec2 pen;      // baseline position, box pixels from the bottom left
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size;     // extent of the laid-out text (preferred size when not wrapped)
};

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const TextLayoutOptions& options,
                            Vec2 box);
// The same into a result kept by the caller (a text that changes every frame): allocates nothing once the
// result and the layout's own lists have grown.
void LayoutText(std::string_view text, const TextStyle& style, const TextLayoutOptions& options, Vec2 box,
                TextLayoutResult& out);

// Room in the layout's own lists (kept per thread) for a text of this many bytes.
void ReserveTextLayout(size_t bytes);

// The text without its rich-text tags.
std::string StripRichText(std::string_view text);

}  // namespace host
