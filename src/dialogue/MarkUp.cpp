/*
 * Holds the one shared set of markup settings and uses it to cut text into tokens. Instance loads
 * the settings on first use; Tokenize then runs the combined grammar over the text and offers each
 * match to the factories in order. Compiled patterns are remembered in mutable slots, so the const
 * methods do write to the object.
 */
#include "dialogue/MarkUp.h"

#include "host/Log.h"
#include "host/Regex.h"
#include "host/Resources.h"

namespace OrbelSystem::TextMarkup {
namespace {

std::shared_ptr<MarkUp>& Loaded() {
    static std::shared_ptr<MarkUp> instance;
    return instance;
}

}  // namespace

std::shared_ptr<MarkUp> MarkUp::Instance() {
    // A reference, so the assignments below fill the shared slot itself.
    auto& instance = Loaded();
    if (instance) return instance;
    const std::string path = ResourcesPath + UsedFileName;
    if (auto json = host::Resources::LoadText(path)) {
        instance = FromJson(*json, path);
    } else {
        host::Log::Error("Could not load markup settings at " + path + "; using the built-in defaults");
        instance = BuiltInDefault();
    }
    return instance;
}

// Setting null has the effect of Destroy: the next Instance call loads again.
void MarkUp::SetInstance(std::shared_ptr<MarkUp> markup) { Loaded() = std::move(markup); }

void MarkUp::Destroy() { Loaded().reset(); }

std::shared_ptr<MarkUp> MarkUp::BuiltInDefault() {
    auto markup = std::make_shared<MarkUp>();
    // The order counts, as Tokenize takes the first factory that returns a token; HandleText is
    // asked last.
    markup->TagReplacementRules = {std::make_shared<BrTokenFactory>(), std::make_shared<KeepRichText>(),
                                   std::make_shared<HandleWhitespace>(), std::make_shared<HandleText>()};
    return markup;
}

const host::Regex& MarkUp::Pattern(const std::string& pattern, const char* settingName, Compiled& slot) const {
    // The settings are public strings that may change, so the slot is reused only while its
    // pattern is still the same text. A fault is therefore logged when a slot is filled, not at
    // each use.
    if (slot.regex && slot.pattern == pattern) return *slot.regex;
    slot.pattern = pattern;
    slot.regex = &host::Regex::Cached(pattern);
    if (!slot.regex->IsValid() && settingName) {
        host::Log::Error(std::string("Markup setting ") + settingName + " '" + pattern +
                         "' does not compile: " + slot.regex->Error() + "; texts are shown plain");
    }
    return *slot.regex;
}

bool MarkUp::HasTokens(std::string_view input) const {
    if (input.empty()) return false;
    return Pattern(TokenRegex, "TokenRegex", token_).IsMatch(input);
}

// With the default grammar "<b>Hi</b> you" gives two matches: one with tag "b" and text "Hi", and
// one with only the text " you".
TokenizedSequence MarkUp::Tokenize(std::string_view input) const {
    TokenizedSequence sequence;
    const host::Regex& parsing = Pattern(ParsingRegex(), nullptr, parsing_);
    if (!parsing.IsValid()) {
        // Name the setting at fault (each is logged once).
        Pattern(TokenRegex, "TokenRegex", token_);
        Pattern(NonTokenRegex, "NonTokenRegex", nonToken_);
        if (!input.empty()) sequence.tokens.push_back(std::make_unique<PlainTextToken>(std::string(input)));
        return sequence;
    }
    parsing.ForEachMatch(input, [&](const host::RegexMatch& match) {
        if (match.Value().empty()) return true;  // a replaced grammar may match empty runs
        std::string_view tag = match.Group("tag");
        std::string_view text = match.Group("text");
        std::string_view parameters = match.Group("parameters");
        for (const auto& factory : TagReplacementRules) {
            if (!factory) continue;
            // The first token ends the search. A match that no factory takes is logged and its
            // text is missing from the sequence.
            if (auto token = factory->RequestToken(*this, tag, text, parameters)) {
                sequence.tokens.push_back(std::move(token));
                return true;
            }
        }
        host::Log::Warning("Could not handle token for " + std::string(match.Value()));
        return true;
    });
    return sequence;
}

bool MarkUp::HasParameters(std::string_view parameterText) const {
    return Pattern(ParameterRegex, "ParameterRegex", parameter_).IsMatch(parameterText);
}

void MarkUp::ParseParameters(std::string_view parameterText, Parameters& parameters) const {
    if (parameterText.empty()) return;
    // A key given twice: the later value wins.
    Pattern(ParameterRegex, "ParameterRegex", parameter_).ForEachMatch(parameterText, [&](const host::RegexMatch& m) {
        parameters[std::string(m.Group("key"))] = std::string(m.Group("value"));
        return true;
    });
}

}  // namespace OrbelSystem::TextMarkup
