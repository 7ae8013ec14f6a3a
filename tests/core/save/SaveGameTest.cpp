// Save and load: the file names of a slot, the exact element layout, the round trip of every record kind,
// atomic writes, the faulty saves, the loading flags and the rooms of a close-up.
#include "core/save/SaveFixture.h"

#include <pugixml.hpp>

#include "host/DateTime.h"
#include "host/Log.h"

namespace savetest {
namespace {

// Lists the direct children of the root in document order, so one comparison fails on a missing,
// added or moved element. What a child holds does not appear: Pause is one name whatever stands
// inside it.
std::vector<std::string> ChildNames(const std::string& xml) {
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    std::vector<std::string> out;
    for (auto c : doc.document_element().children()) out.emplace_back(c.name());
    return out;
}

TEST_F(SaveFixture, SlotNamesTheFilesAndTheMetaFileIsWrittenFirst) {
    std::vector<std::string> order;
    // The hook serves as a recorder here: it notes each target and answers true, which lets the
    // write go on. An answer of false makes the write fail, as AFailedWriteKeepsThePreviousSave
    // uses it.
    host::Storage::SetWriteFault([&](const std::filesystem::path& target) {
        order.push_back(target.filename().string());
        return true;
    });
    SaveContent* c = MakeContent();
    EXPECT_TRUE(c->Save());
    EXPECT_EQ(order, (std::vector<std::string>{"1.metasave", "1.save"}));
    order.clear();
    // With no slot name and no argument the files fall back to the stem "game". The slot is still
    // empty when "Book2" is passed below, so that stem can come from the argument alone.
    Content::GameSettings::SaveGameSlot.clear();
    EXPECT_TRUE(c->Save());
    EXPECT_EQ(order, (std::vector<std::string>{"game.metasave", "game.save"}));
    order.clear();
    EXPECT_TRUE(c->Save("Book2"));
    EXPECT_EQ(order, (std::vector<std::string>{"Book2.metasave", "Book2.save"}));
}

TEST_F(SaveFixture, ExactLayoutOfTheMetaAndStateRecords) {
    SaveContent* c = MakeContent();
    c->gameStartedTime("050320241307");
    c->TimesLoaded = 2;
    c->SetString("MobileUIMessageHistory", "[]");
    // A key added without a value must be written as a Parasite with a Key and no Value element,
    // so that it differs from a key whose value is an empty text.
    c->GetOrAddParasite("NoValue");
    c->LastBook = "KALMO";
    c->Pause.visible = true;
    story.context = "KALMO_Scene1";
    ASSERT_TRUE(c->Save());
    // The meta record is compared whole. A currentRoom without text is still written, as an empty
    // element, whereas an unset ActiveContext is left out of the state further down.
    EXPECT_EQ(File("1.metasave"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><SaveGameMetaInformation><timePlayed>0</timePlayed>"
              "<currentRoom/></SaveGameMetaInformation>");
    const std::string state = File("1.save");
    // The order is part of the format: the content's own entries stand before mixerGroupVolumes,
    // the fixed fields follow it, and LastBook comes after them all.
    EXPECT_EQ(ChildNames(state),
              (std::vector<std::string>{"Ball", "Lamp", "Count", "Settings_Tandem", "Pause", "mixerGroupVolumes",
                                        "gameStarted", "LastRoom", "CurrentRoom", "ActiveContext", "cameraState",
                                        "Parasites", "timesLoaded", "timePlayed", "gameStartedWithSkip", "LastBook"}));
    // The order is already settled above, so here each part only has to occur somewhere. The
    // search is for exact text, so indentation or a line break between elements would fail it. Of
    // Ball only the beginning is pinned.
    for (const char* part :
         {"<Count>0</Count>", "<Settings_Tandem>false</Settings_Tandem>", "<Pause><visible>true</visible></Pause>",
          "<mixerGroupVolumes/>", "<gameStarted>050320241307</gameStarted>", "<ActiveContext>KALMO_Scene1</ActiveContext>",
          "<cameraState><positionX>0</positionX><positionY>0</positionY><positionZ>0</positionZ><size>0</size>"
          "<hasRestriction>false</hasRestriction><restrictionCenterX>0</restrictionCenterX><restrictionCenterY>0"
          "</restrictionCenterY><restrictionVertical>0</restrictionVertical><restrictionHorizontal>0"
          "</restrictionHorizontal></cameraState>",
          "<Parasites><Parasite><Key>MobileUIMessageHistory</Key><Value>[]</Value></Parasite><Parasite><Key>NoValue"
          "</Key></Parasite></Parasites>",
          "<timePlayed>0</timePlayed>",
          "<timesLoaded>2</timesLoaded>", "<gameStartedWithSkip>false</gameStartedWithSkip>",
          "<LastBook>KALMO</LastBook>", "<Ball><Skin"})
        EXPECT_NE(state.find(part), std::string::npos) << part;
    // The same slot is written again, so the check would also fail if the second Save left the
    // earlier file in place.
    story.context.reset();
    ASSERT_TRUE(c->Save());
    EXPECT_EQ(File("1.save").find("ActiveContext"), std::string::npos);
}

TEST_F(SaveFixture, RoundTripIntoASecondRun) {
    SaveContent* c = MakeContent("Garden");
    ASSERT_TRUE(RunUntilStarted(c));
    c->Ball->state("open");
    c->Ball->IsEnabled(false);
    c->Lamp->IsSwitchedOn(true);
    // A new content writes Count as 0 and Settings_Tandem as false, as the layout test shows, so 7
    // and true can only come back from the file.
    c->Count.Integer(7);
    c->Settings_Tandem.Boolean(true);
    c->Pause.visible = true;
    c->LastBook = "FOREST";
    c->TimesLoaded = 2;
    c->SetString("k", "v");
    story.context = "Chapter2";
    ASSERT_TRUE(c->Save());

    // This save replaces the first one in the same slot, so the second run reads 1000 as the
    // played time together with the values set before.
    c->timePlayed(1000.0f);
    ASSERT_TRUE(c->Save());
    Restart();
    std::string activated;
    // The callback has to be in place before the frames run, since the load activates the context
    // there. The suffix puts the play flag into the same string, so one comparison covers both.
    story.activated = [&](std::string_view name, bool play) { activated = std::string(name) + (play ? " played" : ""); };
    // The start room differs from the saved one on purpose: ending up in Garden proves that the
    // room came from the file, as a failed load would start in Kitchen.
    SaveContent* second = MakeContent("Kitchen", true);
    Frames(20);
    EXPECT_EQ(second->CurrentRoomName(), "Garden");
    EXPECT_EQ(second->Ball->state(), "open");
    EXPECT_FALSE(second->Ball->IsEnabled());
    EXPECT_TRUE(second->Lamp->IsSwitchedOn());
    EXPECT_EQ(second->Count.Integer(), 7);
    EXPECT_TRUE(second->Settings_Tandem.Boolean());
    EXPECT_TRUE(second->Pause.visible);
    EXPECT_EQ(second->LastBook, "FOREST");
    // A load counts itself on top of the saved number: 2 in the file becomes 3.
    EXPECT_EQ(second->TimesLoaded, 3);
    EXPECT_GE(second->timePlayed(), 1000.0f);  // goes on from the saved time
    EXPECT_EQ(second->GetString("k"), "v");
    EXPECT_TRUE(second->lastLoadSucceeded());
    EXPECT_FALSE(second->isLoading);
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    // The lookup by name must give the Ball of the second content, not one left from the first
    // run.
    EXPECT_EQ(AbstractEntityContent::FromName("Ball"), second->Ball.get());
    EXPECT_EQ(activated, "Chapter2 played");
}

// A save read to check it and then written anew before the load is loaded as the load finds it.
TEST_F(SaveFixture, ASaveChangedAfterItsCheckLoadsAsTheLoadFindsIt) {
    SaveContent* c = MakeContent("Garden");
    ASSERT_TRUE(RunUntilStarted(c));
    c->Count.Integer(7);
    ASSERT_TRUE(c->Save());
    const std::string saved = File("1.save");
    Restart();
    SaveContent* second = MakeContent("Kitchen", true);
    // This check reads and accepts the file while Count is still 7. The load runs later, in
    // Frames, and must not use what was read here once the file has changed.
    ASSERT_TRUE(second->CanLoad(""));
    const size_t at = saved.find("<Count>7</Count>");
    ASSERT_NE(at, std::string::npos);
    // The 16 is the length of "<Count>7</Count>": 7 for the opening tag, 1 for the digit, 8 for
    // the closing tag. Old and new text are equally long, so the size of the file does not give
    // the change away.
    WriteFile("1.save", std::string(saved).replace(at, 16, "<Count>9</Count>"));
    Frames(20);
    EXPECT_TRUE(second->lastLoadSucceeded());
    EXPECT_EQ(second->Count.Integer(), 9);
}

TEST_F(SaveFixture, ASaveInACloseUpLoadsTheParentFirst) {
    SaveContent* c = MakeContent("Garden");
    ASSERT_TRUE(RunUntilStarted(c));
    c->SwitchScene("Shed", false, false);
    Frames(8);
    ASSERT_EQ(c->CurrentRoomName(), "Shed");
    ASSERT_TRUE(c->Save());
    // In a close-up CurrentRoom holds the close-up and LastRoom its parent; the load needs both to
    // enter them one after the other.
    EXPECT_NE(File("1.save").find("<LastRoom>Garden</LastRoom><CurrentRoom>Shed</CurrentRoom>"), std::string::npos);
    Restart();
    SaveContent* second = MakeContent("Kitchen", true);
    Frames(20);
    // The journal may hold more than the load's entries, so only its last two count. With fewer
    // than two, end() - 2 would lie before the beginning, so the whole journal is compared and
    // shown in the failure.
    EXPECT_EQ(journal.size() >= 2 ? std::vector<std::string>(journal.end() - 2, journal.end()) : journal,
              (std::vector<std::string>{"enter Garden", "enter Shed"}));
    EXPECT_EQ(second->CurrentRoomName(), "Shed");
    EXPECT_EQ(second->ParentRoomName(), "Garden");
}

TEST_F(SaveFixture, LoadWithoutLoadRoomStartsInTheStartScene) {
    SaveContent* c = MakeContent("Kitchen");
    ASSERT_TRUE(RunUntilStarted(c));
    ASSERT_TRUE(c->Save());
    Restart();
    SaveContent* second = MakeContent("Garden", true);
    // Without the flag for the room, the load takes the entity data and still succeeds, but the
    // Kitchen in the file is passed over for the start room. The flag must be set before Frames,
    // where the load runs.
    second->loadingBehaviour = LoadingBehaviour::LoadEntityData;
    Frames(20);
    EXPECT_TRUE(second->lastLoadSucceeded());
    EXPECT_EQ(second->CurrentRoomName(), "Garden");
}

// Every kind of unreadable save is reported; the start goes the new-game way and the file is kept.
TEST_F(SaveFixture, FaultySavesAreReportedAndTheGameStartsNew) {
    // The cases fail at different stages: the first three are no complete XML document, the fourth
    // has the wrong root, and the last three have the right root but no usable room or number. In
    // "bad number" the room itself is known, yet the one bad field rejects the whole save.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\"?><ContentGameState><CurrentRoom>Gar"},
        {"not XML", "this is not a save game"},
        {"another record", "<SaveGameMetaInformation><timePlayed>1</timePlayed></SaveGameMetaInformation>"},
        {"no room", "<ContentGameState><CurrentRoom></CurrentRoom></ContentGameState>"},
        {"unknown room", "<ContentGameState><CurrentRoom>Attic</CurrentRoom></ContentGameState>"},
        {"bad number", "<ContentGameState><CurrentRoom>Garden</CurrentRoom><timesLoaded>many</timesLoaded></ContentGameState>"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        Restart();
        WriteFile("1.save", text);
        // The capture starts before the content exists, so errors of the check and of the start
        // both land in it; hence at least one is asked for, not exactly one.
        host::LogCapture log;
        SaveContent* c = MakeContent("Kitchen", true);
        EXPECT_FALSE(c->CanLoad(""));
        EXPECT_TRUE(RunUntilStarted(c));
        EXPECT_EQ(c->CurrentRoomName(), "Kitchen");
        EXPECT_GE(log.Count(host::LogLevel::Error), 1u);
        EXPECT_FALSE(Content::InteractionLock().IsLocked());
        EXPECT_EQ(File("1.save"), text);
    }
}

TEST_F(SaveFixture, UnknownElementsAreIgnoredAndMissingOnesKeepTheirDefaults) {
    WriteFile("1.save", "<ContentGameState><Future>1</Future><CurrentRoom>Garden</CurrentRoom></ContentGameState>");
    SaveContent* c = MakeContent("Kitchen", true);
    Frames(20);
    EXPECT_TRUE(c->lastLoadSucceeded());
    EXPECT_EQ(c->CurrentRoomName(), "Garden");
    // The file has no timesLoaded, so the count starts from its default 0 and this load makes it
    // 1.
    EXPECT_EQ(c->TimesLoaded, 1);
    EXPECT_EQ(c->Count.Integer(), 0);
}

TEST_F(SaveFixture, AFailedWriteKeepsThePreviousSave) {
    SaveContent* c = MakeContent();
    c->Count.Integer(1);
    ASSERT_TRUE(c->Save());
    const std::string before = File("1.save");
    c->Count.Integer(2);
    // Only the state file fails. The meta file is written first and goes through, so Save gets as
    // far as its second write.
    host::Storage::SetWriteFault([](const std::filesystem::path& target) { return target.extension() != ".save"; });
    host::LogCapture log;
    EXPECT_FALSE(c->Save());
    // The flag must be cleared on the failing path too, since CanLoad answers false as long as it
    // is set.
    EXPECT_FALSE(c->isSaving);
    EXPECT_EQ(File("1.save"), before);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "the previous save game is kept"));
}

TEST_F(SaveFixture, NoSaveWhilePreventedAndNoLoadWhileSaving) {
    SaveContent* c = MakeContent();
    c->PreventSavingWithoutQuest = true;
    EXPECT_FALSE(c->Save());
    EXPECT_FALSE(host::Storage::FileExists("1.save"));
    story.questActive = true;
    EXPECT_TRUE(c->Save());
    c->isSaving = true;
    // The Save above has left a file in the slot, so a refusal here is owed to isSaving and not to
    // a missing save.
    EXPECT_FALSE(c->CanLoad("", false));
    c->isSaving = false;
}

TEST_F(SaveFixture, QuittingSavesWhenAsked) {
    SaveContent* c = MakeContent();
    world->Quit();
    EXPECT_FALSE(host::Storage::FileExists("1.save"));
    c->AutoSaveAtApplicationQuit = true;
    // AutoSaveFile takes the place of the slot name, so the file is quit.save and not 1.save.
    c->AutoSaveFile = "quit";
    world->Quit();
    EXPECT_TRUE(host::Storage::FileExists("quit.save"));
}

TEST_F(SaveFixture, LosingTheFocusSavesWhenQuittingDoes) {
    SaveContent* c = MakeContent();
    c->AutoSaveFile = "away";
    world->FocusChanged(false);
    EXPECT_FALSE(host::Storage::FileExists("away.save"));
    c->AutoSaveAtApplicationQuit = true;
    // Gaining the focus must not save even with the option on; only the loss of it does.
    world->FocusChanged(true);
    EXPECT_FALSE(host::Storage::FileExists("away.save"));
    world->FocusChanged(false);
    EXPECT_TRUE(host::Storage::FileExists("away.save"));
}

TEST_F(SaveFixture, MetaInformationOfEverySlotSkipsBrokenFiles) {
    SaveContent* c = MakeContent();
    ASSERT_TRUE(c->Save("A"));
    ASSERT_TRUE(c->Save("B"));
    // A meta record cut off in the middle: slot C must drop out of the result without taking A and
    // B with it.
    WriteFile("C.metasave", "<SaveGameMetaInformation><timePlayed>");
    auto slots = SavingContent::GetSavegameMetaInformation();
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_TRUE(slots.count("A") && slots.count("B"));
    SavingContent::DeleteSaveGame("A");
    // Deleting a slot that has no files must do no harm, neither to the call nor to slot B.
    SavingContent::DeleteSaveGame("Nothing");
    EXPECT_FALSE(host::Storage::FileExists("A.save"));
    EXPECT_FALSE(host::Storage::FileExists("A.metasave"));
    EXPECT_TRUE(host::Storage::FileExists("B.save"));
}

}  // namespace
}  // namespace savetest
