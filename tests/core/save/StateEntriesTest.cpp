// Entries of a state record that was written, not read: they read back and the last one of a name counts.
#include <gtest/gtest.h>

#include "core/save/SaveGameRecords.h"

namespace OrbelSystem {
namespace {

TEST(StateEntries, AWrittenEntryReadsBackAndTheLastOfANameCounts) {
    ContentGameState state;
    state.SetEntry("Count", 1);
    state.SetEntry("Other", std::string("x"));
    // Writing a name again drops the earlier entry and appends the new one, so Count moves behind
    // Other instead of keeping its first place.
    state.SetEntry("Count", 2);
    state.SetTrailing("Resume", "page 3");
    int count = 0;
    ASSERT_TRUE(state.ReadEntry("Count", count));
    EXPECT_EQ(count, 2);
    std::string resume;
    ASSERT_TRUE(state.ReadEntry("Resume", resume));
    EXPECT_EQ(resume, "page 3");
    EXPECT_EQ(state.EntryNames(), (std::vector<std::string>{"Other", "Count", "Resume"}));
    const std::string text = state.Text();
    EXPECT_NE(text.find("<Other>x</Other><Count>2</Count><mixerGroupVolumes/>"), std::string::npos);
    // A trailing entry is written after the fixed fields, directly before the closing tag, while
    // entries from SetEntry stand before mixerGroupVolumes.
    EXPECT_NE(text.find("<Resume>page 3</Resume></ContentGameState>"), std::string::npos);
}

TEST(StateEntries, AReadStateWithANewEntryWritesBoth) {
    ContentGameState first;
    first.SetEntry("Count", 1);
    ContentGameState read;
    ASSERT_TRUE(read.Parse(first.Text(), "test.save"));
    // An entry set on a parsed state hides the one that was read, both for ReadEntry at once and
    // in the text that is parsed again below.
    read.SetEntry("Count", 5);
    read.SetEntry("Fresh", true);
    int count = 0;
    ASSERT_TRUE(read.ReadEntry("Count", count));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(read.EntryNames(), (std::vector<std::string>{"Count", "Fresh"}));
    ContentGameState again;
    ASSERT_TRUE(again.Parse(read.Text(), "test.save"));
    ASSERT_TRUE(again.ReadEntry("Count", count));
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(again.HasEntry("Fresh"));
}

// Entries the game does not write again are kept as the file had them, text, markup and all.
TEST(StateEntries, AReadStateWrittenAgainUnchangedGivesTheSameBytes) {
    ContentGameState empty;
    std::string text = empty.Text();
    // The carriage return has to stay a character reference: an XML parser turns a raw one into a
    // line feed, and the note would come back changed. The other entries cover mixed content, an
    // empty element, a lone blank, an attribute and nesting.
    const std::string entries =
        "<Note>a&#13;\nb &lt;&amp;&gt; \"q\"</Note><Mixed>lead<b>x</b>tail<c/></Mixed><Empty/><Space> </Space>"
        "<Tagged k=\"v&quot;\">t</Tagged><Nested><a><b>deep</b></a></Nested>";
    text.insert(text.find("<ContentGameState>") + std::string_view("<ContentGameState>").size(), entries);
    ContentGameState read;
    ASSERT_TRUE(read.Parse(text, "test.save"));
    std::string note;
    ASSERT_TRUE(read.ReadEntry("Note", note));
    EXPECT_EQ(note, "a\r\nb <&> \"q\"");
    EXPECT_EQ(read.Text(), text);
}

// Of a name a file holds twice the first counts and the other is left out of the text; a written entry of
// the name replaces both.
TEST(StateEntries, ARepeatedNameCountsOnceInReadingAndInTheText) {
    struct Case {
        const char* entries;
        int written;  // -1: none
        int a;
        std::vector<std::string> names;
        const char* kept;
    };
    // In the second case the written 9 removes both A entries and is appended, which gives B, A.
    // Without a written entry the first A keeps its place and value: in the third case 1 stays,
    // and 3 and 4 are left out.
    const Case cases[] = {
        {"<A>1</A><B>2</B><A>3</A>", -1, 1, {"A", "B"}, "<A>1</A><B>2</B><mixerGroupVolumes/>"},
        {"<A>1</A><B>2</B><A>3</A>", 9, 9, {"B", "A"}, "<B>2</B><A>9</A><mixerGroupVolumes/>"},
        {"<B>2</B><A>1</A><A>3</A><A>4</A>", -1, 1, {"B", "A"}, "<B>2</B><A>1</A><mixerGroupVolumes/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        std::string text = ContentGameState().Text();
        text.insert(text.find("<mixerGroupVolumes/>"), c.entries);
        ContentGameState read;
        ASSERT_TRUE(read.Parse(text, "test.save"));
        if (c.written >= 0) read.SetEntry("A", c.written);
        int b = 0, a = 0;
        ASSERT_TRUE(read.ReadEntry("B", b));  // asked for out of the file's order
        ASSERT_TRUE(read.ReadEntry("A", a));
        EXPECT_EQ(b, 2);
        EXPECT_EQ(a, c.a);
        EXPECT_FALSE(read.HasEntry("C"));
        EXPECT_EQ(read.EntryNames(), c.names);
        // The search text begins with the root tag and ends with mixerGroupVolumes, so a repeated
        // entry left anywhere among the entries would break the match.
        EXPECT_NE(read.Text().find(std::string("<ContentGameState>") + c.kept), std::string::npos) << read.Text();
    }
}

std::string EntryName(int i) { return std::string("E") + std::to_string(i); }

TEST(StateEntries, EveryEntryOfALargeStateIsFoundInAnyOrder) {
    ContentGameState written;
    for (int i = 0; i < 500; ++i) written.SetEntry(EntryName(i), i);
    ContentGameState read;
    ASSERT_TRUE(read.Parse(written.Text(), "test.save"));
    // Going backwards in steps of three, from 499 down to 1, fails a lookup that merely walks on
    // from the last entry it found.
    for (int i = 499; i >= 0; i -= 3) {
        int value = -1;
        ASSERT_TRUE(read.ReadEntry(EntryName(i), value)) << i;
        EXPECT_EQ(value, i);
    }
    // Names must match in full: E50 is the beginning of E500, and E the beginning of every entry
    // here, yet neither of the two names exists.
    EXPECT_FALSE(read.HasEntry("E500"));
    EXPECT_FALSE(read.HasEntry("E"));
}

}  // namespace
}  // namespace OrbelSystem
