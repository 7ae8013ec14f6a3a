/*
 * Matches the tag of one piece of markup against each factory's settings and builds the fitting
 * token. A null result means the factory declines, which leaves the match to another one. Text
 * runs come with an empty tag, which is how HandleWhitespace and HandleText recognise them.
 * Factories for tags with markup inside pass the MarkUp on, because their tokens tokenize the
 * content while being constructed.
 */
#include "dialogue/TokenFactories.h"

#include "dialogue/MarkUp.h"
#include "dialogue/TemplateDatabase.h"
#include "host/Log.h"
#include "host/Regex.h"

namespace OrbelSystem::TextMarkup {
namespace {

// Changes the bytes A to Z alone, so multi-byte UTF-8 characters pass through intact.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::unique_ptr<AbstractToken> BrTokenFactory::RequestToken(const MarkUp&, std::string_view t, std::string_view,
                                                            std::string_view) const {
    if (t != "br") return nullptr;
    return std::make_unique<BrToken>();
}

std::unique_ptr<AbstractToken> TandemTokenFactory::RequestToken(const MarkUp&, std::string_view t,
                                                                std::string_view text, std::string_view) const {
    // The text is stored as it is; markup inside tandem text is not tokenized.
    if (t != tag) return nullptr;
    return std::make_unique<TandemToken>(effect, std::string(text), varToCheck);
}

std::string TemplateText::description() const {
    return "Template '" + (database ? database->prefix : std::string()) + "'";
}

std::unique_ptr<AbstractToken> TemplateText::RequestToken(const MarkUp& markup, std::string_view tag,
                                                          std::string_view, std::string_view parameters) const {
    if (!database || tag.empty()) return nullptr;
    // With prefix "w", the tag "w:hero:x" has its colon at 1, leaving "hero:x" and so the key
    // "hero". A tag without a colon is declined even when it equals the prefix.
    size_t colon = tag.find(':');
    if (colon == std::string_view::npos || tag.substr(0, colon) != database->prefix) return nullptr;
    std::string_view rest = tag.substr(colon + 1);
    std::string_view key = rest.substr(0, rest.find(':'));  // parts after the key are ignored
    return std::make_unique<TemplateToken>(markup, std::string(key), database, parameters);
}

std::unique_ptr<AbstractToken> HandleCustomToken::RequestToken(const MarkUp& markup, std::string_view t,
                                                               std::string_view text, std::string_view) const {
    // A text run has no tag; as custom content it would be parsed into itself again without end.
    if (t.empty() || TextOrRegex(std::string(t)) != tag) return nullptr;
    return std::make_unique<CustomToken>(markup, richText, text, annotation);
}

bool KeepRichText::ImplementsTag(std::string_view lowerTag) const {
    for (const auto& entry : RichTextTags) {
        if (entry == lowerTag) return true;
    }
    return false;
}

std::unique_ptr<AbstractToken> KeepRichText::RequestToken(const MarkUp& markup, std::string_view t,
                                                          std::string_view text, std::string_view parameters) const {
    // The token gets the lowered tag, so B is written back as b, while the parameters keep their
    // case.
    std::string lower = LowerAscii(t);
    if (!ImplementsTag(lower)) return nullptr;
    return std::make_unique<RichTextToken>(markup, lower, text, std::string(parameters));
}

// An unset list and an empty one both give an empty text here, although RequestToken treats them
// as opposites.
std::string GenericTokenFactory::description() const {
    std::string joined;
    if (TagsImplemented) {
        for (const auto& t : *TagsImplemented) joined += (joined.empty() ? "" : ", ") + t;
    }
    return joined;
}

std::unique_ptr<AbstractToken> GenericTokenFactory::RequestToken(const MarkUp& markup, std::string_view t,
                                                                 std::string_view text,
                                                                 std::string_view parameters) const {
    // Without a list each match is taken, even a text run with its empty tag. With a list the
    // comparison is exact, including case.
    if (TagsImplemented) {
        bool listed = false;
        for (const auto& entry : *TagsImplemented) listed = listed || entry == t;
        if (!listed) return nullptr;
    }
    return std::make_unique<GenericToken>(markup, std::string(t), text, parameters);
}

std::unique_ptr<AbstractToken> HandleWhitespace::RequestToken(const MarkUp&, std::string_view t,
                                                              std::string_view text, std::string_view) const {
    if (!t.empty()) return nullptr;
    const host::Regex& regex = host::Regex::Cached(WhitespaceRegex);
    if (!regex.IsValid()) {
        // Shared by all instances and remembers the last bad pattern, so that a broken setting is
        // logged once rather than for each text run. After reporting, the factory declines and the
        // run is left to the others.
        static std::string reported;
        if (reported != WhitespaceRegex) {
            reported = WhitespaceRegex;
            host::Log::Error("Markup setting HandleWhitespace.WhitespaceRegex '" + WhitespaceRegex +
                             "' does not compile: " + regex.Error());
        }
        return nullptr;
    }
    if (!regex.IsMatch(text)) return nullptr;
    // With RemoveMultiple set, whatever the pattern matched becomes one space, even a line break.
    return std::make_unique<WhitespaceToken>(RemoveMultiple ? std::string(" ") : std::string(text));
}

std::unique_ptr<AbstractToken> HandleText::RequestToken(const MarkUp&, std::string_view t, std::string_view text,
                                                        std::string_view) const {
    if (!t.empty()) return nullptr;
    return std::make_unique<PlainTextToken>(std::string(text));
}

}  // namespace OrbelSystem::TextMarkup
