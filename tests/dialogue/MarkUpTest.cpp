/*
 * Follows markup from text to output: the shared MarkUp splits a string into tokens, Describe
 * writes them in a compact notation, and rendering turns them into plain, rich or annotated text.
 * Later tests cover template words, typewriter timing and the settings file. Tests of the settings
 * destroy the shared instance after changing the data, so that the next Instance() call reads it
 * again. Hooks set in StoryValues are global and are cleared by the fixture's TearDown.
 */
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "core/SavedVariable.h"
#include "host/Log.h"

namespace markuptest {
namespace {

// Declared ahead because the two overloads call each other: a token describes its sub-sequence,
// and a sequence describes its tokens.
std::string Describe(const TokenizedSequence& sequence);

// Tries the token kinds in turn, and the first cast that succeeds decides. Plain text is put in
// quotes so that blanks at its ends show up in a failed comparison.
std::string Describe(AbstractToken& token) {
    if (auto* t = dynamic_cast<PlainTextToken*>(&token)) return "'" + t->text + "'";
    if (dynamic_cast<WhitespaceToken*>(&token)) return "_";
    if (dynamic_cast<BrToken*>(&token)) return "br";
    if (auto* t = dynamic_cast<TemplateToken*>(&token)) return "w:" + t->value;
    if (auto* t = dynamic_cast<TandemToken*>(&token)) return "t(" + t->text + ")";
    auto* non = dynamic_cast<NonAtomicToken*>(&token);
    std::string inner;
    // The brackets are added even around an empty sub-sequence, so "<laut></laut>" reads custom[]
    // and differs from a token without SubTokens, which would read custom.
    if (non && non->SubTokens) inner = "[" + Describe(*non->SubTokens) + "]";
    // Brackets mean the content was split further, parentheses that it is held as raw text:
    // b['fett ' i(schräg)] against b(Hallo).
    if (auto* t = dynamic_cast<RichTextToken*>(&token)) return t->tag + (inner.empty() ? "(" + t->text + ")" : inner);
    if (dynamic_cast<CustomToken*>(&token)) return "custom" + inner;
    // A kind not listed above shows up as "?" in the comparison instead of vanishing from it.
    return "?";
}

std::string Describe(const TokenizedSequence& sequence) {
    std::string out;
    for (const auto& token : sequence.tokens) {
        if (!out.empty()) out += ' ';
        out += Describe(*token);
    }
    return out;
}

}  // namespace

using MarkUpTest = MarkupFixture;

// Checks each input three ways, so a failure shows whether the split or the rendering went wrong.
TEST_F(MarkUpTest, TokenizesAndRendersTableOfInputs) {
    struct Case {
        const char* input;
        const char* tokens;
        const char* plain;
        const char* rich;
    };
    // Text outside a complete token loses its angle brackets but keeps the rest, so "<b>x" becomes
    // "bx". One whitespace character between two tags becomes a whitespace token drawn as a blank,
    // even if it was a line break, while two blanks stay text.
    const Case cases[] = {
        {"Hallo <br/>Welt", "'Hallo ' br 'Welt'", "Hallo \nWelt", "Hallo \nWelt"},
        {"<b>Hallo</b> <i>du</i>", "b(Hallo) _ i(du)", "Hallo du", "<b>Hallo</b> <i>du</i>"},
        {"<b>fett <i>schräg</i></b>", "b['fett ' i(schräg)]", "fett schräg", "<b>fett <i>schräg</i></b>"},
        // the first closing tag ends the pair; the stray one keeps its name as text
        {"<b>a<b>b</b>c</b>", "b(a<b>b) 'c' '/b'", "a<b>bc/b", "<b>a<b>b</b>c/b"},
        {"<b>x", "'b' 'x'", "bx", "bx"},
        {"<size=30>x</size>", "'size=30' 'x' '/size'", "size=30x/size", "size=30x/size"},
        {"", "", "", ""},
        {"<>", "", "", ""},
        {"a > b < c", "'a ' ' b ' ' c'", "a  b  c", "a  b  c"},
        // a paired tag cannot cross a line break
        {"<b>Zei\nle</b>", "'b' 'Zei\nle' '/b'", "bZei\nle/b", "bZei\nle/b"},
        {"<b>x</b>\n<i>y</i>", "b(x) _ i(y)", "x y", "<b>x</b> <i>y</i>"},
        {"<b>x</b>  <i>y</i>", "b(x) '  ' i(y)", "x  y", "<b>x</b>  <i>y</i>"},
        {"<B>Groß</B>", "b(Groß)", "Groß", "<b>Groß</b>"},
        {"<laut>Hey</laut>!", "custom['Hey'] '!'", "Hey!", "<b><size=30>Hey</size></b>!"},
        {"<laut></laut>", "custom[]", "", "<b><size=30></size></b>"},
        {"Der <t>Hund</t> bellt", "'Der ' t(Hund) ' bellt'", "Der Hund bellt", "Der <b>HUND</b> bellt"},
        {"Ein <w:X/>, zwei <w:X form=b/>", "'Ein ' w:X ', zwei ' w:X", "Ein Xdef, zwei Xb", "Ein Xdef, zwei Xb"},
        {"<w:Straße/> zum Café", "w:Straße ' zum Café'", "Straße zum Café", "Straße zum Café"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Describe(MarkUp::Instance()->Tokenize(c.input)), c.tokens);
        EXPECT_EQ(Render(c.input, Plain), c.plain);
        EXPECT_EQ(Render(c.input, RichText), c.rich);
    }
}

// No rule of the fixture takes the tag "ü". The whole match goes, content included, which leaves
// the two blanks around it side by side.
TEST_F(MarkUpTest, UnhandledTagIsWarnedAndDropped) {
    host::LogCapture log;
    EXPECT_EQ(Render("vor <ü>x</ü> nach", RichText), "vor  nach");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Could not handle token for <ü>x</ü>"));
}

TEST_F(MarkUpTest, AnnotationAndTandemModes) {
    const MarkupRenderingSettings annotation{MarkupRenderTags::Annotation, HandleRuntimeTokens::Resolve, false};
    // Annotation mode marks tandem text with asterisks and leaves its case alone; the bold
    // capitals belong to rich text.
    EXPECT_EQ(Render("<t>Hund</t>", annotation), "*Hund*");
    EXPECT_EQ(Render("<laut>Hey</laut>", annotation), "<laut>Hey</laut>");
    {
        // The block ends the variable's lifetime before the hook is tested below.
        SavedBoolean tandem("Settings_Tandem", false);  // nothing wired in: the story's own variable counts
        EXPECT_EQ(Render("<t>Hund</t>", RichText), "Hund");
    }
    // Returning nullopt says that the hook does not know the name, which differs from a stored
    // false.
    StoryValues::SavedBoolean = [](const std::string& name) -> std::optional<bool> {
        if (name == "Settings_Tandem") return false;
        return std::nullopt;
    };
    EXPECT_EQ(Render("<t>Hund</t>", RichText), "Hund");
    StoryValues::SavedBoolean = [](const std::string&) -> std::optional<bool> { return true; };
    // The umlaut has to change as well, so upper-casing cannot be limited to ASCII letters.
    EXPECT_EQ(Render("<t>Bär</t>", RichText), "<b>BÄR</b>");
}

TEST_F(MarkUpTest, ParametersAndHasTokens) {
    const MarkUp& markup = *MarkUp::Instance();
    Parameters p;
    // Blanks around "=" are accepted, and "#x", which has no "=", adds no entry.
    markup.ParseParameters(" kasus = akk genus=f #x kasus=dat", p);
    EXPECT_EQ(p, (Parameters{{"kasus", "dat"}, {"genus", "f"}}));  // the later value wins
    // A value without a name does not count as a parameter.
    EXPECT_FALSE(markup.HasParameters(" =x"));
    EXPECT_TRUE(markup.HasTokens("a <br/>"));
    // An opening tag without its closing tag is no token, whereas the self-closing <br/> above is
    // complete.
    EXPECT_FALSE(markup.HasTokens("a <b>"));
    EXPECT_FALSE(markup.HasTokens(""));
}

// With the third setting true, the output is split where a template stands, so that runtime words
// can be told from fixed text.
TEST_F(MarkUpTest, SplitChunksAroundTemplates) {
    struct Case {
        const char* input;
        HandleRuntimeTokens mode;
        std::vector<std::string> chunks;
        std::vector<bool> flags;
    };
    // The flags are one shorter than the chunks, because the last chunk gets none: "Hallo ",
    // "Xdef", "!" has {false, true}. A template at the very start leaves an empty chunk before it,
    // and a removed template still splits the text around it.
    const Case cases[] = {
        {"Hallo <w:X/>!", HandleRuntimeTokens::Resolve, {"Hallo ", "Xdef", "!"}, {false, true}},
        {"Hallo <w:X/>!", HandleRuntimeTokens::Remove, {"Hallo ", "!"}, {false}},
        {"Hallo <w:X/>!", HandleRuntimeTokens::Keep, {"Hallo ", "<X/>", "!"}, {false, true}},
        {"<w:X/> da", HandleRuntimeTokens::Resolve, {"", "Xdef", " da"}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        MarkupRenderingContext context({MarkupRenderTags::None, c.mode, true});
        TokenizedSequence sequence = MarkUp::Instance()->Tokenize(c.input);
        sequence.Render(context);
        EXPECT_EQ(context.Results, c.chunks);
        EXPECT_EQ(context.ResultChunkIsRuntime, c.flags);
        sequence.Render(context);  // a second render reuses the context
        EXPECT_EQ(context.Results, c.chunks);
        EXPECT_EQ(context.ResultChunkIsRuntime, c.flags);
    }
}

TEST_F(MarkUpTest, TemplateParametersCarryOverAndResolveOverPasses) {
    // The third X names no form and takes form=b from the one before it.
    EXPECT_EQ(Render("<w:X form=a/> <w:X form=b/> <w:X/>", Plain), "Xa Xb Xb");
    // A needs genus=f, which only B (later in the text) supplies: resolved in the second pass.
    EXPECT_EQ(Render("<w:A/> <w:B/>", Plain), "die Katze");
    // The first X already resolves to its default, so the form=a that follows does not change it.
    // Only words that found no form, like A above, get another try.
    EXPECT_EQ(Render("<w:X/> <w:X form=a/>", Plain), "Xdef Xa");
}

TEST_F(MarkUpTest, UnknownWordOrFormIsReportedAndRendersNothing) {
    host::LogCapture log;
    EXPECT_EQ(Render("Ein <w:Nix/>.", Plain), "Ein .");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "unknown word 'Nix' in word database 'w'"));
    // A has only a genus=f form and no default, and here no other word supplies that parameter.
    EXPECT_EQ(Render("<w:A/>", Plain), "");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "no form of 'A' for no parameters"));
    // The row "Leer" consists of its key alone, so there is no form to show.
    EXPECT_EQ(Render("<w:Leer/>", Plain), "");
}

