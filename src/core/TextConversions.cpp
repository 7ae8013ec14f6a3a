/*
 * Reads integers and booleans from text and writes integers back. Both parsers trim first and then
 * demand that the whole remaining text fits, giving none otherwise.
 */
#include "core/TextConversions.h"

#include <charconv>

namespace OrbelSystem::TextConversions {

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhite = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kWhite);
    // Blank or empty text ends here; without this the length below would be computed from npos.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

std::optional<int> ParseInt32(std::string_view text) {
    text = TrimWhiteSpace(text);
    // One optional sign: from_chars takes a '-' itself, so after a '+' no further sign may follow.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    // Catches a lone "+" and a doubled "++5", whose first sign is already gone.
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // ec reports missing digits or a value out of range, such as 2147483648. The end check refuses
    // leftovers, as in "12a", where parsing stops after 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolWord(std::string_view text) {
    text = TrimWhiteSpace(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            // Folds ASCII capitals only, and only in the text, so the word passed in must be lower
            // case.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::string IntToDecimal(int value) { return std::to_string(value); }

}  // namespace OrbelSystem::TextConversions
