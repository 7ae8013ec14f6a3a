/*
 * Pins down the semicolon-separated text format from single lines up to whole files, resources and
 * dictionaries. Single lines go through a table of cases; tables and dictionaries are written to a
 * temp folder and read back; problems are checked through the captured log. The readers differ on
 * purpose in one point: text reading ends at an empty line, file reading keeps it as an empty row.
 * A seeded fuzz run closes the set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/CSVFormat.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "support/TempDir.h"

using OrbelSystem::CSVDictionary;
using OrbelSystem::CSVFormat;
using OrbelSystem::CSVRow;
using OrbelSystem::CSVTable;

namespace {

// Binary mode keeps line ends as given; text mode could turn \n into \r\n on Windows and change
// what is tested.
void WriteRaw(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ReadRaw(const std::filesystem::path& file) { return host::ReadFileText(file).value_or("<none>"); }

// Points the resource folder at a temp dir for one test and restores it afterwards.
class ResourceFolder {
public:
    // The old root is read in the initializer, before the body replaces it. Clearing the cache
    // keeps a resource loaded from the old folder from answering for the new one.
    ResourceFolder() : previous_(host::Resources::DataRoot()) {
        host::Resources::SetDataRoot(dir_.Path());
        host::Resources::ClearCache();
    }
    // This body runs before dir_ is destroyed, so the root no longer points at the temp folder
    // when that goes.
    ~ResourceFolder() {
        host::Resources::SetDataRoot(previous_);
        host::Resources::ClearCache();
    }
    void Add(const std::string& path, std::string_view text) { WriteRaw(dir_.Path() / "Resources" / path, text); }

private:
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace

struct LineCase {
    const char* line;
    CSVRow cells;
    bool unclosedQuote = false;
};

// A semicolon ends a cell and does not open another, so "a;b;" has two cells and ";" has one empty
// cell. A quote opens a quoted cell only at the cell's start. A lone quote at the end of a line
// gives an empty cell and is not reported as unclosed.
TEST(CSVFormat, ParsesLinesByTheQuotingRules) {
    const LineCase cases[] = {
        {"a;b", CSVRow{"a", "b"}},
        {"a;b;", CSVRow{"a", "b"}},
        {"a;;b", CSVRow{"a", "", "b"}},
        {";", CSVRow{""}},
        {";;", CSVRow{"", ""}},
        {"", CSVRow{}},
        {" a ; b ", CSVRow{" a ", " b "}},
        {"a\"b;c", CSVRow{"a\"b", "c"}},                 // a quote inside an unquoted cell stays
        {"\"x\"\"y\";", CSVRow{"x\"y"}},                 // doubled quote, closed by quote-semicolon
        {"\"x\"\"y\"", CSVRow{"x\"y"}},                  // doubled quote, cell ends the line
        {"\"\";", CSVRow{""}},
        {"\"", CSVRow{""}},                              // a lone opening quote
        {"\"a;b\";c", CSVRow{"a;b", "c"}},               // semicolon inside quotes
        {"\"a\"\"\";", CSVRow{"a\""}},                   // value ending in a quote
        {"x;\"q\"", CSVRow{"x", "q"}},
        {"\"a\";\"\";\"b\";", CSVRow{"a", "", "b"}},
        {"\"a\"b;\"c\";", CSVRow{"a\"b;\"c"}},           // first quote-semicolon closes, not the first quote
        {"\"abc", CSVRow{"abc"}, true},                   // no closing quote: the cell runs to the end
        {"a;\"bc", CSVRow{"a", "bc"}, true},
        {"a;\"b\"\"c;d", CSVRow{"a", "b\"c;d"}, true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if ParseLine leaves the
        // flag unwritten.
        bool unclosedQuote = !c.unclosedQuote;
        EXPECT_EQ(CSVFormat::ParseLine(c.line, &unclosedQuote), c.cells) << "line: " << c.line;
        EXPECT_EQ(unclosedQuote, c.unclosedQuote) << "line: " << c.line;
    }
}

TEST(CSVFormat, ReadStringStopsAtFirstEmptyLineWhereReadFileGoesOn) {
    const std::string text = "a;1\nb;2\n\nc;3";
    EXPECT_EQ(CSVFormat::ReadString(text), (CSVTable{{"a", "1"}, {"b", "2"}}));

    testsupport::TempDir dir;
    WriteRaw(dir.Path() / "t.csv", text);
    EXPECT_EQ(CSVFormat::ReadFile(dir.Path() / "t.csv"), (CSVTable{{"a", "1"}, {"b", "2"}, {}, {"c", "3"}}));
}

// Since ReadString stops at an empty line, counting \r\n as two breaks would cut the table after
// its first row. A line end after the last row adds no row.
TEST(CSVFormat, LineEndsAndByteOrderMark) {
    const CSVTable expected{{"a", "1"}, {"b", "2"}, {"c"}};
    for (const char* text : {"a;1\nb;2\nc", "a;1\rb;2\rc", "a;1\r\nb;2\r\nc\r\n", "\xEF\xBB\xBF" "a;1\nb;2\nc\n"})
        EXPECT_EQ(CSVFormat::ReadString(text), expected) << text;

    testsupport::TempDir dir;
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow, and the "a" would be one.
    WriteRaw(dir.Path() / "t.csv", "\xEF\xBB\xBF" "a;1\r\nb;2\r\n\r\nc");
    EXPECT_EQ(CSVFormat::ReadFile(dir.Path() / "t.csv"), (CSVTable{{"a", "1"}, {"b", "2"}, {}, {"c"}}));
}

// The open cell runs to the end of its line, not of the text, so the row "c;3" survives. The
// warning carries the name passed in and a line number counted from 1.
TEST(CSVFormat, AnUnclosedQuoteIsReportedAndItsRowKept) {
    host::LogCapture log;
    EXPECT_EQ(CSVFormat::ReadString("a;1\nx;\"broken;2\nc;3", "Dialogues/DE"),
              (CSVTable{{"a", "1"}, {"x", "broken;2"}, {"c", "3"}}));
    ASSERT_EQ(log.Count(host::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Dialogues/DE line 2"));

    testsupport::TempDir dir;
    WriteRaw(dir.Path() / "t.csv", "\"open\n\nz");
    EXPECT_EQ(CSVFormat::ReadFile(dir.Path() / "t.csv"), (CSVTable{{"open"}, {}, {"z"}}));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
}

TEST(CSVFormat, ToCellQuotesAndDoublesQuotes) {
    EXPECT_EQ(CSVFormat::ToCell(""), "\"\";");
    EXPECT_EQ(CSVFormat::ToCell("a\"b"), "\"a\"\"b\";");
    EXPECT_EQ(CSVFormat::ToCell("x;y"), "\"x;y\";");
}

TEST(CSVFormat, WrittenTablesReadBackExactly) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "t.csv";
    const CSVTable table{{"a", "", "c;d"}, {}, {"say \"hi\"", "end\""}};
    ASSERT_TRUE(CSVFormat::WriteFile(file, table));
    // Cells are written quoted and closed by a semicolon, and the empty row becomes a bare line
    // end. Only ReadFile can bring this table back, as ReadString would stop at that line.
    EXPECT_EQ(ReadRaw(file), "\"a\";\"\";\"c;d\";\n\n\"say \"\"hi\"\"\";\"end\"\"\";\n");
    EXPECT_EQ(CSVFormat::ReadFile(file), table);

    CSVDictionary dict;
    dict.Add("zeta", "1");
    dict.Add("alpha;beta", "q\"uote");
    dict.Add("", "empty key");
    ASSERT_TRUE(CSVFormat::WriteFile(file, dict));
    auto rows = CSVFormat::ReadFile(file);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), dict.Size());
    for (size_t i = 0; i < rows->size(); ++i) {
        // Rows come back in the dictionary's own entry order, including the pair with the empty
        // key.
        const auto& [key, value] = dict.Entries()[i];
        EXPECT_EQ((*rows)[i], (CSVRow{key, value}));
    }
}

// WriteFile does not create the missing folder; it returns false and logs one error, as does
// reading an absent file.
TEST(CSVFormat, WriteAndReadFailuresAreLogged) {
    host::LogCapture log;
    testsupport::TempDir dir;
    EXPECT_FALSE(CSVFormat::WriteFile(dir.Path() / "missing" / "t.csv", CSVTable{{"a"}}));
    EXPECT_FALSE(CSVFormat::ReadFile(dir.Path() / "nothing.csv"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
}

// The table reader keeps all five lines, while the dictionary takes rows of exactly two cells.
// Here k1 and k3 join the entry already present, which makes three; k2 has three cells and "solo"
// one.
TEST(CSVFormat, ReadResourcesAndDictionary) {
    ResourceFolder resources;
    resources.Add("UI/DE.csv", "k1;v1\nk2;v2;extra\nk3;\"v;3\"\nk1;again\nsolo\n");

    auto table = CSVFormat::ReadResources("UI/DE");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 5u);

    host::LogCapture log;
    CSVDictionary dict;
    dict.Add("before", "kept");
    EXPECT_TRUE(CSVFormat::ReadResourcesDict("UI/DE", dict));
    ASSERT_EQ(dict.Size(), 3u);
    EXPECT_EQ(dict.Entries()[0].first, "before");
    EXPECT_EQ(*dict.Find("k1"), "v1");  // a repeated key keeps its first value
    EXPECT_EQ(*dict.Find("k3"), "v;3");
    EXPECT_FALSE(dict.Contains("k2"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "k1"));

    log.Clear();
    EXPECT_FALSE(CSVFormat::ReadResources("UI/XX"));
    EXPECT_FALSE(CSVFormat::ReadResourcesDict("UI/XX", dict));
    // A failed load leaves the dictionary's earlier entries in place.
    EXPECT_EQ(dict.Size(), 3u);
    ASSERT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Could not load Text Resource at Resouces path UI/XX");
}

TEST(CSVFormat, FuzzRandomBytesAndRoundTrips) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(20240611);
    host::LogCapture log;  // malformed rows are expected; keep them out of the output
    const std::string alphabet = "ab;\"\r\n \xC3\xA4\xEF\xBB\xBF";
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(rng() % 64, '\0');
        for (char& c : bytes) c = (rng() % 2) ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        // Nothing is expected of the results here; the calls just have to return on arbitrary
        // bytes.
        CSVFormat::ReadString(bytes);
        CSVFormat::ParseLine(bytes);

        // Cells without line ends and without a quote directly before a semicolon survive writing.
        CSVRow cells(1 + rng() % 4);
        for (auto& cell : cells) {
            cell.resize(rng() % 8);
            // The literal holds exactly six characters, so the modulus never picks its closing
            // zero.
            for (char& c : cell) c = "ab;\" \xC3"[rng() % 6];
            // Repeats because an erase can form a new pair: a""; becomes a"; and then a;. Left in,
            // the reader would take the pair for the end of the cell.
            for (size_t p; (p = cell.find("\";")) != std::string::npos;) cell.erase(p, 1);
        }
        std::string line;
        for (const auto& cell : cells) line += CSVFormat::ToCell(cell);
        EXPECT_EQ(CSVFormat::ParseLine(line), cells) << line;
        log.Clear();
    }
}
