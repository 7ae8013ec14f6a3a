/*
 * Turns text with optional inline style tags into glyphs positioned in a box whose y axis points
 * up. Walk decodes the text, lets Parser resolve the tags and hands each code point with its style
 * to LayoutText, which collects items, breaks them into lines, measures the lines and then places
 * the glyphs. StripRichText runs the same Parser, so it removes just the tags that layout would
 * obey. The working lists belong to the thread and are reused from call to call.
 */
#include "host/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace host {
namespace {

// One character to draw; `advance` is filled in during wrapping and then includes the kerning
// towards its right neighbour.
struct Item {
    std::uint32_t cp;
    Font* font;
    int size;
    Color color;
    float advance = 0;
};

// Takes RRGGBB or RRGGBBAA; without the last pair alpha stays 255. "FF8000" gives about (1, 0.502,
// 0, 1).
bool ParseHex(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        auto r = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, v[i], 16);
        // The end pointer is checked too, because from_chars accepts "1g" as 1 and merely stops
        // early.
        if (r.ec != std::errc() || r.ptr != s.data() + i * 2 + 2) return false;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// `stack` holds one entry more than `open`: the base style lies at the bottom and each opened tag
// pushes onto both. Callers must start it with one style, or back() has nothing to return.
struct Parser {
    std::vector<TextStyle>& stack;
    std::vector<std::string_view>& open;  // tag names, innermost last
    // Applies a tag at text[0..len); false when it is not a tag we know.
    bool Tag(std::string_view tag) {
        TextStyle s = stack.back();
        if (tag.size() > 1 && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            // Tags must close innermost first: in "<b><i>x</b>" the "</b>" is refused, and the
            // callers then treat it as ordinary text.
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
            stack.pop_back();
            return true;
        }
        std::string_view name;
        if (tag == "b") { s.bold = true; name = "b"; }
        else if (tag == "i") { s.italic = true; name = "i"; }
        else if (tag.starts_with("size=")) {
            int n = 0;
            auto v = tag.substr(5);
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n <= 0 || n > kMaxRichTextSize) return false;
            s.size = n;
            name = "size";
        } else if (tag.starts_with("color=#")) {
            if (!ParseHex(tag.substr(7), s.color)) return false;
            name = "color";
        } else {
            return false;
        }
        stack.push_back(s);
        // The name is a string literal, not a slice of the text, so the per-thread list holds no
        // view into a caller's string.
        open.push_back(name);
        return true;
    }
};

// One code point at text[i], moving i past it; a malformed sequence gives U+FFFD and moves one byte.
std::uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + size_t(len) <= s.size();
    // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends as
    // 0x20AC.
    for (int k = 1; ok && k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cc >> 6) != 2) ok = false;
        else cp = (cp << 6) | (cc & 0x3F);
    }
    i += ok ? size_t(len) : 1;
    return ok ? cp : 0xFFFD;
}

// Lists kept per thread, so laying out a line that types on allocates nothing once they have grown.
struct Kept {
    std::vector<TextStyle> stack;
    std::vector<std::string_view> open;
    std::vector<Item> items;
    std::vector<size_t> lineEnds;                    // into items, one per line of the text
    std::vector<std::pair<size_t, size_t>> wrapped;  // into items, one per drawn line
    std::string fontName;                            // of the face last looked up
};
// Walk uses `stack` and `open` while LayoutText uses the other lists, so LayoutText can fill its
// own from inside Walk's callback. A callback that called Walk again would reset the stack in use.
Kept& KeptLists() {
    thread_local Kept kept;
    return kept;
}

