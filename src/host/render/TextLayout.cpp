#include "host/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace host {
namespace {

struct Item {
    std::uint32_t cp;
    Font* font;
    int size;
    Color color;
    float advance = 0;
};

bool ParseHex(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        auto r = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, v[i], 16);
        if (r.ec != std::errc() || r.ptr != s.data() + i * 2 + 2) return false;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

struct Parser {
    std::vector<TextStyle> stack;
    std::vector<std::string> open;  // tag names, innermost last
    // Applies a tag at text[0..len); false when it is not a tag we know.
    bool Tag(std::string_view tag) {
        TextStyle s = stack.back();
        if (tag.size() > 1 && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
            stack.pop_back();
            return true;
        }
        std::string name;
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
        open.push_back(name);
        return true;
    }
};

// Splits into styled characters; the callback gets (codepoint, style).
template <class F> void Walk(std::string_view text, const TextStyle& base, bool rich, F&& emit) {
    Parser p{{base}, {}};
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos && p.Tag(text.substr(i + 1, end - i - 1))) {
                i = end + 1;
                continue;
            }
        }
        size_t next = text.find('<', i + 1);
        if (!rich || next == std::string_view::npos) next = text.size();
        for (std::uint32_t cp : DecodeUtf8(text.substr(i, next - i))) emit(cp, p.stack.back());
        i = next;
    }
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    Parser p{{TextStyle{}}, {}};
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

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, const TextLayoutOptions& opt, Vec2 box) {
    std::vector<std::vector<Item>> lines(1);
    // Faces are cached by the font module for the life of the process.
    std::vector<std::shared_ptr<Font>> keep;
    Walk(text, style, opt.richText, [&](std::uint32_t cp, const TextStyle& s) {
        if (cp == '\r') return;
        if (cp == '\n') { lines.emplace_back(); return; }
        auto f = Font::Find(s.font, s.bold, s.italic);
        if (!f) return;
        if (std::find(keep.begin(), keep.end(), f) == keep.end()) keep.push_back(f);
        lines.back().push_back({cp, f.get(), s.size, s.color});
    });
    // Advances with kerning, then greedy wrapping at spaces.
    std::vector<std::vector<Item>> wrapped;
    for (auto& line : lines) {
        std::vector<Item> cur;
        float width = 0;
        int lastSpace = -1;
        for (Item it : line) {
            it.advance = it.font->GetGlyph(it.cp, it.size).advance;
            if (!cur.empty() && cur.back().font == it.font && cur.back().size == it.size)
                cur.back().advance += it.font->Kerning(cur.back().cp, it.cp, it.size);
            if (opt.wrap && box.x > 0 && it.cp != ' ' && !cur.empty() && width + it.advance > box.x) {
                std::vector<Item> rest;
                if (lastSpace >= 0) {
                    rest.assign(cur.begin() + lastSpace + 1, cur.end());
                    cur.resize(size_t(lastSpace));
                }
                wrapped.push_back(std::move(cur));
                cur = std::move(rest);
                width = 0;
                for (auto& r : cur) width += r.advance;
                lastSpace = -1;
            }
            if (it.cp == ' ') lastSpace = int(cur.size());
            cur.push_back(it);
            width += it.advance;
        }
        wrapped.push_back(std::move(cur));
    }
    // Line metrics.
    struct Metrics { float ascent, height, width; };
    std::vector<Metrics> m;
    float total = 0, widest = 0;
    auto baseFont = Font::Find(style.font, style.bold, style.italic);
    for (auto& line : wrapped) {
        Metrics lm{0, 0, 0};
        for (auto& it : line) {
            lm.ascent = std::max(lm.ascent, it.font->Ascent(it.size));
            lm.height = std::max(lm.height, it.font->LineHeight(it.size));
            lm.width += it.advance;
        }
        if (line.empty() && baseFont) {
            lm.ascent = baseFont->Ascent(style.size);
            lm.height = baseFont->LineHeight(style.size);
        }
        // Trailing spaces do not count for alignment.
        for (size_t k = line.size(); k-- > 0 && line[k].cp == ' ';) lm.width -= line[k].advance;
        lm.height *= opt.lineSpacing;
        total += lm.height;
        widest = std::max(widest, lm.width);
        m.push_back(lm);
    }
    TextLayoutResult out;
    out.size = {widest, total};
    int col = int(opt.alignment) % 3, row = int(opt.alignment) / 3;
    float top = row == 0 ? box.y : row == 1 ? (box.y + total) / 2 : total;
    float y = top;
    for (size_t li = 0; li < wrapped.size(); ++li) {
        float baseline = y - m[li].ascent;
        float x = col == 0 ? 0 : col == 1 ? (box.x - m[li].width) / 2 : box.x - m[li].width;
        for (auto& it : wrapped[li]) {
            out.glyphs.push_back({&it.font->GetGlyph(it.cp, it.size), {x, baseline}, it.color});
            x += it.advance;
        }
        y -= m[li].height;
    }
    return out;
}

}  // namespace host