TEST_F(MarkUpTest, TemplateKeyIsConvertedWhenParsed) {
    StoryValues::CurrentValue = [](const std::string& key) { return key == "Held" ? std::string("X") : key; };
    TokenizedSequence sequence = MarkUp::Instance()->Tokenize("<w:Held/>");
    // Clearing the hook before rendering proves the point: the result can be Xdef only if "Held"
    // became "X" while tokenizing.
    StoryValues::CurrentValue = nullptr;
    EXPECT_EQ(sequence.Render(Plain, 0, std::nullopt), std::vector<std::string>{"Xdef"});
    SavedInteger count("Anzahl", 3);  // nothing wired in: the story's own value is used
    // Keep mode prints the key instead of looking it up, which makes the converted value 3
    // visible.
    EXPECT_EQ(MarkUp::Instance()->Tokenize("<w:Anzahl/>").Render({MarkupRenderTags::None, HandleRuntimeTokens::Keep, false},
                                                                 0, std::nullopt),
              std::vector<std::string>{"<3/>"});
}

// Renders one prepared sequence again and again through the same context, changing only the time,
// as a running typewriter would.
TEST_F(MarkUpTest, TypewriterOverALineWithTokens) {
    TypeWriterSettings writer;
    writer.defaultWaitingTime = 0.1f;
    writer.waitingTimes.push_back({TextOrRegex("."), 0.5f});
    // "Hallo " 0.6 s, custom "Maß" to 0.9 s, "." to 1.4 s, " " to 1.5 s; rich-text content is untimed.
    const char* line = "Hallo <laut>Maß</laut>. <b>Fett</b> <w:Straße/>";
    struct Case {
        float time;
        const char* shown;
    };
    // At 0.75 s, 0.15 s remain after "Hallo ", enough for one letter, yet the custom tags are
    // closed around it. At 1.85 s, 0.35 s remain after the 1.5 s spent earlier, which gives the
    // three letters "Str".
    const Case cases[] = {
        {0.f, ""},
        {0.25f, "Ha"},
        {0.75f, "Hallo <b><size=30>M</size></b>"},
        {0.85f, "Hallo <b><size=30>Ma</size></b>"},
        {0.95f, "Hallo <b><size=30>Maß</size></b>"},
        {1.45f, "Hallo <b><size=30>Maß</size></b>."},
        {1.55f, "Hallo <b><size=30>Maß</size></b>. <b>Fett</b> "},  // a lone blank is untimed too
        {1.85f, "Hallo <b><size=30>Maß</size></b>. <b>Fett</b> Str"},
        {9.f, "Hallo <b><size=30>Maß</size></b>. <b>Fett</b> Straße"},
    };
    MarkupRenderingContext context(RichText);
    TokenizedSequence sequence = MarkUp::Instance()->Tokenize(line);
    sequence.Prepare(context);
    context.typeWriter = writer;
    for (const auto& c : cases) {
        context.time = c.time;
        sequence.Render(context);
        EXPECT_EQ(context.GetResult(), c.shown) << "at " << c.time;
    }
    // The last case ran at 9 s and the line needs 2.1 s: 1.5 s up to the blank after the period
    // plus 0.6 s for the six letters of "Straße".
    EXPECT_NEAR(context.timeLeft(), 9.f - 2.1f, 1e-4);
    EXPECT_FALSE(context.wasAborted());
}

