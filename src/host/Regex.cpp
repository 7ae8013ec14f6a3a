/*
 * Searches and replaces in UTF-8 text through PCRE2. Constructing a regex compiles its pattern
 * into a block that copies of the regex share. Matching hands the compiled code, the text and a
 * block of match data to one helper; where groups are wanted, their offsets are then copied into a
 * match object that views the caller's text. Finding all matches and both forms of replacement run
 * on one loop over the matches. A mutex guards the process-wide cache of compiled patterns.
 */
#include "host/Regex.h"

// Must stand before the include: it makes the unsuffixed PCRE2 names mean the 8-bit library, whose
// units are bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <map>
#include <mutex>
#include <unordered_map>

#include "host/Log.h"

namespace host {

// Shared by the regex and its matches, so a match can still look up names after the regex is gone.
struct RegexGroupNames {
    // Group numbers per name, in pattern order (several with repeated names).
    std::map<std::string, std::vector<size_t>, std::less<>> groups;
};

struct Regex::Impl {
    std::string pattern;
    RegexOptions options = RegexOptions::None;
    std::string error;
    pcre2_code* code = nullptr;
    size_t captureCount = 0;
    std::shared_ptr<const RegexGroupNames> names;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { pcre2_code_free(code); }
};

namespace {

std::string Pcre2Message(int code) {
    PCRE2_UCHAR buffer[256];
    int length = pcre2_get_error_message(code, buffer, sizeof(buffer));
    if (length < 0) return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

uint32_t CompileFlags(RegexOptions options) {
    // PCRE2 treats repeated group names and broken UTF-8 in the subject as errors unless the last
    // two flags allow them.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_DUPNAMES | PCRE2_MATCH_INVALID_UTF;
    if (HasOption(options, RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
    if (HasOption(options, RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
    if (HasOption(options, RegexOptions::DotAll)) flags |= PCRE2_DOTALL;
    if (HasOption(options, RegexOptions::Extended)) flags |= PCRE2_EXTENDED;
    return flags;
}

std::shared_ptr<const RegexGroupNames> ReadNames(const pcre2_code* code) {
    auto names = std::make_shared<RegexGroupNames>();
    uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < count && table; ++i) {
        PCRE2_SPTR entry = table + static_cast<size_t>(i) * entrySize;
        // An entry is a two-byte group number, high byte first, then the zero-terminated name:
        // bytes 1 and 2 give 1 * 256 + 2 = 258.
        size_t number = (static_cast<size_t>(entry[0]) << 8) | entry[1];
        std::string name(reinterpret_cast<const char*>(entry + 2));
        names->groups[name].push_back(number);
    }
    return names;
}

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

// Match data kept per thread for tests that need no groups (IsMatch, asked per typed character): one
// allocation at the first use instead of one per test. Grown when a pattern has more groups.
pcre2_match_data* KeptMatchData(const pcre2_code* code) {
    struct Kept {
        pcre2_match_data* data = nullptr;
        uint32_t pairs = 0;
        ~Kept() { pcre2_match_data_free(data); }
    };
    thread_local Kept kept;
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    // One pair of offsets per group plus one for the whole match: 3 groups need 4 pairs. A larger
    // block from another pattern is reused. If creation fails, the null pointer makes the next
    // call try again.
    if (!kept.data || kept.pairs < captures + 1) {
        pcre2_match_data_free(kept.data);
        kept.pairs = captures + 1;
        kept.data = pcre2_match_data_create(kept.pairs, nullptr);
    }
    return kept.data;
}

// Skips the continuation bytes (10xxxxxx), so a search does not resume inside a character: for ä,
// bytes C3 A4, position 0 goes to 2. At the end it still adds one, which ends the loop in
// ForEachMatch.
size_t NextCharacter(std::string_view text, size_t pos) {
    if (pos >= text.size()) return pos + 1;
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

}  // namespace

// ---- RegexMatch ----

bool RegexMatch::HasGroup(size_t index) const { return Start(index) != npos; }

bool RegexMatch::HasGroup(std::string_view name) const { return GroupIndex(name).has_value(); }

std::string_view RegexMatch::Group(size_t index) const {
    size_t start = Start(index), end = End(index);
    // PCRE2 marks an unset group with the same all-ones value as npos. Testing start > end keeps
    // the length below from wrapping around.
    if (start == npos || end == npos || start > end || end > subject_.size()) return {};
    return subject_.substr(start, end - start);
}

std::string_view RegexMatch::Group(std::string_view name) const {
    auto index = GroupIndex(name);
    return index ? Group(*index) : std::string_view{};
}

size_t RegexMatch::Start(size_t index) const { return index < GroupCount() ? offsets_[index * 2] : npos; }

size_t RegexMatch::End(size_t index) const { return index < GroupCount() ? offsets_[index * 2 + 1] : npos; }

size_t RegexMatch::Start(std::string_view name) const {
    auto index = GroupIndex(name);
    return index ? Start(*index) : npos;
}

size_t RegexMatch::End(std::string_view name) const {
    auto index = GroupIndex(name);
    return index ? End(*index) : npos;
}

std::optional<size_t> RegexMatch::GroupIndex(std::string_view name) const {
    if (!names_) return std::nullopt;
    auto it = names_->groups.find(name);
    if (it == names_->groups.end()) return std::nullopt;
    // If a name stands for groups 1 and 2 and only 2 took part, the loop passes over 1 and gives
    // 2.
    for (size_t number : it->second) {
        if (Start(number) != npos) return number;
    }
    return std::nullopt;
}

// ---- Regex ----

Regex::Regex() : impl_(std::make_shared<Impl>()) {}

Regex::Regex(std::string_view pattern, RegexOptions options) {
    auto impl = std::make_shared<Impl>();
    impl->pattern = std::string(pattern);
    impl->options = options;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(impl->pattern.data()), impl->pattern.size(),
                               CompileFlags(options), &errorCode, &errorOffset, nullptr);
    // On failure code and names stay null and captureCount stays 0; the matching methods test code
    // before anything else.
    if (!impl->code) {
        impl->error = Pcre2Message(errorCode) + " at offset " + std::to_string(errorOffset);
        Log::Error("Regex pattern '" + impl->pattern + "' does not compile: " + impl->error);
    } else {
        // JIT is an optimisation only; without it the interpreter runs.
        pcre2_jit_compile(impl->code, PCRE2_JIT_COMPLETE);
        uint32_t captures = 0;
        pcre2_pattern_info(impl->code, PCRE2_INFO_CAPTURECOUNT, &captures);
        impl->captureCount = captures;
        impl->names = ReadNames(impl->code);
    }
    impl_ = std::move(impl);
}

bool Regex::IsValid() const { return impl_->code != nullptr; }
const std::string& Regex::Error() const { return impl_->error; }
const std::string& Regex::Pattern() const { return impl_->pattern; }
size_t Regex::CaptureCount() const { return impl_->captureCount; }

namespace {

// One pcre2_match call; fills the match on success. Errors other than "no match" are logged.
bool RunMatch(const Regex& regex, const pcre2_code* code, pcre2_match_data* data, std::string_view text,
              size_t offset, uint32_t flags) {
    // The whole text goes in even with an offset, so lookbehinds and ^ see what stands before it,
    // and group offsets count from the start of the text.
    int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, flags, data,
                         nullptr);
    // Zero would mean a match with too few offset pairs for its groups; the callers' blocks have
    // room for all of them.
    if (rc >= 0) return true;
    if (rc != PCRE2_ERROR_NOMATCH) {
        Log::Error("Regex pattern '" + regex.Pattern() + "' failed to match: " + Pcre2Message(rc));
    }
    return false;
}

}  // namespace

// After an empty match the loop first tries for a non-empty one at the same place and only then
// moves on, so it neither stalls nor reports the empty match twice. The pattern a* on "baa" gives
// 0-0, fails at b and steps to 1, gives 1-3, then the empty match 3-3.
void Regex::ForEachMatch(std::string_view text, const std::function<bool(const RegexMatch&)>& visit) const {
    if (!impl_->code) return;
    // Has its own block instead of the thread's kept one: visit may call IsMatch, which can free
    // and replace that one.
    MatchData md(impl_->code);
    if (!md.data) return;
    const size_t groups = impl_->captureCount + 1;
    size_t offset = 0;
    uint32_t flags = 0;
    while (offset <= text.size()) {
        if (!RunMatch(*this, impl_->code, md.data, text, offset, flags)) {
            if (flags == 0) return;
            // No non-empty match at the place of the last empty one: move on by one character.
            flags = 0;
            offset = NextCharacter(text, offset);
            continue;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(md.data);
        RegexMatch match;
        match.subject_ = text;
        match.names_ = impl_->names;
        // Copied out, because the next round overwrites the block while the visitor may keep the
        // match.
        match.offsets_.assign(ovector, ovector + groups * 2);
        const size_t start = ovector[0], end = ovector[1];
        if (start > end) return;  // \K tricks; nothing sensible to report
        if (!visit(match)) return;
        offset = end;
        flags = (start == end) ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
    }
}

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t offset) const {
    if (!impl_->code || offset > text.size()) return std::nullopt;
    MatchData md(impl_->code);
    if (!md.data || !RunMatch(*this, impl_->code, md.data, text, offset, 0)) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(md.data);
    RegexMatch match;
    match.subject_ = text;
    match.names_ = impl_->names;
    match.offsets_.assign(ovector, ovector + (impl_->captureCount + 1) * 2);
    return match;
}

bool Regex::IsMatch(std::string_view text) const {
    if (!impl_->code) return false;
    pcre2_match_data* data = KeptMatchData(impl_->code);
    return data && RunMatch(*this, impl_->code, data, text, 0, 0);
}

bool Regex::IsFullMatch(std::string_view text) const {
    if (!impl_->code) return false;
    pcre2_match_data* data = KeptMatchData(impl_->code);
    // The anchors are part of the match itself, so other alternatives are tried: a|ab matches all
    // of "ab", though a plain search would stop after a.
    return data && RunMatch(*this, impl_->code, data, text, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> all;
    ForEachMatch(text, [&](const RegexMatch& m) {
        all.push_back(m);
        return true;
    });
    return all;
}

std::string Regex::ReplaceAll(std::string_view text,
                              const std::function<std::string(const RegexMatch&)>& replace) const {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    ForEachMatch(text, [&](const RegexMatch& m) {
        // copied is the end of the last replaced match. A match that starts before it is left out,
        // as the length below would wrap around.
        if (m.Start() < copied) return true;
        out.append(text.substr(copied, m.Start() - copied));
        out += replace(m);
        copied = m.End();
        return true;
    });
    out.append(text.substr(copied));
    return out;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Expands $n, ${n}, ${name} and $$ for one match.
std::string Expand(std::string_view replacement, const RegexMatch& m) {
    std::string out;
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c != '$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (IsDigit(next)) {
            size_t index = static_cast<size_t>(next - '0');
            i += 1;
            // A second digit is taken whenever there is one: $12 means group 12 even if the
            // pattern has one group, while ${1}2 gives group 1 followed by a 2.
            if (i + 1 < replacement.size() && IsDigit(replacement[i + 1])) {
                index = index * 10 + static_cast<size_t>(replacement[i + 1] - '0');
                ++i;
            }
            out += m.Group(index);
        } else if (next == '{') {
            size_t close = replacement.find('}', i + 2);
            if (close == std::string_view::npos) {
                out += c;
                continue;
            }
            std::string_view ref = replacement.substr(i + 2, close - i - 2);
            // Three digits at most keep stoul in range. A longer number is looked up as a name,
            // and since group names cannot start with a digit, it inserts nothing.
            bool numeric = !ref.empty() && ref.size() <= 3;
            for (char d : ref) numeric = numeric && IsDigit(d);
            if (numeric) {
                out += m.Group(static_cast<size_t>(std::stoul(std::string(ref))));
            } else {
                out += m.Group(ref);
            }
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string Regex::ReplaceAll(std::string_view text, std::string_view replacement) const {
    return ReplaceAll(text, [replacement](const RegexMatch& m) { return Expand(replacement, m); });
}

namespace {

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, std::unique_ptr<Regex>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Regex>> cache;
    return cache;
}

}  // namespace

const Regex& Regex::Cached(std::string_view pattern, RegexOptions options) {
    // The options come first, and digits hold no line break, so the first line break separates the
    // two parts whatever the pattern contains.
    std::string key = std::to_string(static_cast<uint32_t>(options));
    key += '\n';
    key += pattern;
    // Held during the compile too, so threads that ask for the same new pattern at once compile it
    // a single time.
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    auto it = cache.find(key);
    // Entries are not erased and each regex has its own allocation, so references stay good when
    // the map grows.
    if (it == cache.end()) it = cache.emplace(std::move(key), std::make_unique<Regex>(pattern, options)).first;
    return *it->second;
}

size_t Regex::CacheSize() {
    std::lock_guard lock(CacheMutex());
    return Cache().size();
}

}  // namespace host
