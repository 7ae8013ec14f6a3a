// The save file as a format: files of the previous build load, a save read back and saved again gives the
// same bytes, the clothes stack in its documented and its former form, numbers at the edge of their range,
// and what is kept of a save that cannot be loaded.
#include "core/save/SaveFixture.h"

#include <climits>

#include "host/Log.h"

namespace savetest {
namespace {

// Mixer volumes as the interface side keeps them.
struct Volumes : NoInterfaceSide {
    // Saving copies this out and loading replaces it, so a test sets it before a save and reads it
    // after a load.
    std::vector<Parasite> kept;
    void SaveMixerGroupVolumes(std::vector<Parasite>& v) override { v = kept; }
    void LoadMixerGroupVolumes(const std::vector<Parasite>& v) override { kept = v; }
};

std::string FixtureText(const std::string& name) {
    auto text = host::ReadFileText(testsupport::DataDir().parent_path() / "tests/core/save/data" / name);
    // The name in the fallback shows which file was not found when a comparison fails.
    return text.value_or("<missing fixture " + name + ">");
}

TEST_F(SaveFixture, ASaveOfThePreviousBuildLoadsWithItsOutfits) {
    WriteFile("1.save", FixtureText("PreviousFormat.save"));
    WriteFile("1.metasave", FixtureText("PreviousFormat.metasave"));
    Volumes mixer;
    InstalledSide<IInterfaceSide> installed{mixer};
    std::vector<Parasite>& volumes = mixer.kept;
    std::string context;
    story.activated = [&](std::string_view name, bool) { context = name; };
    // The content would start in Kitchen, so arriving in Garden shows that the room came from the
    // save. The story hook and the mixer are set before this because the load calls them.
    SaveContent* c = MakeContent("Kitchen", true);
    Frames(20);
    ASSERT_TRUE(c->lastLoadSucceeded());
    EXPECT_EQ(c->CurrentRoomName(), "Garden");
    EXPECT_EQ(c->Ball->state(), "open");
    EXPECT_FALSE(c->Ball->IsEnabled());
    ClothStack& clothes = c->Ball->_ClothStack;
    ASSERT_EQ(clothes.stack.size(), 2u);
    EXPECT_EQ(clothes.stack[0].Get("hat"), "cap");
    EXPECT_EQ(clothes.stack[1].Get("hat"), "crown");
    EXPECT_EQ(clothes.Get("shirt"), "red");
    EXPECT_TRUE(c->Lamp->IsSwitchedOn());
    EXPECT_EQ(c->Lamp->SpawnedInScene(), "Garden");
    EXPECT_EQ(c->Count.Integer(), 7);
    EXPECT_TRUE(c->Settings_Tandem.Boolean());
    EXPECT_TRUE(c->Pause.visible);
    EXPECT_EQ(c->LastBook, "FOREST");
    // Counts this load too: one more than the file holds.
    EXPECT_EQ(c->TimesLoaded, 3);
    // The value itself contains &amp;, so the file's escaping must be undone exactly once; a
    // second pass would leave a bare &.
    EXPECT_EQ(c->GetString("MobileUIMessageHistory"), "[{\"a\":\"<b>&amp;\"}]");
    EXPECT_EQ(c->gameStartedTime(), "050320241307");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].Value, std::optional<std::string>("-12.5"));
    EXPECT_EQ(context, "Chapter2");
    EXPECT_EQ(SavingContent::GetSavegameMetaInformation().at("1").currentRoom, "Garden");
}

TEST_F(SaveFixture, ASaveReadBackAndSavedAgainGivesTheSameBytes) {
    SaveContent* c = MakeContent("Garden");
    ASSERT_TRUE(RunUntilStarted(c));
    c->gameStartedTime("050320241307");
    // XML readers turn a raw \r\n or a lone \r into \n, so these texts come back whole only if the
    // carriage returns are written escaped.
    c->Ball->state("open\r\nclosed");
    c->Ball->_ClothStack.Set("hat", "cap");
    c->Ball->_ClothStack.Stack();
    c->Ball->_ClothStack.Set("shirt", "red");
    c->Lamp->SpawnedInScene("tab\there, cr\rthere");
    // The lowest int has no positive counterpart, which breaks code that writes the sign and then
    // the negated number.
    c->Count.Integer(INT_MIN);
    c->LastBook = "line\r\n";
    c->TimesLoaded = 4;
    c->SetString("note", "a\r\nb\rc <&> \"q\"");
    // Added without a value, to check that an entry whose Value is unset survives as well.
    c->GetOrAddParasite("NoValue");
    story.context = "Chapter2";
    Volumes mixer;
    mixer.kept = {{"Music", "-12.5"}};
    InstalledSide<IInterfaceSide> installed{mixer};
    // Set just before the save, with no frame in between, because the clock runs on with the
    // frames.
    c->timePlayed(77.5f);
    ASSERT_TRUE(c->Save());
    // Copied now, since the second save writes to the same files.
    const std::string first = File("1.save");
    const std::string firstMeta = File("1.metasave");
    EXPECT_NE(first.find("<ClothStackEntry><settings><ClothStackEntryElement><clothGroup>hat</clothGroup>"),
              std::string::npos);

    Restart();
    story.context = "Chapter2";
    // Emptied so that the volumes in the second save can come only from the load.
    mixer.kept.clear();
    SaveContent* second = MakeContent("Kitchen", true);
    Frames(20);
    ASSERT_TRUE(second->lastLoadSucceeded());
    EXPECT_EQ(second->GetString("note"), "a\r\nb\rc <&> \"q\"");
    // The load counts itself and the clock ran on; the rest is what was read.
    second->TimesLoaded = 4;
    second->timePlayed(77.5f);
    ASSERT_TRUE(second->Save());
    EXPECT_EQ(File("1.save"), first);
    EXPECT_EQ(File("1.metasave"), firstMeta);
}