TEST_F(MarkUpTest, SettingsResourceReplacesPatterns) {
    // These patterns use square brackets instead of angle brackets. In the paired form, \1 demands
    // a closing tag with the same name as the opening one.
    WriteFile(temp.Path() / "Resources/Settings/TextMarkupSettings.json", R"json({
      "TokenRegex": "\\[(?<tag>\\w[\\w:]*)(?<parameters>\\s[^\\]]+)?\\](?<text>.*?)\\[/\\1\\]|\\[(?<tag>\\w[\\w:]*)(?<parameters>\\s[^\\]]+)?\\s*/\\]",
      "NonTokenRegex": "(?<text>[^\\[\\]]+)",
      "WordDatabases": [ { "prefix": "w", "files": ["Test"] } ],
      "TagReplacementRules": [ { "kind": "TemplateText", "database": "w" }, { "kind": "KeepRichText" },
                               { "kind": "Nonsense" }, { "kind": "HandleCustomToken" }, { "kind": "HandleText" } ]
    })json");
    // The fixture has already installed its own markup, which would hide the file just written.
    MarkUp::Destroy();
    host::LogCapture log;
    // "<i>" comes through untouched because only square brackets are special now. It also shows
    // that the rules after the unknown "Nonsense" kind are still in use.
    EXPECT_EQ(Render("[b]Hallo[/b] [w:X form=b/] <i>", RichText), "<b>Hallo</b> Xb <i>");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Unknown token factory kind 'Nonsense'"));
}

