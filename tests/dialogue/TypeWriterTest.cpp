/*
 * Tests the typewriter's timing on its own, then the two types it works beside: TextOrRegex, which
 * picks the characters with special waiting times, and the rich-text styles with their blending.
 * The typewriter adds up a waiting time per character and returns the longest beginning of the
 * text that fits into the given seconds. No fixture is needed, as no test here reads files or
 * shared state.
 */
#include <gtest/gtest.h>

#include "dialogue/RichText.h"
#include "dialogue/TextOrRegex.h"
#include "dialogue/TypeWriterSettings.h"
#include "dialogue/Utf8.h"

using namespace OrbelSystem;
using namespace OrbelSystem::TextMarkup;

namespace {

// Gathers the result of SubStringAfter: the visible part, the time that part used, and whether it
// is the full text.
struct Shown {
    std::string part;
    float passed;
    bool whole;
};

Shown After(const TypeWriterSettings& writer, std::string_view text, float seconds) {
    Shown s;
    s.whole = writer.SubStringAfter(text, seconds, s.part, s.passed);
    return s;
}

}  // namespace

TEST(TypeWriter, DefaultTimeCountsCodePoints) {
    TypeWriterSettings writer;
    writer.defaultWaitingTime = 0.05f;
    struct Case {
        const char* text;
        float seconds;
        const char* part;
        float passed;
        bool whole;
    };
    // At 0.05 s per character, 0.12 s covers two letters, and passed is the 0.1 s they used, not
    // the time given. With 3 s, passed stops at the 0.25 s the word needs. Empty text is whole at
    // once, while "Hallo" at 0 s is not.
    const Case cases[] = {
        {"Hallo", 0.12f, "Ha", 0.1f, false},
        {"Hallo", 0.25f, "Hallo", 0.25f, true},
        {"Hallo", 3.f, "Hallo", 0.25f, true},
        {"Grüße", 0.16f, "Grü", 0.15f, false},  // never half an umlaut
        {"ßßß", 0.11f, "ßß", 0.1f, false},
        {"", 0.f, "", 0.f, true},
        {"Hallo", 0.f, "", 0.f, false},
    };
    for (const auto& c : cases) {
        Shown s = After(writer, c.text, c.seconds);
        EXPECT_EQ(s.part, c.part) << c.text << " at " << c.seconds;
        EXPECT_NEAR(s.passed, c.passed, 1e-6) << c.text;
        EXPECT_EQ(s.whole, c.whole) << c.text;
    }
    EXPECT_NEAR(writer.WaitingTimeForString("Grüße"), 0.25f, 1e-6);
    // Without any waiting time set, the text is complete at time 0.
    TypeWriterSettings instant;
    Shown s = After(instant, "Alles auf einmal", 0.f);
    EXPECT_EQ(s.part, "Alles auf einmal");
    EXPECT_TRUE(s.whole);
    EXPECT_EQ(s.passed, 0.f);
}

// An entry replaces the default time for its character: "Ja." takes 0.05 + 0.05 + 0.5 = 0.6 s, and
// the period stays hidden until its own wait is over. As plain text, "." matches only a period and
// not every character.
TEST(TypeWriter, PerCharacterEntriesDelayTheCharacterItself) {
    TypeWriterSettings writer;
    writer.defaultWaitingTime = 0.05f;
    writer.waitingTimes.push_back({TextOrRegex("."), 0.5f});
    EXPECT_EQ(After(writer, "Ja.", 0.05f).part, "J");
    EXPECT_EQ(After(writer, "Ja.", 0.1f).part, "Ja");
    EXPECT_EQ(After(writer, "Ja.", 0.59f).part, "Ja");
    Shown s = After(writer, "Ja.", 0.6f);
    EXPECT_EQ(s.part, "Ja.");
    EXPECT_TRUE(s.whole);
    EXPECT_NEAR(writer.WaitingTimeForString("Ja."), 0.6f, 1e-6);

    // The first entry in list order decides.
    TypeWriterSettings ordered;
    ordered.defaultWaitingTime = 0.05f;
    ordered.waitingTimes.push_back({TextOrRegex("[.!?]", true), 1.f});
    ordered.waitingTimes.push_back({TextOrRegex("."), 0.5f});
    ordered.waitingTimes.push_back({TextOrRegex("ä"), 0.2f});
    // Both the pattern and the plain "." fit here, and the first gives 1 s. In "ä!" the letter
    // takes 0.2 s and the mark 1 s.
    EXPECT_NEAR(ordered.WaitingTimeForString("."), 1.f, 1e-6);
    EXPECT_NEAR(ordered.WaitingTimeForString("ä!"), 1.2f, 1e-6);
}

