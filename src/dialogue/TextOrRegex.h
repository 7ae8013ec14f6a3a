#pragma once
// A setting that holds a literal text or a regular expression and compares either way.
#include <optional>
#include <string>
#include <string_view>

namespace host {
class Regex;
}

namespace OrbelSystem {

class TextOrRegex {
public:
    TextOrRegex() = default;
    TextOrRegex(std::string value, bool isRegex = false) : Value(std::move(value)), IsRegex(isRegex) {}
    TextOrRegex(const char* value) : Value(value ? std::optional<std::string>(value) : std::nullopt) {}

    // A pattern matches when it finds a match anywhere in other; a literal must equal other exactly.
    // A pattern that does not compile never matches (it is logged once).
    bool IsMatching(std::string_view other) const;

    // The value; none when absent.
    const std::optional<std::string>& AsString() const { return Value; }

    std::optional<std::string> Value;
    bool IsRegex = false;

private:
    const host::Regex& Compiled() const;
};

// Equality between settings that may be absent (none).
bool operator==(const std::optional<TextOrRegex>& a, const std::optional<TextOrRegex>& b);
inline bool operator!=(const std::optional<TextOrRegex>& a, const std::optional<TextOrRegex>& b) {
    return !(a == b);
}
bool operator==(const TextOrRegex& a, const TextOrRegex& b);
inline bool operator!=(const TextOrRegex& a, const TextOrRegex& b) { return !(a == b); }

}  // namespace OrbelSystem
