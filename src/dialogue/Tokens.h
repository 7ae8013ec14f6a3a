#pragma once
// The tokens of a parsed text. A sequence owns its tokens; non-atomic tokens own the sequence of their
// tag's content.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/MarkupRendering.h"
#include "dialogue/ParameterUtil.h"
#include "dialogue/RichText.h"

namespace OrbelSystem::TextMarkup {

class AbstractToken;
class AbstractTemplateDataBase;
class MarkUp;
using TokenAction = std::function<void(AbstractToken&, int)>;

class TokenizedSequence {
public:
    std::vector<std::unique_ptr<AbstractToken>> tokens;

    // Resolves templates pass after pass until a pass resolves nothing more.
    void Prepare(MarkupRenderingContext& context);
    // Prepares once per context, then renders into the context's results.
    void Render(MarkupRenderingContext& context);
    // One call: a fresh context with these values; the chunks.
    std::vector<std::string> Render(MarkupRenderingSettings settings, float time,
                                    const std::optional<TypeWriterSettings>& typeWriter);
    int PrepareChildren(MarkupRenderingContext& context);
    // Renders each token, stopping after the first that leaves the context aborted.
    void RenderChildren(MarkupRenderingContext& context);
    void DoRecursvie(const TokenAction& action, int depth);

private:
    void ReportUnresolvedTemplates(const MarkupRenderingContext& context);
};

class AbstractToken {
public:
    virtual ~AbstractToken() = default;
    virtual int Prepare(MarkupRenderingContext&) { return 0; }
    virtual void Render(MarkupRenderingContext& context) = 0;
    virtual void DoRecursive(const TokenAction& action, int depth) = 0;
};

class AtomicToken : public AbstractToken {
public:
    void DoRecursive(const TokenAction& action, int depth) override { action(*this, depth); }
};

class NonAtomicToken : public AbstractToken {
public:
    std::unique_ptr<TokenizedSequence> SubTokens;

    int Prepare(MarkupRenderingContext& context) override;
    void DoRecursive(const TokenAction& action, int depth) override;
};

class PlainTextToken : public AtomicToken {
public:
    explicit PlainTextToken(std::string t) : text(std::move(t)) {}
    std::string text;
    void Render(MarkupRenderingContext& context) override;
};

class WhitespaceToken : public AtomicToken {
public:
    explicit WhitespaceToken(std::string white = " ") : WhiteSpace(std::move(white)) {}
    std::string WhiteSpace;
    void Render(MarkupRenderingContext& context) override { context.builder += WhiteSpace; }
};

class BrToken : public AtomicToken {
public:
    void Render(MarkupRenderingContext& context) override { context.builder += '\n'; }
};

class TemplateToken : public AtomicToken {
public:
    // The key is converted to its current story value once, here.
    TemplateToken(const MarkUp& markup, const std::string& key, std::shared_ptr<AbstractTemplateDataBase> db,
                  std::string_view parameterText);

    std::shared_ptr<AbstractTemplateDataBase> database;
    std::string value;
    std::optional<Parameters> _parameters;
    bool _isResolved = false;
    std::string _resolvedValue;

    int Prepare(MarkupRenderingContext& context) override;
    void Render(MarkupRenderingContext& context) override;
};

class TandemToken : public AtomicToken {
public:
    TandemToken(RichTextEffect e, std::string t, std::string var)
        : effect(std::move(e)), text(std::move(t)), varToCheck(std::move(var)) {}
    RichTextEffect effect;
    std::string text;
    std::string varToCheck;
    void Render(MarkupRenderingContext& context) override;
};

class CustomToken : public NonAtomicToken {
public:
    // The content is always tokenized, so even plain content is typewritten.
    CustomToken(const MarkUp& markup, RichTextEffect effect, std::string_view content, std::string annotation);
    RichTextEffect richtText;
    std::string annotation;
    void Render(MarkupRenderingContext& context) override;
};

class GenericToken : public NonAtomicToken {
public:
    GenericToken(const MarkUp& markup, std::string tag, std::string_view content, std::string_view parameterText);
    std::string tag;
    std::string text;
    std::optional<Parameters> parameters;
    void Render(MarkupRenderingContext& context) override;
};

class RichTextToken : public NonAtomicToken {
public:
    RichTextToken(const MarkUp& markup, std::string lowerTag, std::string_view content, std::string parameterText);
    std::string tag;
    std::string text;
    std::string parameters;  // raw, leading blank included
    void Render(MarkupRenderingContext& context) override;
};

}  // namespace OrbelSystem::TextMarkup
