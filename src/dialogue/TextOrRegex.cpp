/*
 * Compares settings that hold a literal, a pattern or nothing. Equality between a pattern and a
 * literal goes through IsMatching, so it means that the pattern matches.
 */
#include "dialogue/TextOrRegex.h"

#include "host/Regex.h"

namespace OrbelSystem {

const host::Regex& TextOrRegex::Compiled() const { return host::Regex::Cached(Value.value_or("")); }

bool TextOrRegex::IsMatching(std::string_view other) const {
    if (!Value) return false;
    if (IsRegex) return Compiled().IsMatch(other);
    return *Value == other;
}

bool operator==(const TextOrRegex& a, const TextOrRegex& b) {
    if (!a.Value || !b.Value) return !a.Value && !b.Value;
    if (a.IsRegex != b.IsRegex) {
        const TextOrRegex& pattern = a.IsRegex ? a : b;
        const TextOrRegex& literal = a.IsRegex ? b : a;
        return pattern.IsMatching(*literal.Value);
    }
    // Two patterns are equal only when their source texts are.
    return *a.Value == *b.Value;
}

bool operator==(const std::optional<TextOrRegex>& a, const std::optional<TextOrRegex>& b) {
    if (!a && !b) return true;
    // An absent setting equals a present one without a value.
    if (!a) return !b->Value;
    if (!b) return !a->Value;
    return *a == *b;
}

}  // namespace OrbelSystem
