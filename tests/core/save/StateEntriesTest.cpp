// Entries of a state record that was written, not read: they read back and the last one of a name counts.
#include <gtest/gtest.h>

#include "core/save/SaveGameRecords.h"

namespace OrbelSystem {
namespace {

TEST(StateEntries, AWrittenEntryReadsBackAndTheLastOfANameCounts) {
    ContentGameState state;
    state.SetEntry("Count", 1);
    state.SetEntry("Other", std::string("x"));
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
    EXPECT_NE(text.find("<Resume>page 3</Resume></ContentGameState>"), std::string::npos);
}

TEST(StateEntries, AReadStateWithANewEntryWritesBoth) {
    ContentGameState first;
    first.SetEntry("Count", 1);
    ContentGameState read;
    ASSERT_TRUE(read.Parse(first.Text(), "test.save"));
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

}  // namespace
}  // namespace OrbelSystem
