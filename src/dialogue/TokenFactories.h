/*
 * Declares one interface for turning a match of tag, text and parameters into a token, and an
 * implementation for each kind of markup. The settings are public fields which RequestToken reads
 * on every call, so a change affects later tokens but not those already made. The caller owns the
 * returned token. Because the first taker wins, order matters: HandleText accepts any match with
 * an empty tag, so HandleWhitespace has to come before it to see text runs.
 */
#pragma once
// The token factories of the markup settings, asked in list order; the first that takes a match makes
// its token.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/RichText.h"
#include "dialogue/TextOrRegex.h"
#include "dialogue/Tokens.h"

namespace OrbelSystem::TextMarkup {

// A declaration is enough, since the factories only pass references to it on.
class MarkUp;

class AbstractTokenFactory {
public:
    // Virtual so that deleting a factory through a base pointer also destroys the derived
    // settings.
    virtual ~AbstractTokenFactory() = default;
    virtual std::string description() const = 0;
    // The token for a match, or none when this factory does not take it.
    virtual std::unique_ptr<AbstractToken> RequestToken(const MarkUp& markup, std::string_view tag,
                                                        std::string_view text,
                                                        std::string_view parameters) const = 0;
};

class BrTokenFactory : public AbstractTokenFactory {
public:
    std::string description() const override { return "use br for linebreak"; }
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp&, std::string_view tag, std::string_view,
                                                std::string_view) const override;
};

class TandemTokenFactory : public AbstractTokenFactory {
public:
    std::string tag = "t";
    // Copied into the token and looked up when that token renders, so a later change of the saved
    // value shows without parsing again.
    std::string varToCheck;
    RichTextEffect effect;
    std::string description() const override { return "Tandem text, shown with the optional tandem effect"; }
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp&, std::string_view tag, std::string_view text,
                                                std::string_view) const override;
};

class TemplateText : public AbstractTokenFactory {
public:
    // Shared with every token made here, which keeps the database alive as long as such a token
    // exists. When null, the factory declines everything.
    std::shared_ptr<AbstractTemplateDataBase> database;
    std::string description() const override;
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp& markup, std::string_view tag, std::string_view,
                                                std::string_view parameters) const override;
};

class HandleCustomToken : public AbstractTokenFactory {
public:
    TextOrRegex tag;
    RichTextEffect richText;
    // Written as a pair of tags around the content when annotations are rendered; an empty one
    // writes nothing.
    std::string annotation;
    std::string description() const override { return "RichText Effect '" + tag.Value.value_or("") + "'"; }
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp& markup, std::string_view tag, std::string_view text,
                                                std::string_view) const override;
};

class KeepRichText : public AbstractTokenFactory {
public:
    // Entries must be lower case, because they are compared exactly with a tag that was lowered
    // first.
    std::vector<std::string> RichTextTags{"b", "i", "size", "color"};
    bool ImplementsTag(std::string_view lowerTag) const;
    std::string description() const override { return "Keep RichText As Is"; }
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp& markup, std::string_view tag, std::string_view text,
                                                std::string_view parameters) const override;
};

class GenericTokenFactory : public AbstractTokenFactory {
public:
    // Has three states: unset takes every tag, the default empty list takes none, and a filled
    // list takes just its entries.
    std::optional<std::vector<std::string>> TagsImplemented = std::vector<std::string>{};
    std::string description() const override;
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp& markup, std::string_view tag, std::string_view text,
                                                std::string_view parameters) const override;
};

class HandleWhitespace : public AbstractTokenFactory {
public:
    // The default matches a single whitespace character, not a longer run.
    std::string WhitespaceRegex = R"(^\s$)";
    bool RemoveMultiple = true;
    bool KeepNewLine = false;  // kept for the settings files; nothing reads it
    std::string description() const override { return "Handle Whitespace"; }
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp&, std::string_view tag, std::string_view text,
                                                std::string_view) const override;
};

class HandleText : public AbstractTokenFactory {
public:
    std::string description() const override { return "Handle Text"; }
    std::unique_ptr<AbstractToken> RequestToken(const MarkUp&, std::string_view tag, std::string_view text,
                                                std::string_view) const override;
};

}  // namespace OrbelSystem::TextMarkup