// Splits into styled characters; the callback gets (codepoint, style).
template <class F> void Walk(std::string_view text, const TextStyle& base, bool rich, F&& emit) {
    Kept& kept = KeptLists();
    kept.stack.assign(1, base);
    kept.open.clear();
    Parser p{kept.stack, kept.open};
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos && p.Tag(text.substr(i + 1, end - i - 1))) {
                i = end + 1;
                continue;
            }
        }
        // Searching from i + 1 lets a refused '<' at i go out as a plain character. Decoding
        // cannot step over `next`, since '<' is never a continuation byte.
        size_t next = text.find('<', i + 1);
        if (!rich || next == std::string_view::npos) next = text.size();
        while (i < next) {
            const std::uint32_t cp = NextCodePoint(text, i);
            emit(cp, p.stack.back());
        }
        i = next;
    }
}

}  // namespace

// The default style is only a placeholder, as whether a tag is accepted does not depend on the
// style below it. "a<b>c</b>" gives "ac", while "1 < 2" is unchanged.
std::string StripRichText(std::string_view text) {
    std::string out;
    std::vector<TextStyle> stack{TextStyle{}};
    std::vector<std::string_view> open;
    Parser p{stack, open};
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos && p.Tag(text.substr(i + 1, end - i - 1))) {
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Enough for a text of this many bytes: a character takes at least one byte, and each line after
// the first uses up a newline or a character. It affects the calling thread's lists only.
void ReserveTextLayout(size_t bytes) {
    Kept& kept = KeptLists();
    kept.items.reserve(bytes);
    kept.lineEnds.reserve(bytes + 1);
    kept.wrapped.reserve(bytes + 1);
}

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const TextLayoutOptions& opt, Vec2 box) {
    TextLayoutResult out;
    LayoutText(text, style, opt, box, out);
    return out;
}

