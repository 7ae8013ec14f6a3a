/*
 * Checks host::Regex on UTF-8 text: matching, named groups, iteration, replacement, options, the
 * cache, and malformed patterns and subjects. Positions are byte offsets into the whole subject,
 * which matters once an umlaut comes before or inside a match. A pattern that does not compile
 * still gives an object that can be called: it logs an error and then matches nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Log.h"
#include "host/Regex.h"

using host::Regex;
using host::RegexMatch;

TEST(Regex, UnicodeWordCharactersIncludeUmlautsAndSharpS) {
    // \w+ first takes all of "Größe7", then gives back characters until \D can take the e and \d
    // the 7. Group 1 covers \w+ and \D together, hence "Größe".
    Regex word(R"(^(\w+\D)\d$)");
    ASSERT_TRUE(word.IsValid());
    auto m = word.Match("Größe7");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Group(1), "Größe");
    EXPECT_EQ(Regex(R"(\w+)").Match("  Fußgänger!")->Value(), "Fußgänger");
    EXPECT_TRUE(Regex(R"(^\w+$)").IsMatch("Äpfel"));
    EXPECT_TRUE(Regex("straße", host::RegexOptions::IgnoreCase).IsMatch("STRAßE"));
}

TEST(Regex, DuplicateNamesGiveTheGroupThatTookPart) {
    // Two alternatives share the names; the lookup must pick the one that matched.
    Regex tag(R"(<(?<name>b)>(?<body>.*?)</b>|\[(?<name>i)\](?<body>.*?)\[/i\])");
    ASSERT_TRUE(tag.IsValid()) << tag.Error();
    auto bold = tag.Match("x <b>fett</b>");
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->Group("name"), "b");
    EXPECT_EQ(bold->Group("body"), "fett");
    // Groups are numbered from left to right across both alternatives: name and body are 1 and 2
    // in the first, 3 and 4 in the second.
    EXPECT_EQ(bold->GroupIndex("body"), 2u);
    auto italic = tag.Match("y [i]schräg[/i]");
    ASSERT_TRUE(italic);
    EXPECT_EQ(italic->Group("name"), "i");
    EXPECT_EQ(italic->Group("body"), "schräg");
    EXPECT_EQ(italic->GroupIndex("body"), 4u);
    EXPECT_EQ(italic->Start("body"), 5u);
    // The body starts after five one-byte characters. Its ä takes two bytes, so the six letters
    // end at 5 + 7 = 12.
    EXPECT_EQ(italic->End("body"), 5u + std::string("schräg").size());
    EXPECT_FALSE(italic->HasGroup(1));
    EXPECT_TRUE(italic->Group(1).empty());
    EXPECT_FALSE(italic->HasGroup("missing"));
    EXPECT_EQ(italic->Start("missing"), RegexMatch::npos);
}

TEST(Regex, BackReferenceAndLazyQuantifier) {
    Regex pair(R"(<(?<t>\w+)>(.*?)</\k<t>>)");
    auto all = pair.FindAll("<a>1</a><b>2</b><a>3</b></a>");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Group(2), "1");
    EXPECT_EQ(all[1].Group(2), "2");
    // The lazy group runs past the closing b, because \k has to repeat the a that opened this
    // pair.
    EXPECT_EQ(all[2].Group(2), "3</b>");
}

TEST(Regex, MatchFromOffsetAndGroupOffsets) {
    Regex digits(R"(\d+)");
    // Offset 3 is the b. The reported 4 and 7 count from the start of the text, not from where the
    // search began.
    auto m = digits.Match("a12b345", 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Value(), "345");
    EXPECT_EQ(m->Start(), 4u);
    EXPECT_EQ(m->End(), 7u);
    EXPECT_FALSE(digits.Match("a12", 4));  // past the end
    EXPECT_TRUE(digits.IsFullMatch("123"));
    EXPECT_FALSE(digits.IsFullMatch("123x"));
}

TEST(Regex, ForEachMatchHandlesEmptyMatchesAndMultibyteText) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* joined;
    };
    const Case cases[] = {
        {"x*", "äxxö", "|xx||"},  // empty matches advance by a whole character
        {"", "ßü", "||"},  // three empty matches
        {R"(\w+)", "Öl, Maß und Tür", "Öl|Maß|und|Tür"},
        {"(?=ä)", "aäa", ""},
    };
    // On "äxxö", x* matches four times: empty before ä, then xx, then empty before ö and again at
    // the end, which joins to "|xx||".
    for (const auto& c : cases) {
        std::string joined;
        bool first = true;
        Regex(c.pattern).ForEachMatch(c.text, [&](const RegexMatch& m) {
            if (!first) joined += '|';
            first = false;
            joined += m.Value();
            return true;
        });
        EXPECT_EQ(joined, c.joined) << c.pattern << " on " << c.text;
    }
    int seen = 0;
    // Returning false ends the walk: the second digit makes seen 2, and the third is not visited.
    Regex(R"(\d)").ForEachMatch("1 2 3", [&](const RegexMatch&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

TEST(Regex, ReplaceAllWithCallbackAndWithReplacementText) {
    Regex name(R"(\{(?<key>\w+)\})");
    std::string out = name.ReplaceAll("Hallo {wer}, grüß {wen}!", [](const RegexMatch& m) {
        return std::string("<").append(m.Group("key")).append(">");
    });
    EXPECT_EQ(out, "Hallo <wer>, grüß <wen>!");

    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* expected;
    };
    // In replacement text "$$" gives one dollar sign and an unclosed "${" stays as it is. An empty
    // match inserts without dropping a character, so x* on "ab" gives "-a-b-".
    const Case cases[] = {
        {R"((\w+)=(\w+))", "a=b c=d", "$2=$1", "b=a d=c"},
        {R"((?<k>\w+):)", "Öl: gut", "[${k}]", "[Öl] gut"},
        {R"(\d)", "1 2", "$$", "$ $"},
        {R"(\d)", "1", "${9}$7x", "x"},  // unknown groups insert nothing
        {R"(\d)", "1", "${", "${"},
        {"x*", "ab", "-", "-a-b-"},
        {"nomatch", "Text bleibt", "!", "Text bleibt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regex(c.pattern).ReplaceAll(c.text, c.replacement), c.expected) << c.pattern;
    }
}

TEST(Regex, BadPatternIsLoggedAndMatchesNothing) {
    host::LogCapture log;
    Regex bad("(unclosed");
    EXPECT_FALSE(bad.IsValid());
    EXPECT_NE(bad.Error().find("offset 9"), std::string::npos) << bad.Error();
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'(unclosed'"));
    EXPECT_TRUE(log.Contains("missing closing parenthesis"));
    EXPECT_FALSE(bad.Match("(unclosed"));
    EXPECT_FALSE(bad.IsFullMatch(""));
    EXPECT_TRUE(bad.FindAll("x").empty());
    EXPECT_EQ(bad.ReplaceAll("keep", "y"), "keep");

    // A default-constructed Regex is invalid too, but it has no error text.
    Regex empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.Error().empty());
    EXPECT_FALSE(empty.Match(""));
}

TEST(Regex, InvalidUtf8SubjectNeverCrashesAndNeverMatchesBrokenBytes) {
    // The literal must be split before cd, because a \x escape takes every hex digit that follows
    // and c and d are hex digits. Only a, b, c and d are whole characters here, hence four matches
    // for the dot.
    const std::string broken = std::string("ab\xC3") + "\xFF" + "cd\xE2\x82";
    Regex word(R"(\w+)");
    auto all = word.FindAll(broken);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Value(), "ab");
    EXPECT_EQ(all[1].Value(), "cd");
    EXPECT_EQ(Regex(".").FindAll(broken).size(), 4u);
    // An offset inside a multibyte character is no fault either.
    EXPECT_EQ(word.Match("ä b", 1)->Value(), "b");
}

TEST(Regex, CacheReturnsOneCompiledRegexPerPatternAndOptions) {
    const Regex& a = Regex::Cached(R"(cache-\d)");
    const Regex& b = Regex::Cached(R"(cache-\d)");
    const Regex& c = Regex::Cached(R"(cache-\d)", host::RegexOptions::IgnoreCase);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_TRUE(c.IsMatch("CACHE-1"));
    EXPECT_FALSE(a.IsMatch("CACHE-1"));

    host::LogCapture log;
    // The error is logged when the pattern is first compiled, so nothing may have put this pattern
    // into the cache before the capture began.
    const Regex& bad1 = Regex::Cached("cache-[");
    const Regex& bad2 = Regex::Cached("cache-[");
    EXPECT_EQ(&bad1, &bad2);
    EXPECT_FALSE(bad1.IsValid());
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);  // logged once, not per use
}

TEST(Regex, MultilineAndDotAllOptions) {
    EXPECT_EQ(Regex("^b", host::RegexOptions::Multiline).FindAll("a\nb").size(), 1u);
    EXPECT_FALSE(Regex("^b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a.b", host::RegexOptions::DotAll).IsMatch("a\nb"));
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
}
