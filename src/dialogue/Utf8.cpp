/*
 * Steps through UTF-8 text, decodes and encodes single code points and converts letters to upper
 * case. SequenceLength does the validation and the other readers rely on it. Inside the text it
 * returns at least 1, so each loop that adds it to a position moves on and ends.
 */
#include "dialogue/Utf8.h"

namespace OrbelSystem::Utf8 {
namespace {

unsigned char At(std::string_view text, size_t pos) { return static_cast<unsigned char>(text[pos]); }

bool IsContinuation(std::string_view text, size_t pos) {
    return pos < text.size() && (At(text, pos) & 0xC0) == 0x80;
}

}  // namespace

size_t SequenceLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    unsigned char lead = At(text, pos);
    if (lead < 0x80) return 1;
    size_t length = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms, and bytes above F4 would exceed 0x10FFFF, so both
    // fall through to length 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 1;
    }
    for (size_t i = 1; i < length; ++i) {
        // The bounds check in IsContinuation makes a sequence cut off by the end of the text count
        // as invalid too.
        if (!IsContinuation(text, pos + i)) return 1;
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t cp = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (At(text, pos + i) & 0x3F);
    // Rejects overlong forms, surrogates and values past the Unicode range. E0 80 80 decodes to 0,
    // below 0x800, so its first byte stands alone.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    return length;
}

char32_t DecodeAt(std::string_view text, size_t pos) {
    size_t length = SequenceLength(text, pos);
    if (length == 0) return 0;
    unsigned char lead = At(text, pos);
    if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
    char32_t cp = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (At(text, pos + i) & 0x3F);
    return cp;
}

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += SequenceLength(text, pos)) ++count;
    return count;
}

size_t OffsetOfCharacter(std::string_view text, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < text.size(); ++i) pos += SequenceLength(text, pos);
    return pos;
}

// 0xE9 becomes C3 A9: the upper bits give C0 | 3, the lower six 80 | 0x29.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = SequenceLength(text, pos);
        char32_t cp = DecodeAt(text, pos);
        // The length tells a broken byte from a real U+FFFD, which takes three bytes.
        if (length == 1 && cp == 0xFFFD) {
            out += text[pos];  // keep a broken byte as it was
        } else {
            // Latin-1 capitals lie 0x20 below their small letters. 0xF7 is the division sign and
            // stays, while 0xFF has its capital outside Latin-1, at 0x178.
            if (cp >= 'a' && cp <= 'z') cp -= 0x20;
            else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
            else if (cp == 0xFF) cp = 0x178;
            Append(out, cp);
        }
        pos += length;
    }
    return out;
}

}  // namespace OrbelSystem::Utf8