TEST_F(SaveFixture, AClothStackReadsFromTheDocumentedAndTheFormerForm) {
    const std::string documented =
        "<stack><ClothStackEntry><settings><ClothStackEntryElement><clothGroup>hat</clothGroup><cloth>cap</cloth>"
        "</ClothStackEntryElement></settings></ClothStackEntry><ClothStackEntry><settings><ClothStackEntryElement>"
        "<clothGroup>hat</clothGroup><cloth>crown</cloth></ClothStackEntryElement><ClothStackEntryElement>"
        "<clothGroup>shoes</clothGroup><cloth>boots</cloth></ClothStackEntryElement></settings></ClothStackEntry>"
        "</stack>";
    // The same stack as above, with item in place of both ClothStackEntry and
    // ClothStackEntryElement.
    const std::string former =
        "<stack><item><settings><item><clothGroup>hat</clothGroup><cloth>cap</cloth></item></settings></item>"
        "<item><settings><item><clothGroup>hat</clothGroup><cloth>crown</cloth></item><item><clothGroup>shoes"
        "</clothGroup><cloth>boots</cloth></item></settings></item></stack>";
    for (const std::string& stack : {documented, former}) {
        SCOPED_TRACE(stack);
        WriteFile("1.save", "<ContentGameState><Ball><_ClothStack>" + stack +
                                "</_ClothStack><name>Ball</name></Ball><CurrentRoom>Garden</CurrentRoom></ContentGameState>");
        Restart();
        SaveContent* c = MakeContent("Kitchen", true);
        Frames(20);
        ASSERT_TRUE(c->lastLoadSucceeded());
        ClothStack& clothes = c->Ball->_ClothStack;
        ASSERT_EQ(clothes.stack.size(), 2u);
        EXPECT_EQ(clothes.stack[0].Get("hat"), "cap");
        // Both entries set a hat and the later one wins, so the whole stack gives crown while its
        // first entry still gives cap.
        EXPECT_EQ(clothes.Get("hat"), "crown");
        EXPECT_EQ(clothes.Get("shoes"), "boots");
        ASSERT_TRUE(c->Save());
        // Whichever form was read, the documented one is written: loading and saving once converts
        // a former file.
        EXPECT_NE(File("1.save").find("<_ClothStack>" + documented + "</_ClothStack>"), std::string::npos);
    }
}

TEST_F(SaveFixture, ALoadCountAtTheTopOfItsRangeStaysThere) {
    // A load adds one but stops at INT_MAX: INT_MAX - 1 becomes INT_MAX, and INT_MAX stays, where
    // adding one would overflow. Negative counts are not reset, so -3 becomes -2.
    for (const auto& [saved, loaded] : {std::pair{INT_MAX, INT_MAX}, std::pair{INT_MAX - 1, INT_MAX},
                                        std::pair{-3, -2}}) {
        SCOPED_TRACE(saved);
        Restart();
        WriteFile("1.save", "<ContentGameState><CurrentRoom>Garden</CurrentRoom><timesLoaded>" +
                                std::to_string(saved) + "</timesLoaded></ContentGameState>");
        SaveContent* c = MakeContent("Kitchen", true);
        Frames(20);
        ASSERT_TRUE(c->lastLoadSucceeded());
        EXPECT_EQ(c->TimesLoaded, loaded);
    }
}

TEST_F(SaveFixture, AnUnloadableSaveIsKeptBesideTheSlotBeforeTheNewGameSavesOverIt) {
    // Cut off inside an element, so it cannot be parsed. The metasave written beside it is the one
    // that loads in the first test, and it is kept along with the save all the same.
    const std::string broken = "<ContentGameState><CurrentRoom>Gar";
    WriteFile("1.save", broken);
    WriteFile("1.metasave", FixtureText("PreviousFormat.metasave"));
    host::LogCapture log;
    SaveContent* c = MakeContent("Kitchen", true);
    // Set before any frame runs, so that entering Kitchen writes to slot 1, over the broken file.
    c->autoSaveBehaviour = AutoSaveFlags::OnRoomChange;
    ASSERT_TRUE(RunUntilStarted(c));
    Frames(4);
    EXPECT_EQ(c->CurrentRoomName(), "Kitchen");
    EXPECT_NE(File("1.save").find("<CurrentRoom>Kitchen</CurrentRoom>"), std::string::npos);  // the new game
    EXPECT_EQ(File("1.save.damaged"), broken);
    EXPECT_EQ(File("1.metasave.damaged"), FixtureText("PreviousFormat.metasave"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "a copy of it is kept as 1.save.damaged, 1.metasave.damaged"));
    EXPECT_EQ(SavingContent::GetSavegameMetaInformation().size(), 1u);  // the copies are no slot

    // The next start with the same broken save keeps the one copy as it is.
    WriteFile("1.save", broken);
    Restart();
    // Begins after the first start, so it sees only the second. The text checked below is part of
    // the first start's warning; its absence means that no new copy was reported.
    host::LogCapture again;
    MakeContent("Kitchen", true);
    Frames(4);
    EXPECT_EQ(File("1.save.damaged"), broken);
    EXPECT_FALSE(again.Contains(host::LogLevel::Warning, "is kept as"));
}

}  // namespace
}  // namespace savetest
