#pragma once
// The markup settings: the grammar (three patterns) and the ordered token factories. Loaded once from
// the resource "Settings/TextMarkupSettings"; a pattern that does not compile is logged with its
// setting's name and texts are then shown plain.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/ParameterUtil.h"
#include "dialogue/TokenFactories.h"
#include "dialogue/Tokens.h"

namespace host {
class Regex;
}

namespace OrbelSystem::TextMarkup {

class MarkUp {
public:
    static inline const std::string ResourcesPath = "Settings/";
    static inline const std::string UsedFileName = "TextMarkupSettings";
    static inline const std::string UsedResourcesFolder = "Resources/Settings/";
    static inline const std::string UsedAssetExtension = ".json";

    static inline const std::string DefaultTokenRegex =
        R"(<(?<tag>\w[\w:]*)(?<parameters>\s[^>]+)?>(?<text>.*?)</\1>|<(?<tag>\w[\w:]*)(?<parameters>\s[^>]+)?\s*/>)";
    static inline const std::string DefaultNonTokenRegex = R"((?<text>[^><]+))";
    static inline const std::string DefaultParameterRegex = R"((?<key>\w[\w:]*)\s*=\s*(?<value>[\w]+))";

    // The loaded settings; loaded on first use and again after Destroy.
    static std::shared_ptr<MarkUp> Instance();
    static void SetInstance(std::shared_ptr<MarkUp> markup);
    static void Destroy();

    // Settings from the JSON text of the resource; source names it in log lines.
    static std::shared_ptr<MarkUp> FromJson(std::string_view json, std::string_view source);
    // What is used when the resource is missing: the default grammar with line breaks, the rich-text
    // tags b, i, size and color, single blanks and text.
    static std::shared_ptr<MarkUp> BuiltInDefault();

    std::vector<std::shared_ptr<AbstractTokenFactory>> TagReplacementRules;
    std::string TokenRegex = DefaultTokenRegex;
    std::string NonTokenRegex = DefaultNonTokenRegex;
    std::string ParameterRegex = DefaultParameterRegex;
    std::string ParsingRegex() const { return TokenRegex + "|" + NonTokenRegex; }

    bool HasTokens(std::string_view input) const;
    TokenizedSequence Tokenize(std::string_view input) const;
    bool HasParameters(std::string_view parameterText) const;
    void ParseParameters(std::string_view parameterText, Parameters& parameters) const;

private:
    struct Compiled {
        std::string pattern;
        const host::Regex* regex = nullptr;
    };
    // The compiled pattern of a setting; a pattern that does not compile is logged once with the name
    // (not at all without a name).
    const host::Regex& Pattern(const std::string& pattern, const char* settingName, Compiled& slot) const;

    mutable Compiled token_, nonToken_, parsing_, parameter_;
};

}  // namespace OrbelSystem::TextMarkup
