#pragma once
// TrueType fonts rasterised on the CPU, with a glyph cache per pixel size. A font family is found by name:
// "<name>.ttf" (bold "-Bold", italic "-Oblique" or "-Italic", both "-BoldOblique" or "-BoldItalic") under
// the resource folder "Fonts", then among the system's DejaVu fonts. A missing font is logged once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Glyph {
    int width = 0, height = 0;     // coverage bitmap, rows top down
    int left = 0, top = 0;         // offset of the bitmap from the pen position (top: above the baseline)
    float advance = 0;
    std::vector<std::uint8_t> bitmap;
};

class Font {
public:
    ~Font();
    static std::shared_ptr<Font> LoadFile(const std::string& file);
    // The face of a family for a style; falls back to the regular face, then to "DejaVuSans".
    static std::shared_ptr<Font> Find(std::string_view family, bool bold, bool italic);
    static void ClearCache();
    // Grows at every ClearCache: glyph pointers taken before it are gone.
    static std::uint64_t CacheGeneration();

    const Glyph& GetGlyph(std::uint32_t codepoint, int pixelSize);
    float Kerning(std::uint32_t a, std::uint32_t b, int pixelSize) const;
    float Ascent(int pixelSize) const;
    float Descent(int pixelSize) const;  // negative: below the baseline
    float LineHeight(int pixelSize) const;
    bool HasGlyph(std::uint32_t codepoint) const;

private:
    Font() = default;
    static std::shared_ptr<Font> FindUncached(std::string_view family, bool bold, bool italic);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<std::uint64_t, Glyph> glyphs_;
};

// Decodes UTF-8; invalid bytes read as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace host
