/*
 * Tests the word tables without any markup around them: looking up a form for given parameters,
 * loading several files, and listing words and the audio files they need. The tables and the
 * database come from the fixture. Tests that need other files change the list before the first
 * lookup or load. The tables in the fixture explain the expected words here.
 */
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "host/Log.h"

namespace markuptest {

using TemplateDatabaseTest = MarkupFixture;

TEST_F(TemplateDatabaseTest, ResolvesFormsDefaultsAndSuppliedParameters) {
    struct Case {
        const char* key;
        Parameters given;
        bool ok;
        const char* word;
        Parameters after;
    };
    // M shows how a form is chosen: its column asks for form=a and case=b, so form=a alone falls
    // back to the default Mdef, and both together give Mab. The last column lists the parameters
    // after the call, including those the word supplied, such as kind=k from X.
    const Case cases[] = {
        {"X", {}, true, "Xdef", {{"kind", "k"}}},
        {"X", {{"form", "b"}}, true, "Xb", {{"form", "b"}, {"kind", "k"}}},
        {" X ", {{"form", "a"}}, true, "Xa", {{"form", "a"}, {"kind", "k"}}},  // keys are trimmed
        {"x", {}, false, "", {}},                                            // case-sensitive
        {"A", {}, false, "", {}},                                            // no default, no matching form
        {"A", {{"genus", "f"}}, true, "die", {{"genus", "f"}}},
        {"D", {}, true, "zwei", {}},                          // the later plain cell is the default
        {"P", {}, true, "P", {{"x", "y"}}},                   // a pair is a supplied parameter, never a form
        {"M", {{"form", "a"}}, true, "Mdef", {{"form", "a"}}},  // header with two pairs needs both
        {"M", {{"form", "a"}, {"case", "b"}}, true, "Mab", {{"form", "a"}, {"case", "b"}}},
        {"Leer", {}, false, "", {}},
        {"Nix", {}, false, "", {}},
    };
    for (const auto& c : cases) {
        Parameters p = c.given;
        // Starts with a leftover value, so the failing rows also prove that a failed lookup
        // empties the word.
        std::string word = "stale";
        EXPECT_EQ(database->ResolveTemplate(c.key, word, p), c.ok) << c.key;
        EXPECT_EQ(word, c.word) << c.key;
        // A failed lookup must leave the parameters as they were.
        EXPECT_EQ(p, c.after) << c.key;
    }
}

TEST_F(TemplateDatabaseTest, LoadsFilesInOrderSkippingMissingOnesAndDuplicates) {
    // The missing file stands in the middle, so finding M below proves that loading went on after
    // it.
    database->files = {"Test", "Fehlt", "Multi"};
    host::LogCapture log;
    database->LoadData();
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Could not load Text Resource at Resouces path WordDB/w/Fehlt"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Duplicate word 'X' in WordDB/w/Multi"));
    std::string word;
    Parameters p;
    EXPECT_TRUE(database->ResolveTemplate("M", word, p));
    EXPECT_TRUE(database->ResolveTemplate("X", word, p));
    EXPECT_EQ(word, "Xdef");  // the first row wins

    // Each word lists its default before its other forms, as in Xdef, Xa, Xb. The replaced default
    // "eins", the duplicate row's "dup" and the parameter cells are absent.
    EXPECT_EQ(database->UniqueEntries(), (std::vector<std::string>{"Xdef", "Xa", "Xb", "die", "Katze", "zwei", "P",
                                                                    "Apfel", "Straße", "Mdef", "Mab"}));
    // No audio is needed until at least one speaker is set.
    EXPECT_TRUE(database->AllNeededAudioFiles("DE").empty());
    database->GenerateAudiosForEntities = {"Pirka", "Quenn"};
    auto audio = database->AllNeededAudioFiles("DE");
    // Eleven words times two speakers.
    ASSERT_EQ(audio.size(), 22u);
    EXPECT_EQ(audio[0].rawFilename, "DE_Pirka_Xdef");
    EXPECT_EQ(audio[1].rawFilename, "DE_Quenn_Xdef");
    // Both speakers of a word come before the next word, so index 17 is the second speaker of word
    // 8, counted from zero. The "ß" turns into "s" in the file name.
    EXPECT_EQ(audio[17].rawFilename, "DE_Quenn_Strase");
}

TEST_F(TemplateDatabaseTest, HeaderOnlyTableAddsNothing) {
    WriteFile(temp.Path() / "Resources/WordDB/w/Kopf.csv", ";form=a;\n");
    database->files = {"Kopf"};
    // LoadData is not called here; the query has to load the table itself.
    EXPECT_TRUE(database->UniqueEntries().empty());
    EXPECT_EQ(database->AbsoluteFolderPath(), (temp.Path() / "Resources" / "WordDB/w").string());
}

}  // namespace markuptest
