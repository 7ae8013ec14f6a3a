/*
 * Follows a dialogue line from its table to its shown text and the names of its audio clips. Load
 * reads one table per language into a registry shared by all lines, and clip names are composed
 * from id, part, language, speaker and cleaned text, then passed through a renaming table before a
 * clip is looked up. The registry and the renaming table outlive a single line, so tests clear or
 * forget them where a fresh state matters. Resource texts are cached as well, so a file that has
 * changed needs ClearCache before it is read again.
 */
#include <gtest/gtest.h>

#include "MarkupFixture.h"
#include "core/content/Content.h"
#include "dialogue/TextTable.h"
#include "host/Log.h"
#include "host/Resources.h"

namespace markuptest {
namespace {

EntityNameResolver Known(std::vector<std::string> names) {
    // The names are captured by value, so the resolver can outlive the list it was made from. A
    // name outside the list gives nullopt.
    return [names](std::string_view name) -> std::optional<std::string> {
        for (const auto& n : names) {
            if (n == name) return n;
        }
        return std::nullopt;
    };
}

std::vector<std::string> Names(const std::vector<AudioFileInformation>& clips) {
    std::vector<std::string> names;
    for (const auto& c : clips) names.push_back(c.filename());
    return names;
}

}  // namespace

using DisplayedLineTest = MarkupFixture;

TEST(AudioFileName, CleansComposedNames) {
    struct Case {
        const char* text;
        const char* name;
    };
    // Punctuation and blanks are dropped, and the letter after them becomes a capital: "Hallo,
    // du!" gives HalloDu. Umlauts lose their dots, ß becomes a single s, and the é of Café is left
    // out. The invalid byte splits words as a blank would; its literal is cut in two because the b
    // of "byte" would otherwise count as a hex digit of the escape.
    const Case cases[] = {
        {"Hallo, du!", "0000002A_DE_Pirka_HalloDu"},
        {"Schöne Grüße, Quenn!", "0000002A_DE_Pirka_SchoneGruseQuenn"},
        {"Straße zum Café", "0000002A_DE_Pirka_StraseZumCaf"},
        {"ÄÖÜ äöü ß", "0000002A_DE_Pirka_AOUAouS"},
        {"bad\xFF" "byte", "0000002A_DE_Pirka_badByte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioFileInformation::ComposeFilename("Pirka", c.text, "DE", "0000002A", ""), c.name);
    }
    EXPECT_EQ(AudioFileInformation::ComposeFilename("Pirka", "x", "DE", "", "07"), "DE_Pirka_x");  // part needs id
    // no language given: the current one
    EXPECT_EQ(AudioFileInformation::ComposeFilename("Pirka", "Hallo", "", "0000002A", ""),
              AudioFileInformation::ComposeFilename("Pirka", "Hallo", Content::currentLanguage(), "0000002A", ""));
    EXPECT_EQ(DialogueAudio::DefaultFileName("Quenn", "Ja", "", "1", "02"),
              DialogueAudio::DefaultFileName("Quenn", "Ja", Content::currentLanguage(), "1", "02"));
    EXPECT_EQ(AudioFileInformation::CleanFileName(std::string(300, 'a'), 127).size(), 127u);
    EXPECT_EQ(AudioFileInformation::CleanFileName("", 127), "");
    EXPECT_EQ(DialogueAudio::DefaultFileName("Quenn", "Ja", "DE", "1", "02"), "1_02_DE_Quenn_Ja");
}

TEST_F(DisplayedLineTest, ClipsOfPlainAndMarkedUpLines) {
    auto resolver = Known({"Quenn", "Pirka"});
    auto plain = DisplayedLine::Create("Pirka", "Hallo, du!", "0000002A", "");
    EXPECT_EQ(Names(plain->audioFiles("DE", resolver)), std::vector<std::string>{"0000002A_DE_Pirka_HalloDu"});
    // A speaker the resolver does not know leaves its place empty, hence the two underscores in a
    // row, but the line still has its clip.
    EXPECT_EQ(Names(plain->audioFiles("DE", Known({}))), std::vector<std::string>{"0000002A_DE__HalloDu"});

    auto marked = DisplayedLine::Create("Quenn", "Hallo <w:Apfel/>!", "0000002A", "");
    // A marked word splits the line. The text pieces are numbered from 01 under the line's id,
    // while the word's clip carries no id and so has the same name in every line of that speaker.
    // The "!" left after the word gives no clip.
    EXPECT_EQ(Names(marked->audioFiles("DE", resolver)),
              (std::vector<std::string>{"0000002A_01_DE_Quenn_Hallo", "DE_Quenn_Apfel"}));

    // Bold markup does not split: "hallo" and "du" end up in one clip, 01. Only the words in w
    // tags do, so "und" becomes 02, and the closing "?" gives nothing.
    auto several = DisplayedLine::Create("Quenn", "<w:B/>, hallo <b>du</b> <w:Apfel/> und <w:Straße/>?", "0000002B", "");
    EXPECT_EQ(Names(several->audioFiles("DE", resolver)),
              (std::vector<std::string>{"DE_Quenn_Katze", "0000002B_01_DE_Quenn_HalloDu", "DE_Quenn_Apfel",
                                        "0000002B_02_DE_Quenn_Und", "DE_Quenn_Strase"}));

    host::LogCapture quiet;  // the unknown word is reported
    auto unknown = DisplayedLine::Create("Quenn", "Hallo <w:Nix/>!", "0000002C", "");
    EXPECT_EQ(Names(unknown->audioFiles("DE", resolver)), std::vector<std::string>{"0000002C_01_DE_Quenn_Hallo"});

    // Assets are made for each speaker the callback returns, here two for each of the two text
    // pieces. The clips of the marked words are not among them.
    auto assets = several->audioAssets("DE", [](std::string_view) { return std::vector<std::string>{"Pirka", "Quenn"}; },
                                       resolver);
    EXPECT_EQ(Names(assets), (std::vector<std::string>{"0000002B_01_DE_Pirka_HalloDu", "0000002B_01_DE_Quenn_HalloDu",
                                                       "0000002B_02_DE_Pirka_Und", "0000002B_02_DE_Quenn_Und"}));
}

TEST_F(DisplayedLineTest, RenamingTableAndClipLookup) {
    const auto res = temp.Path() / "Resources";
    // The first of two rows with the same key wins and the second is reported. The row with three
    // cells is not taken, while a closing semicolon, as in the last row, opens no further cell.
    // That leaves two entries.
    WriteFile(res / "Dialogues/NameOverrides.csv",
              "0000002A_DE_Pirka_HalloDu;Pirka_Greeting\n"
              "0000002A_DE_Pirka_HalloDu;Other\n"
              "a;b;c\n"
              "\"0000002B_DE_Pirka_Ja\";\"Pirka_Ja\";\n");
    WriteFile(res / "DialogueAudio/Pirka_Greeting.wav", "RIFF");
    WriteFile(res / "PlaceholderAudio/Pirka_Ja.ogg", "OggS");
    host::LogCapture log;
    AudioFileInformation hallo("Pirka", "Hallo, du!", "DE", "0000002A", "");
    EXPECT_EQ(hallo.filename(), "Pirka_Greeting");
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Duplicate key '0000002A_DE_Pirka_HalloDu'"));
    // The clip is looked up by the renamed name and given as a resource path without extension.
    // The next lines find one in the placeholder folder, and get nullopt where neither folder has
    // it.
    EXPECT_EQ(hallo.clip(), "DialogueAudio/Pirka_Greeting");
    EXPECT_EQ(AudioFileInformation("Pirka", "Ja", "DE", "0000002B", "").clip(), "PlaceholderAudio/Pirka_Ja");
    EXPECT_EQ(AudioFileInformation("Pirka", "Nein", "DE", "0000002B", "").clip(), std::nullopt);
    EXPECT_EQ(hallo.lineInAssetFile(), (std::vector<std::string>{"Pirka", "Hallo, du!", "Pirka_Greeting"}));

    AudioFileInformation::SaveFileNameOverrides();
    // Both the table in memory and the cached resource must go, otherwise the count below could
    // come from them and not from the saved file.
    AudioFileInformation::ForgetFileNameOverrides();
    host::Resources::ClearCache();
    EXPECT_EQ(AudioFileInformation::FileNameOverrides().size(), 2u);
}

TEST_F(DisplayedLineTest, MissingRenamingTableIsLoggedOnce) {
    host::LogCapture log;
    AudioFileInformation a("Pirka", "a", "DE", "1", "");
    EXPECT_EQ(a.filename(), a.rawFilename);
    // The second call must not log again: the failed attempt to read the table is remembered, and
    // the raw name serves as the name.
    EXPECT_EQ(a.filename(), a.rawFilename);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Could not load Text Resource at Resouces path Dialogues/NameOverrides"));
}

TEST_F(DisplayedLineTest, LoadsTheLineTable) {
    const auto res = temp.Path() / "Resources";
    // A row needs four cells, so 7 is skipped, while 9 has just enough and the sixth cell of 8 is
    // ignored. Row 11, with its open quote, is reported and not taken, but reading goes on to 9.
    // The empty line ends the table, so 10 is never reached; 0000002A, 0000002B, 8 and 9 remain.
    WriteFile(res / "Dialogues/DE.csv",
              "Id;Speaker;Text;UI;Image\r\n"
              "0000002A;Pirka;Hallo,   du!\t;;\r\n"
              "0000002B;Quenn;\"Ja; gerne \"\"<w:Apfel/>\"\"!\";;\r\n"
              "7;Pirka;Hallo\r\n"
              "8;Pirka;Hallo;;Bild;extra\r\n"
              "11;Pirka;\"offen;;\r\n"
              "9;Pirka;Nur DE;Mobile\r\n"
              "\r\n"
              "10;Pirka;after the empty line;;\r\n");
    WriteFile(res / "Dialogues/EN.csv", "Id;Speaker;Text;UI\n0000002A;Pirka;Hello, you!;;\n");
    {
        host::LogCapture log;
        DisplayedLine::Load("DE");
        EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Quoted cell without closing quote in Dialogues/DE line 6"));
    }
    auto& lines = DisplayedLine::ById();
    ASSERT_EQ(lines.size(), 4u);
    // Each run of white space shrinks to one blank, but nothing is trimmed, so the tab at the end
    // survives as a blank.
    EXPECT_EQ(lines["0000002A"]->text(), "Hallo, du! ");
    EXPECT_EQ(lines["0000002B"]->text(), "Ja; gerne \"<w:Apfel/>\"!");
    EXPECT_EQ(lines.count("7"), 0u);
    EXPECT_EQ(lines["8"]->targetUI, "");
    EXPECT_EQ(lines["8"]->showImage, "Bild");
    EXPECT_EQ(lines["9"]->targetUI, "Mobile");

    // Loading another language replaces the lines that its table has and leaves the rest. The
    // reference obtained above sees the change, since it refers to the registry itself.
    DisplayedLine::Load("EN");
    EXPECT_EQ(lines["0000002A"]->text(), "Hello, you!");
    EXPECT_EQ(lines["9"]->text(), "Nur DE");  // kept from the earlier language

    host::LogCapture log;
    DisplayedLine::Load("FR");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Dialogues not found in Resources folder at Dialogues/FR"));
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(DisplayedLineTest, AKeptTableGivesEachStartFreshLinesAndIsReadAgainWhenItsTextChanged) {
    const auto table = temp.Path() / "Resources/Dialogues/DE.csv";
    WriteFile(table, "Id;Speaker;Text;UI\n1;Pirka;Eins;;\n");
    DisplayedLine::ReadTable read;
    auto& lines = DisplayedLine::ById();
    DisplayedLine::Load("DE", read);
    auto first = lines["1"];
    first->set_text("geändert");  // what a game did with its line
    lines.clear();
    // The kept table supplies new line objects on every Load, so the text set on the earlier line
    // must not show up in the new one.
    DisplayedLine::Load("DE", read);
    EXPECT_NE(lines["1"], first);
    EXPECT_EQ(lines["1"]->text(), "Eins");

    WriteFile(table, "Id;Speaker;Text;UI\n1;Pirka;Zwei;;\n");
    // Without this the old text could still be served from the cache, and the kept table would
    // have no reason to be read again.
    host::Resources::ClearCache();
    lines.clear();
    DisplayedLine::Load("DE", read);
    EXPECT_EQ(lines["1"]->text(), "Zwei");
}

TEST_F(DisplayedLineTest, RegistryOperations) {
    WriteFile(temp.Path() / "Resources/Dialogues/DE.csv", "Id;Speaker;Text;UI\n1;Pirka;Eins;;\n");
    auto added = DisplayedLine::GetOrAdd("Unbekannt", "DE");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text(), "");
    EXPECT_EQ(added->speaker, "");
    EXPECT_EQ(DisplayedLine::GetOrAdd("Unbekannt", "DE"), added);
    EXPECT_EQ(DisplayedLine::ById().count("1"), 1u);  // loaded first
    {
        host::LogCapture log;
        EXPECT_EQ(DisplayedLine::GetOrAdd("", "DE"), nullptr);
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    }

    DisplayedLine::ById().clear();
    // With the two ids below, 40 lines are registered. The next number, 41, is 29 in hex and
    // taken, and so is 2A, which makes 0000002B the free id.
    for (int i = 0; i < 38; ++i) DisplayedLine::Create("line" + std::to_string(i));
    DisplayedLine::Create("00000029");
    DisplayedLine::Create("0000002A");
    EXPECT_EQ(DisplayedLine::NextFreeId("DE"), "0000002B");

    auto line = DisplayedLine::Create("x");
    // set_text also drops the white space at both ends, whereas SetLine only shrinks it to one
    // blank on each side.
    line->set_text("  \n Hallo \t\n  du  \n");
    EXPECT_EQ(line->text(), "Hallo du");
    line->SetLine("  \n Hallo \t\n  du  \n");
    EXPECT_EQ(line->text(), " Hallo du ");
    auto replaced = DisplayedLine::Create("x");
    EXPECT_EQ(DisplayedLine::ById()["x"], replaced);
}

TEST(DisplayedLineText, EveryRunOfWhiteSpaceBecomesOneBlank) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The literals are cut after an escape so that a following letter is not read as another hex
    // digit. Only whole UTF-8 sequences count as spaces: a lone A0 byte is not U+00A0 and must
    // stay. Different spaces in a row, such as U+2028 and U+2029, give one blank together.
    const Case cases[] = {
        {"a\t\n\v\f\r b", "a b"},
        {"a\xC2\x85" "b\xC2\xA0" "c\xE1\x9A\x80" "d\xE1\xA0\x8E" "e", "a b c d e"},  // U+0085 U+00A0 U+1680 U+180E
        {"a\xE2\x80\x80" "b\xE2\x80\x8A" "c\xE2\x80\xA8\xE2\x80\xA9" "d", "a b c d"},  // U+2000 U+200A U+2028 U+2029
        {"a\xE2\x80\xAF" "b\xE2\x81\x9F" "c\xE3\x80\x80 \xC2\xA0" "d", "a b c d"},  // U+202F U+205F U+3000
        // Neighbours of the spaces stay: U+200B, U+2020, U+00A1, U+3001, and bytes that are no character.
        {"a\xE2\x80\x8B" "b\xE2\x80\xA0" "c\xC2\xA1" "d\xE3\x80\x81", "a\xE2\x80\x8B" "b\xE2\x80\xA0" "c\xC2\xA1" "d\xE3\x80\x81"},
        {"\xFF \xA0\xC2 \xE2\x80", "\xFF \xA0\xC2 \xE2\x80"},
        {"Schöne  Grüße", "Schöne Grüße"},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto line = DisplayedLine::Create("Pirka", c.text, "collapse", "");
        EXPECT_EQ(line->text(), c.line) << c.text;
    }
    // The registry is shared between tests and no fixture is used here, so the test takes out the
    // line it registered.
    DisplayedLine::ById().erase("collapse");
}

TEST(TextTable, ReadsCellsQuotesAndLineEnds) {
    using OrbelSystem::TextTable;
    // The byte order mark must not end up in the first cell. Rows may end with a line feed, with
    // both characters or with a lone carriage return, and the first empty line ends the reading.
    auto rows = TextTable::ReadString("\xEF\xBB\xBF" "a;b;\n;;c\r\n\"x;y\";\"q\"\"uote\"\r\"last\"\n\nnot read");
    ASSERT_EQ(rows.size(), 4u);
    // A semicolon at the end of a row opens no further cell, but leading ones do count: ";;c" has
    // three cells.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "", "c"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"x;y", "q\"uote"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"last"}));
}

}  // namespace markuptest
