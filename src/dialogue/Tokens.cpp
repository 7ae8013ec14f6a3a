/*
 * Renders a tree of tokens into a context in two steps. Prepare walks the tree repeatedly to
 * resolve templates; Render then lets each token append to the context's builder between Begin and
 * End. The context holds what the tokens share: the builder, the typing time left, the template
 * parameters and the abort flag. Once a token runs out of time it sets that flag, and every
 * enclosing sequence stops after its current child. Tokens with content pass both steps on to the
 * sequence they built in their constructor.
 */
#include "dialogue/Tokens.h"

#include "dialogue/MarkUp.h"
#include "dialogue/StoryValues.h"
#include "dialogue/TemplateDatabase.h"
#include "dialogue/Utf8.h"
#include "host/Log.h"

namespace OrbelSystem::TextMarkup {
namespace {

// Appends text, typewritten when the context has a typewriter.
void AppendTimed(MarkupRenderingContext& context, const std::string& text) {
    thread_local std::string part;  // kept: a typing line renders every frame
    // Room for the whole text, taken already when the line is first rendered whole, before it types on.
    part.reserve(text.size());
    if (!context.typeWriter) {
        context.builder += text;
        return;
    }
    float used = 0;
    // At 0.5 seconds a character with 2 seconds left, "Hello" yields "Hell" and uses 2 seconds; as
    // it is not whole, the context is aborted and no later token shows.
    bool whole = context.typeWriter->SubStringAfter(text, context.timeLeft(), part, used);
    context.builder += part;
    // Charging the time used makes the next timed token start only when this one has finished.
    context.PassTime(used);
    if (!whole) context.Abort();
}

// Null means the content has no markup; the caller then falls back on the raw text in
// RenderContent.
std::unique_ptr<TokenizedSequence> TokenizeIfMarked(const MarkUp& markup, std::string_view content) {
    if (!markup.HasTokens(content)) return nullptr;
    return std::make_unique<TokenizedSequence>(markup.Tokenize(content));
}

void RenderContent(MarkupRenderingContext& context, const std::unique_ptr<TokenizedSequence>& sub,
                   const std::string& text) {
    if (sub) sub->RenderChildren(context);
    else context.builder += text;  // plain content shows whole, untimed
}

}  // namespace

// ---- sequence ----

int TokenizedSequence::PrepareChildren(MarkupRenderingContext& context) {
    int resolved = 0;
    for (auto& token : tokens) resolved += token->Prepare(context);
    return resolved;
}

void TokenizedSequence::Prepare(MarkupRenderingContext& context) {
    // A pass can add parameters that let a token earlier in the list resolve on the next one. The
    // loop ends because a template counts once, when it becomes resolved, and the tree has a
    // finite number of them.
    while (PrepareChildren(context) > 0) {
    }
    context.isPrepared = true;
    // The other modes never try to resolve, so there each template would be reported as a failure.
    if (context.settings.runTimeTokens == HandleRuntimeTokens::Resolve) ReportUnresolvedTemplates(context);
}

void TokenizedSequence::ReportUnresolvedTemplates(const MarkupRenderingContext& context) {
    DoRecursvie(
        [&](AbstractToken& token, int) {
            auto* t = dynamic_cast<TemplateToken*>(&token);
            if (!t || t->_isResolved) return;
            std::string why = t->database ? t->database->DescribeFailure(t->value, context.templateParameters)
                                          : "no word database";
            host::Log::Warning("Could not resolve template '" + t->value + "': " + why + "; showing its key");
        },
        0);
}

void TokenizedSequence::RenderChildren(MarkupRenderingContext& context) {
    for (auto& token : tokens) {
        token->Render(context);
        if (context.wasAborted()) return;
    }
}

void TokenizedSequence::Render(MarkupRenderingContext& context) {
    // The flag belongs to the context, so a new context prepares again. Templates resolved under
    // an earlier context stay resolved and keep their text.
    if (!context.isPrepared) Prepare(context);
    context.Begin();
    RenderChildren(context);
    // Reached after an abort as well, so a partly typed text is also finished off.
    context.End();
}

std::vector<std::string> TokenizedSequence::Render(MarkupRenderingSettings settings, float time,
                                                   const std::optional<TypeWriterSettings>& typeWriter) {
    MarkupRenderingContext context(settings);
    context.time = time;
    context.typeWriter = typeWriter;
    Render(context);
    return context.Results;
}

void TokenizedSequence::DoRecursvie(const TokenAction& action, int depth) {
    for (auto& token : tokens) token->DoRecursive(action, depth);
}

// ---- non-atomic ----

int NonAtomicToken::Prepare(MarkupRenderingContext& context) {
    // Makes a single pass and returns its count, leaving the repetition and the reporting to the
    // outermost sequence. Without sub tokens there is nothing to resolve.
    return SubTokens ? SubTokens->PrepareChildren(context) : 0;
}

// Visits the parent before its content, which is one level deeper.
void NonAtomicToken::DoRecursive(const TokenAction& action, int depth) {
    action(*this, depth);
    if (SubTokens) SubTokens->DoRecursvie(action, depth + 1);
}

// ---- kinds ----

void PlainTextToken::Render(MarkupRenderingContext& context) { AppendTimed(context, text); }

// The database is later asked for the story value, not for the key itself. _parameters stays unset
// when the markup finds none in the text, and Prepare then passes null to Include.
TemplateToken::TemplateToken(const MarkUp& markup, const std::string& key,
                             std::shared_ptr<AbstractTemplateDataBase> db, std::string_view parameterText)
    : database(std::move(db)), value(StoryValues::CurrentValueOf(key)) {
    host::Log::Info("Setting value from " + key + " to " + value);
    if (markup.HasParameters(parameterText)) {
        _parameters.emplace();
        markup.ParseParameters(parameterText, *_parameters);
    }
}

int TemplateToken::Prepare(MarkupRenderingContext& context) {
    if (context.settings.runTimeTokens != HandleRuntimeTokens::Resolve) return 0;
    // Must exist before it is dereferenced below; the first template prepared in a context creates
    // it for all the others.
    if (!context.templateParameters) context.templateParameters.emplace();
    if (_isResolved) return 0;
    ParameterUtil::Include(_parameters ? &*_parameters : nullptr, &*context.templateParameters);
    // A failure leaves the token unresolved, so it is tried again on each further pass. Only the
    // pass that succeeds returns 1; counting it again would keep the loop in Prepare running
    // forever.
    _isResolved = database && database->ResolveTemplate(value, _resolvedValue, *context.templateParameters);
    return _isResolved ? 1 : 0;
}

void TemplateToken::Render(MarkupRenderingContext& context) {
    // One split before the template's text and one after it keep that text apart from its
    // surroundings; the flag tells the two calls apart.
    if (context.settings.split) context.SplitChunk(false);
    switch (context.settings.runTimeTokens) {
        case HandleRuntimeTokens::Keep:
            // Writes the story value: a key whose value is Mia gives <Mia/>, without the database
            // prefix or the parameters.
            context.builder += "<" + value + "/>";
            break;
        case HandleRuntimeTokens::Remove:
            return;
        case HandleRuntimeTokens::Resolve:
            // An unknown word shows nothing and names no voice clip (it was reported when preparing).
            if (_isResolved) AppendTimed(context, _resolvedValue);
            break;
    }
    if (context.settings.split) context.SplitChunk(true);
}

void TandemToken::Render(MarkupRenderingContext& context) {
    const bool annotate = context.settings.RenderedWithThis(MarkupRenderTags::Annotation);
    if (annotate) context.builder += '*';
    // No saved value counts as on, so just a stored false switches the effect off. Upper case
    // belongs to the effect and goes with it. The text is appended whole in both cases and uses no
    // typing time.
    std::optional<bool> tandem = StoryValues::SavedBooleanOf(varToCheck);
    if (context.settings.RenderedWithThis(MarkupRenderTags::RichText) && (!tandem || *tandem)) {
        RichTextSettings style = effect.AtTime(context.time);
        style.RenderStartTags(context.builder);
        context.builder += Utf8::ToUpper(text);
        style.RenderEndTags(context.builder);
    } else {
        context.builder += text;
    }
    if (annotate) context.builder += '*';
}

CustomToken::CustomToken(const MarkUp& markup, RichTextEffect effect, std::string_view content, std::string a)
    : richtText(std::move(effect)), annotation(std::move(a)) {
    SubTokens = std::make_unique<TokenizedSequence>(markup.Tokenize(content));
}

void CustomToken::Render(MarkupRenderingContext& context) {
    const bool withEffect = context.settings.RenderedWithThis(MarkupRenderTags::RichText) && !richtText.IsNull();
    const bool withAnnotation =
        context.settings.RenderedWithThis(MarkupRenderTags::Annotation) && !annotation.empty();
    // Taken once, so that start and end tags come from the same style even though the effect
    // varies with time.
    const RichTextSettings style = richtText.AtTime(context.time);
    if (withEffect) style.RenderStartTags(context.builder);
    if (withAnnotation) context.builder += "<" + annotation + ">";
    if (SubTokens) SubTokens->RenderChildren(context);
    // Closed even when the content ran out of time, so every partial render is well formed.
    if (withAnnotation) context.builder += "</" + annotation + ">";
    if (withEffect) style.RenderEndTags(context.builder);
}

GenericToken::GenericToken(const MarkUp& markup, std::string t, std::string_view content,
                           std::string_view parameterText)
    : tag(std::move(t)), text(content) {
    SubTokens = TokenizeIfMarked(markup, content);
    if (markup.HasParameters(parameterText)) {
        parameters.emplace();
        markup.ParseParameters(parameterText, *parameters);
    }
}

// Shows the content alone; the tag and its parameters are not written.
void GenericToken::Render(MarkupRenderingContext& context) { RenderContent(context, SubTokens, text); }

RichTextToken::RichTextToken(const MarkUp& markup, std::string lowerTag, std::string_view content,
                             std::string parameterText)
    : tag(std::move(lowerTag)), text(content), parameters(std::move(parameterText)) {
    SubTokens = TokenizeIfMarked(markup, content);
}

void RichTextToken::Render(MarkupRenderingContext& context) {
    const bool withTags = context.settings.RenderedWithThis(MarkupRenderTags::RichText);
    // The parameters follow the tag directly because the raw text brings its own separator. The
    // closing tag is written even when the content aborted.
    if (withTags) context.builder += "<" + tag + parameters + ">";
    RenderContent(context, SubTokens, text);
    if (withTags) context.builder += "</" + tag + ">";
}

}  // namespace OrbelSystem::TextMarkup
