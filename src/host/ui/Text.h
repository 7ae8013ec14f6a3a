#pragma once
// A UI text: font family, pixel size, style, alignment in the rectangle, colour (alpha included), optional
// rich-text tags and wrapping at the rectangle's width.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Fields.h"
#include "host/render/TextLayout.h"
#include "host/ui/Image.h"

namespace host {

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool wrap = true;
    float lineSpacing = 1;

    Text() { color = Color::Black(); }

    template <class V> void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
        v("supportRichText", supportRichText);
        v("wrap", wrap);
        v("lineSpacing", lineSpacing);
    }

    // Layout in canvas units inside the current rectangle.
    TextLayoutResult Layout(float pixelScale = 1) const;
    // Width and height of the text unwrapped (canvas units).
    Vec2 PreferredSize() const override;
    void DrawUi(const RenderContext& context) const override;
    // Room for this text and its drawn layout, and the glyphs of all its letters at the size the text is
    // next drawn at, taken before a line types on letter by letter, so its frames allocate nothing.
    void Prepare(std::string_view line);

private:
    // The last drawn layout, kept until its text, style, box or the font cache change, so a steady frame
    // lays nothing out and allocates nothing.
    struct DrawnLayout {
        std::string text;
        TextStyle style;
        TextLayoutOptions options;
        Vec2 box;
        std::uint64_t fontGeneration = 0;
        bool valid = false;
        TextLayoutResult result;
    };
    const TextLayoutResult& LayoutForDrawing(const TextStyle& style, const TextLayoutOptions& options, Vec2 box) const;
    mutable DrawnLayout drawn_;
    mutable std::string prepared_;  // laid out whole at the next draw, then cleared
};

HOST_ENUM(Text::FontStyle, Normal, Bold, Italic, BoldAndItalic);

}  // namespace host