void LayoutText(std::string_view text, const TextStyle& style, const TextLayoutOptions& opt, Vec2 box,
                TextLayoutResult& out) {
    Kept& kept = KeptLists();
    std::vector<Item>& items = kept.items;
    std::vector<size_t>& lineEnds = kept.lineEnds;
    items.clear();
    lineEnds.clear();
    // Faces are cached by the font module for the life of the process; asked again only when the style does.
    Font* font = nullptr;
    // `found` starts false, so the first character looks its face up in each call; the kept
    // `fontName` only saves allocating the string.
    bool found = false, fontBold = false, fontItalic = false;
    std::string& fontName = kept.fontName;
    Walk(text, style, opt.richText, [&](std::uint32_t cp, const TextStyle& s) {
        if (cp == '\r') return;
        if (cp == '\n') { lineEnds.push_back(items.size()); return; }
        if (!found || fontName != s.font || fontBold != s.bold || fontItalic != s.italic) {
            font = Font::Find(s.font, s.bold, s.italic).get();
            found = true;
            fontName = s.font;
            fontBold = s.bold;
            fontItalic = s.italic;
        }
        // Without a face the character is left out, but newlines still count, so the line
        // structure survives.
        if (!font) return;
        items.push_back({cp, font, s.size, s.color});
    });
    lineEnds.push_back(items.size());
    // Advances with kerning, then greedy wrapping at spaces: a line ends before the word that overflows,
    // and the space it ends at is dropped.
    std::vector<std::pair<size_t, size_t>>& wrapped = kept.wrapped;
    wrapped.clear();
    size_t lineBegin = 0;
    for (size_t& lineEnd : lineEnds) {
        size_t cur = lineBegin;  // the drawn line being filled: [cur, i)
        float width = 0;
        long lastSpace = -1;  // from cur
        size_t i = lineBegin;
        // Compacts in place: `next` reads and `i` writes, never ahead of it, since dropped spaces
        // only leave gaps. With advances of 10 and a box 45 wide, "ab cd" overflows at 'd': [0, 2)
        // is stored, 'c' moves from 3 to 2, `width` restarts at 10 and 'd' lands at 3, giving a
        // second line [2, 4).
        for (size_t next = lineBegin; next < lineEnd; ++next) {
            Item it = items[next];
            it.advance = it.font->GetGlyph(it.cp, it.size).advance;
            // Kerning goes into the previous item's advance, so placement later needs only a
            // running sum. Pairs that differ in face or size get none.
            if (i > cur && items[i - 1].font == it.font && items[i - 1].size == it.size)
                items[i - 1].advance += it.font->Kerning(items[i - 1].cp, it.cp, it.size);
            // A space never starts a new line, and `i > cur` lets a character wider than the box
            // stand on a line of its own. A box width of zero or less turns wrapping off.
            if (opt.wrap && box.x > 0 && it.cp != ' ' && i > cur && width + it.advance > box.x) {
                if (lastSpace >= 0) {
                    const size_t space = cur + size_t(lastSpace);
                    wrapped.push_back({cur, space});
                    std::move(items.begin() + long(space) + 1, items.begin() + long(i), items.begin() + long(space));
                    --i;
                    cur = space;
                } else {
                    wrapped.push_back({cur, i});
                    cur = i;
                }
                width = 0;
                for (size_t k = cur; k < i; ++k) width += items[k].advance;
                lastSpace = -1;
            }
            if (it.cp == ' ') lastSpace = long(i - cur);
            items[i++] = it;
            width += it.advance;
        }
        wrapped.push_back({cur, i});
        lineBegin = lineEnd;
    }
    // Line metrics, then the glyphs placed line by line.
    struct Metrics { float ascent, height, width; };
    // The largest ascent and height on the line win, so mixed sizes share one baseline. An empty
    // line takes the base style's metrics and so keeps its height.
    auto metrics = [&](size_t line) {
        Metrics lm{0, 0, 0};
        const auto [begin, end] = wrapped[line];
        for (size_t k = begin; k < end; ++k) {
            const Item& it = items[k];
            lm.ascent = std::max(lm.ascent, it.font->Ascent(it.size));
            lm.height = std::max(lm.height, it.font->LineHeight(it.size));
            lm.width += it.advance;
        }
        if (begin == end) {
            if (Font* base = Font::Find(style.font, style.bold, style.italic).get()) {
                lm.ascent = base->Ascent(style.size);
                lm.height = base->LineHeight(style.size);
            }
        }
        // Trailing spaces do not count for alignment.
        for (size_t k = end; k-- > begin && items[k].cp == ' ';) lm.width -= items[k].advance;
        // Only the height is scaled, not the ascent, so the first baseline stays at the same
        // distance from the top of the text.
        lm.height *= opt.lineSpacing;
        return lm;
    };
    // Totals come first because vertical alignment needs the full height before the first line can
    // be placed.
    float total = 0, widest = 0;
    for (size_t li = 0; li < wrapped.size(); ++li) {
        const Metrics lm = metrics(li);
        total += lm.height;
        widest = std::max(widest, lm.width);
    }
    out.glyphs.clear();
    out.size = {widest, total};
    int col = int(opt.alignment) % 3, row = int(opt.alignment) / 3;
    // The alignment value is row * 3 + column, so 5 means middle row, right column. With a box 100
    // high and text 40 high, the rows start at 100, 70 and 40, and the last one ends at 0.
    float top = row == 0 ? box.y : row == 1 ? (box.y + total) / 2 : total;
    float y = top;
    for (size_t li = 0; li < wrapped.size(); ++li) {
        const Metrics lm = metrics(li);
        float baseline = y - lm.ascent;
        float x = col == 0 ? 0 : col == 1 ? (box.x - lm.width) / 2 : box.x - lm.width;
        for (size_t k = wrapped[li].first; k < wrapped[li].second; ++k) {
            const Item& it = items[k];
            // Stores the address of the font's glyph, not a copy, so the result relies on that
            // glyph staying where it is.
            out.glyphs.push_back({&it.font->GetGlyph(it.cp, it.size), {x, baseline}, it.color});
            x += it.advance;
        }
        y -= lm.height;
    }
}

}  // namespace host
