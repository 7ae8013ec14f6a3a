/*
 * Quotes texts and compares them by UTF-16 order. Compare first decodes both UTF-8 texts with
 * ToUtf16, so its result follows code units and not bytes.
 */
#include "core/StringUtil.h"

#include <vector>

namespace OrbelSystem {

namespace {

// Decodes UTF-8 into UTF-16 code units; malformed sequences give one replacement unit per bad byte.
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length. 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = length != 0 && i + length <= s.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (valid) {
            // The smallest code point that needs each length, indexed by length. Bytes C0 80
            // decode to 0, below 0x80, and are refused as overlong.
            const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= minimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (!valid) {
            out.push_back(u'\uFFFD');
            // Steps one byte only, so a good character right after a broken lead byte is still
            // decoded.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00. Compare
            // therefore puts it before U+FFFD, though its code point is higher.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

}  // namespace

std::string StringUtil::Stringify(std::string_view text) {
    if (text.empty()) return "\"\"";
    std::string out = "\"";
    for (char c : text) out.push_back(c == '"' ? '\'' : c);
    out.push_back('"');
    return out;
}

int StringUtil::Compare(std::string_view a, std::string_view b) {
    const std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
    const size_t n = std::min(ua.size(), ub.size());
    for (size_t i = 0; i < n; ++i)
        if (ua[i] != ub[i]) return static_cast<int>(ua[i]) - static_cast<int>(ub[i]);
    return static_cast<int>(ua.size()) - static_cast<int>(ub.size());
}

}  // namespace OrbelSystem