// The failed pattern also switches off the rule that is listed: the tags stay in the output as
// ordinary characters, and HasTokens finds nothing.
TEST_F(MarkUpTest, PatternThatDoesNotCompileIsReportedAndTextShownPlain) {
    WriteFile(temp.Path() / "Resources/Settings/TextMarkupSettings.json",
              R"({ "TokenRegex": "(<unclosed", "TagReplacementRules": [ { "kind": "KeepRichText" } ] })");
    MarkUp::Destroy();
    host::LogCapture log;
    EXPECT_EQ(Render("<b>Hallo</b> du", RichText), "<b>Hallo</b> du");
    EXPECT_FALSE(MarkUp::Instance()->HasTokens("<b>Hallo</b>"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Markup setting TokenRegex '(<unclosed' does not compile"));
}

TEST_F(MarkUpTest, MissingOrBrokenSettingsFallBackToBuiltInMarkup) {
    // An empty string stands for a missing file, the other for a file that does not parse.
    for (const char* json : {"", "{ not json"}) {
        std::filesystem::remove(temp.Path() / "Resources/Settings/TextMarkupSettings.json");
        if (*json) WriteFile(temp.Path() / "Resources/Settings/TextMarkupSettings.json", json);
        // Without this, a text resource cached in an earlier round could be served in place of the
        // changed file.
        host::Resources::ClearCache();
        MarkUp::Destroy();
        host::LogCapture log;
        EXPECT_EQ(Render("<b>Hallo</b><br/>du", RichText), "<b>Hallo</b>\ndu");
        // The capture is created anew in each round, so the count is one error per broken setup,
        // not a running total.
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    }
}

// Leaves the temp folder and reads the shipped data, so changing the settings or word tables there
// can break this test. The articles in the result come from the word forms: <w:Katze kasus=dat/>
// gives "der Katze".
TEST_F(MarkUpTest, ShippedSettingsLoadAndRender) {
    host::Resources::SetDataRoot(testsupport::DataDir());
    MarkUp::Destroy();
    host::LogCapture log;
    EXPECT_EQ(Render("Siehst du <w:Bär kasus=akk/>? Ja, <w:er/> ist groß.<br/>Gib es <w:Katze kasus=dat/>!", Plain),
              "Siehst du den Bären? Ja, er ist groß.\nGib es der Katze!");
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    // Warnings count too, since a missing word or form is reported as a warning and not as an
    // error.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
}

}  // namespace markuptest