TEST(TypeWriter, BrokenUtf8CountsEachBadByteAsOneCharacter) {
    TypeWriterSettings writer;
    writer.defaultWaitingTime = 1.f;
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one. The text has six characters: a, four stray bytes and b.
    const std::string text = "a\xC3\xFF" "b\xE2\x82";
    EXPECT_EQ(Utf8::CountCodePoints(text), 6u);
    EXPECT_EQ(After(writer, text, 2.5f).part, "a\xC3");
    EXPECT_EQ(After(writer, "aä", 1.5f).part, "a");
}

// A plain text equals a pattern when the pattern matches it, so this is no ordinary equality: "t"
// and "tt" both equal the pattern "t" but not each other.
TEST(TextOrRegex, EqualityAndMatching) {
    EXPECT_TRUE(TextOrRegex("t") == TextOrRegex("^t$", true));
    EXPECT_TRUE(TextOrRegex("tt") == TextOrRegex("t", true));  // unanchored
    EXPECT_FALSE(TextOrRegex("x") == TextOrRegex("t", true));
    EXPECT_TRUE(TextOrRegex("t", true) == TextOrRegex("t", true));
    EXPECT_FALSE(TextOrRegex("^t", true) == TextOrRegex("t", true));  // two patterns compare as text
    EXPECT_TRUE(TextOrRegex("b") != TextOrRegex("B"));
    // An empty optional counts as equal to one that holds a default-built value.
    EXPECT_TRUE(std::optional<TextOrRegex>() == std::optional<TextOrRegex>(TextOrRegex()));
    EXPECT_FALSE(std::optional<TextOrRegex>() == std::optional<TextOrRegex>(TextOrRegex("a")));
    // Ignoring case has to work for umlauts as well as for ASCII letters.
    EXPECT_TRUE(TextOrRegex("(?i)ÄRGER", true).IsMatching("so ein ärger"));
    EXPECT_TRUE(TextOrRegex("\\w", true).IsMatching("ß"));
    // A pattern that does not compile matches nothing, not even its own first character.
    EXPECT_FALSE(TextOrRegex("[unclosed", true).IsMatching("["));
}

TEST(RichText, LerpAndTags) {
    RichTextSettings small, big;
    small.setSize = big.setSize = true;
    small.textSize = 10;
    big.textSize = 13;
    EXPECT_EQ(RichTextSettings::Lerp(small, big, 0.5f).textSize, 12);
    big.textSize = 11;
    EXPECT_EQ(RichTextSettings::Lerp(small, big, 0.5f).textSize, 10);  // half to even
    // A position beyond 1 is held at the end value instead of running on to 12.
    EXPECT_EQ(RichTextSettings::Lerp(small, big, 2.f).textSize, 11);

    RichTextSettings bold, none;
    bold.bold = true;
    // An on/off style cannot be blended, so it switches over at the halfway point.
    EXPECT_TRUE(RichTextSettings::Lerp(bold, none, 0.49f).bold);
    EXPECT_FALSE(RichTextSettings::Lerp(bold, none, 0.5f).bold);

    RichTextSettings style;
    style.bold = style.italic = style.setSize = style.setColor = true;
    style.textSize = 30;
    style.textColor = {1, 0, 0, 1};
    std::string tags;
    style.RenderStartTags(tags);
    EXPECT_EQ(tags, "<b><i><size=30><color=#FF0000>");
    tags.clear();
    // End tags come in the reverse order of the start tags, which keeps the nesting valid.
    style.RenderEndTags(tags);
    EXPECT_EQ(tags, "</color></size></i></b>");
    EXPECT_TRUE(none.IsNull());

    RichTextEffect effect;
    effect.isAnimated = true;
    effect.firstSettings.setColor = effect.secondSettings.setColor = true;
    effect.firstSettings.textColor = {0, 0, 0, 1};
    effect.secondSettings.textColor = {1, 1, 1, 1};
    EXPECT_NEAR(effect.AtTime(0.5f).textColor.r, 0.5f, 1e-6);
    // No animation is set, so the default curve applies: it gives the middle at 0.5 and stays at
    // the second style after its end.
    EXPECT_NEAR(effect.AtTime(5.f).textColor.g, 1.f, 1e-6);
    EXPECT_FALSE(effect.IsNull());
}
