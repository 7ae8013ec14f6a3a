/*
 * Finds, loads and caches TrueType faces, rasterises their glyphs on demand and decodes UTF-8 into
 * the code points that glyph lookups take. Find looks in a cache keyed by family and style, then
 * searches the font folders and loads through a second cache keyed by file, so several styles can
 * share one Font. Each Font keeps its glyphs by code point and pixel size. ClearCache empties both
 * shared caches and raises the generation, by which holders of glyph pointers can tell that these
 * are stale.
 */
#include "host/render/Font.h"

#include <cmath>
#include <filesystem>
#include <set>

#include <stb_truetype.h>

#include "host/Log.h"
#include "host/Resources.h"

namespace host {

// The stb_truetype info keeps pointers into data, so the bytes must neither move nor change while
// the font is in use. Metrics are in unscaled font units, and Scale turns them into pixels for a
// given size.
struct Font::Impl {
    std::string data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float Scale(int px) const { return stbtt_ScaleForPixelHeight(&info, float(px)); }
};

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

namespace {
std::map<std::string, std::shared_ptr<Font>>& FileCache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
}  // namespace

std::shared_ptr<Font> Font::LoadFile(const std::string& file) {
    auto& cache = FileCache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    // The bytes go to their final place before their address is taken, since moving the string
    // afterwards could invalidate it.
    font->impl_->data = std::move(*text);
    auto* bytes = reinterpret_cast<const unsigned char*>(font->impl_->data.data());
    int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes, offset)) {
        Log::Error("Not a TrueType font: " + file);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent, &font->impl_->lineGap);
    // Only a font that loaded is stored, so a failed file is read again at the next call.
    cache.emplace(file, font);
    return font;
}

namespace {
std::map<std::string, std::shared_ptr<Font>>& FaceCache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Font> Font::Find(std::string_view family, bool bold, bool italic) {
    // Bold italic DejaVuSans has the key "DejaVuSans|bi", the regular face "DejaVuSans|".
    std::string key = std::string(family) + (bold ? "|b" : "|") + (italic ? "i" : "");
    auto& faces = FaceCache();
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    auto face = FindUncached(family, bold, italic);
    // A null result is stored too, so a failed search is not repeated until ClearCache.
    faces.emplace(key, face);
    return face;
}

std::shared_ptr<Font> Font::FindUncached(std::string_view family, bool bold, bool italic) {
    std::string name(family.empty() ? "DejaVuSans" : family);
    std::vector<std::string> suffixes;
    if (bold && italic) suffixes = {"-BoldOblique", "-BoldItalic"};
    else if (bold) suffixes = {"-Bold"};
    else if (italic) suffixes = {"-Oblique", "-Italic"};
    // The empty suffix comes last, so the regular face serves when no styled file exists. Within
    // each suffix the resource folder comes before the system folder.
    suffixes.push_back("");
    for (const auto& s : suffixes) {
        if (Resources::IsSafePath("Fonts/" + name + s))
            if (auto f = Resources::Find("Fonts/" + name + s, {".ttf"})) return LoadFile(f->string());
        std::filesystem::path sys = std::filesystem::path(kSystemFontDir) / (name + s + ".ttf");
        if (std::filesystem::exists(sys)) return LoadFile(sys.string());
    }
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("Font not found: " + name);
    // The name test ends the recursion: when DejaVuSans itself is missing, the result is null.
    if (name != "DejaVuSans") return Find("DejaVuSans", bold, italic);
    return nullptr;
}

namespace {
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}
}  // namespace

std::uint64_t Font::CacheGeneration() { return Generation(); }

void Font::ClearCache() {
    FaceCache().clear();
    FileCache().clear();
    ++Generation();
}

const Glyph& Font::GetGlyph(std::uint32_t cp, int px) {
    // The code point sits above the low 16 bits, which hold the size: 'A' (65) at 20 pixels gives
    // 65 * 65536 + 20 = 4259860.
    std::uint64_t key = (std::uint64_t(cp) << 16) | std::uint64_t(px & 0xFFFF);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    float scale = impl_->Scale(px);
    int index = stbtt_FindGlyphIndex(&impl_->info, int(cp));
    // A character the font lacks is drawn as U+FFFD. If that is missing too, index 0 remains, the
    // font's own missing-glyph shape.
    if (index == 0 && cp != ' ') index = stbtt_FindGlyphIndex(&impl_->info, 0xFFFD);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
    g.advance = adv * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.left = x0;
    // The box has y growing downwards from the baseline, so a y0 of -14 means the bitmap starts 14
    // pixels above it.
    g.top = -y0;
    if (g.width > 0 && g.height > 0) {
        g.bitmap.assign(size_t(g.width) * g.height, 0);
        stbtt_MakeGlyphBitmap(&impl_->info, g.bitmap.data(), g.width, g.height, g.width, scale, scale, index);
    }
    // Map nodes stay in place, so the returned reference survives later insertions. Glyphs without
    // pixels, such as a space, are kept for their advance.
    return glyphs_.emplace(key, std::move(g)).first->second;
}

float Font::Kerning(std::uint32_t a, std::uint32_t b, int px) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b)) * impl_->Scale(px);
}
float Font::Ascent(int px) const { return impl_->ascent * impl_->Scale(px); }
float Font::Descent(int px) const { return impl_->descent * impl_->Scale(px); }
float Font::LineHeight(int px) const {
    // Descent is negative, so subtracting it adds the depth below the baseline.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}
bool Font::HasGlyph(std::uint32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, int(cp)) != 0; }

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length, and 0 marks a byte that cannot start one. E2
        // 82 AC has length 3 and builds 0x2, then 0x82, then 0x20AC.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped, so decoding resumes at the very next one. A text ending in E2
        // 82 therefore yields two U+FFFD.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace host
