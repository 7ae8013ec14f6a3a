#pragma once
// Regular expressions over UTF-8 text. Patterns are always compiled in UTF mode with Unicode properties
// (\w matches umlauts and ß) and may repeat group names. Subjects with invalid UTF-8 are matched safely:
// broken sequences simply never match. A pattern that does not compile logs an error and leaves a regex
// that matches nothing; callers test IsValid().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class RegexOptions : uint32_t {
    None = 0,
    IgnoreCase = 1u << 0,
    Multiline = 1u << 1,  // ^ and $ match at line breaks
    DotAll = 1u << 2,     // . matches line breaks
    Extended = 1u << 3,   // whitespace and # comments in the pattern are ignored
};

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasOption(RegexOptions set, RegexOptions option) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(option)) != 0;
}

class Regex;
struct RegexGroupNames;

// One match. Views point into the subject text, which must outlive the match.
class RegexMatch {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Number of groups including group 0 (the whole match).
    size_t GroupCount() const { return offsets_.size() / 2; }

    // True when the group took part in the match.
    bool HasGroup(size_t index) const;
    bool HasGroup(std::string_view name) const;

    // The group's text; empty when it did not take part or does not exist. With repeated names the
    // group of that name that took part is used.
    std::string_view Group(size_t index) const;
    std::string_view Group(std::string_view name) const;

    // Byte offsets into the subject; npos when the group did not take part.
    size_t Start(size_t index = 0) const;
    size_t End(size_t index = 0) const;
    size_t Start(std::string_view name) const;
    size_t End(std::string_view name) const;

    // The group number for a name (the one that took part with repeated names); none if unknown.
    std::optional<size_t> GroupIndex(std::string_view name) const;

    std::string_view Value() const { return Group(0); }
    std::string_view Subject() const { return subject_; }

private:
    friend class Regex;
    std::string_view subject_;
    std::vector<size_t> offsets_;  // start, end per group
    std::shared_ptr<const RegexGroupNames> names_;
};

class Regex {
public:
    Regex();  // matches nothing, not valid, no error
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);

    bool IsValid() const;
    // PCRE2's message with the offset into the pattern; empty when valid.
    const std::string& Error() const;
    const std::string& Pattern() const;
    // Number of capturing groups (without group 0).
    size_t CaptureCount() const;

    // The first match at or after the byte offset; none when there is none or the regex is invalid.
    std::optional<RegexMatch> Match(std::string_view text, size_t offset = 0) const;
    bool IsMatch(std::string_view text) const;  // without building the match: allocates nothing
    // True when the whole text matches.
    bool IsFullMatch(std::string_view text) const;

    // Calls visit for each non-overlapping match from left to right; visit returns false to stop.
    void ForEachMatch(std::string_view text, const std::function<bool(const RegexMatch&)>& visit) const;
    std::vector<RegexMatch> FindAll(std::string_view text) const;

    // Replaces every match with what the callback returns.
    std::string ReplaceAll(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replace) const;
    // Replaces every match with the replacement text, in which $0..$99, ${n} and ${name} insert groups
    // and $$ is a dollar sign. A reference to an unknown group inserts nothing.
    std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

    // A compiled regex from the process-wide cache, keyed by pattern text and options. The reference
    // stays valid for the life of the process. Invalid patterns are cached too (and logged once).
    static const Regex& Cached(std::string_view pattern, RegexOptions options = RegexOptions::None);
    static size_t CacheSize();

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

}  // namespace host
