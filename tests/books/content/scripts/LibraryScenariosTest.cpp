// The library's, the intro's and the logo's tables in play: entering the library with the two guide
// kangaroos drawn, coming back from a book, and the covers read.
#include <string>

#include "BookScenes.h"
#include "ScriptFixture.h"
#include "host/HostTypes.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/Room.h"
#include "world/SystemCamera.h"
#include "world/WorldTypes.h"

namespace bookscripttest {
namespace {

// Plays library rows with both kangaroos drawn in a room that also holds their walk-out places.
// The fixture writes the tables, rig and room, makes the "StartMenu" context and starts the game,
// then steps it a little further. The tests set records, saved settings and the last book by hand,
// run a context or key, and read the result back through records, conditions and the static state
// of Content. That static state outlasts a single key, so the loops clear the skip segments before
// each round.
struct Library : ScriptFixture {
    void SetUp() override {
        bookscontenttest::BooksFixture::SetUp();
        host::RegisterHostTypes();
        RegisterSceneTypes();
        RegisterWorldTypes();
        RegisterElements();
        CopyProjectTables();
        WriteCharacterRig(dir.Path());
        WriteRoom(dir.Path(), "LibraryInside", {"KangarooBig", "KangarooSmall"},
                  {"KalmoReads_LibraryInside", "RankelgrundBook_LibraryInside"},
                  {"KangarooBig_WalkOut", "KangarooSmall_WalkOut"});
        MakeContext("StartMenu");
        books = StartGame();
        Steps(4);
    }
    // Reads the scene object's position, not the record's; the name must exist in the room, as the
    // lookup is not checked.
    host::Vec3 At(const char* name) const { return world->FindObject(name)->Position(); }
};

TEST_F(Library, EnteringTheLibraryPlacesTheKangaroosAndTheCameraExceptOnTheFirstArrivalFromTheIntro) {
    struct Case {
        bool cameFromCutscene, introFirstPlay;
        bool placed;
    };
    // Placing is left out only when both flags are true; each flag alone, or neither, still places
    // the kangaroos. The four rows cover every combination.
    const Case cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from the intro " << c.cameFromCutscene << ", first play " << c.introFirstPlay);
        // Both kangaroos are put back to positions of their own in each round, so a match with the
        // walk-out places cannot be left over from the round before.
        world->FindObject("KangarooBig")->SetPosition({-5, 0, 0});
        world->FindObject("KangarooSmall")->SetPosition({-6, 0, 0});
        auto* room = dynamic_cast<Room*>(books->CurrentRoom());
        ASSERT_NE(room, nullptr);
        // Camera following, the player's name and the big kangaroo's record are all set against
        // the expected outcome, so each check below sees a change made by the context and not the
        // state it started with.
        room->Camera()->follow = true;
        books->playerName = "Pirka";
        books->KangarooBig->Disable();
        books->Settings.CameFromCutscene(c.cameFromCutscene);
        books->Settings.IntroFirstPlay(c.introFirstPlay);
        host::LogCapture log;

        FlowContext::FromName("StartMenu")->Activate();
        EXPECT_EQ(books->playerName, "");
        EXPECT_TRUE(books->KangarooBig->IsEnabled());
        EXPECT_TRUE(books->KangarooSmall->IsEnabled());
        // Compared with the flag in both directions: in the first case the kangaroo must not stand
        // at the walk-out place, in the other three it must.
        EXPECT_EQ(At("KangarooBig") == At("KangarooBig_WalkOut"), c.placed);
        EXPECT_EQ(At("KangarooSmall") == At("KangarooSmall_WalkOut"), c.placed);
        EXPECT_EQ(!room->Camera()->follow, c.placed) << "the camera jumped to the bear book and stopped following";
        EXPECT_EQ(log.Contains(host::LogLevel::Info, "Jumping camera"), c.placed);
    }
}

TEST_F(Library, ComingBackFromAnyBookForgetsItSoNoReturnConditionHoldsAfterwards) {
    const char* words[] = {"FENLO", "CIRCUS", "MOSK", "KALMO", "ZORV"};
    const char* asks[] = {"00000061", "00000062", "00000063", "00000064", "00000065"};
    // Five return keys against five books give 25 rounds, so each key has to forget any of the
    // books and not just one of its own.
    for (const char* key : {"0000018A", "0000018B", "0000018C", "0000018D", "0000018E"}) {
        for (int book = 0; book < 5; ++book) {
            SCOPED_TRACE(std::string(key) + " after " + words[book]);
            // The segment state is static and would otherwise carry over into this round's CanSkip
            // checks.
            Content::ClearSkipSegment();
            books->LastBook = words[book];
            // Exactly one condition may hold for each book: after "MOSK", the third answers true
            // and the other four false.
            for (int ask = 0; ask < 5; ++ask) EXPECT_EQ(books->Test(asks[ask]), ask == book);
            books->Execute(key);
            for (const char* ask : asks) EXPECT_FALSE(books->Test(ask)) << ask;
            EXPECT_TRUE(books->InRandomLineMode());
            EXPECT_TRUE(Content::CanSkip());
            EXPECT_TRUE(Content::InteractionLock().IsLocked());
            // The return key leaves a skippable passage open, and this second key is the one that
            // closes it.
            books->Execute("000001A1");
            EXPECT_FALSE(Content::CanSkip());
        }
    }
}

TEST_F(Library, AllCoversReadNeedsEveryOneOfTheFive) {
    const std::shared_ptr<EntityContent> covers[] = {books->RankelgrundBook_LibraryInside, books->TralloppaBook_LibraryInside,
                                                     books->WundelhofBook_LibraryInside, books->KalmoReads_LibraryInside,
                                                     books->TannwisperBook_LibraryInside};
    // The round with -1 leaves no cover unread and is the only one expected to pass; the other
    // five each spoil a single cover, so none can be missing from the condition.
    for (int unread = -1; unread < 5; ++unread) {
        for (int i = 0; i < 5; ++i) covers[i]->state(i == unread ? "default" : "read");
        EXPECT_EQ(books->Test("00000068"), unread < 0) << "unread cover " << unread;
    }
    // The garden's last script marks its cover.
    for (const auto& cover : covers) cover->state("read");
    books->RankelgrundBook_LibraryInside->state("default");
    // Instructions and conditions are numbered separately: Execute with this key marks the cover,
    // while Test with the same key asks whether all five are read.
    books->Execute("00000068");
    EXPECT_TRUE(books->Test("00000068"));
}

TEST_F(Library, OnlyTheIntrosWalkInIsAPassageThatTurnsTheScreenBlackWhenSkipped) {
    for (const char* key : {"000001A9", "0000018F", "000001A6", "00000220"}) {
        Content::ClearSkipSegment();
        books->Execute(key);
        // The blackout is asked for only after a skip, because opening the passage alone does not
        // show whether it fades.
        Content::Skip();
        EXPECT_EQ(Content::BlackedOutBySkip(), std::string(key) == "000001A9") << key;
    }
    // Removes the last round's segment from the static state, which would otherwise outlive this
    // test.
    Content::ClearSkipSegment();
}

TEST_F(Library, TheResetKeysForgetWhereEachBookWasLeftAndTheIntroFlags) {
    books->LastFENLOScene = "FENLO_Scene4";
    books->LastTRUVScene = "TRUV_Scene2";
    books->LastSCHOOLScene = "MOSK_Scene3";
    books->LastKALMOScene = "KALMO_Hat";
    books->LastFORESTScene = "FOREST_Berries";
    books->Settings.IntroFirstPlay(true);
    books->Settings.CameFromCutscene(true);
    books->Settings.CameFromBook(true);
    books->Settings.AppInterrupted(true);
    for (const char* key : {"00000196", "00000197", "00000199", "0000019B", "0000019F", "000001A0", "0000019C",
                            "0000019D", "000001A2"})
        books->Execute(key);
    // The five texts are joined, so the result is empty only if each bookmark was forgotten, and a
    // failure prints the ones that remain.
    EXPECT_EQ(books->LastFENLOScene + books->LastTRUVScene + books->LastSCHOOLScene + books->LastKALMOScene +
                  books->LastFORESTScene,
              "");
    EXPECT_TRUE(books->Settings.PlayTutorialAgain());
    EXPECT_FALSE(books->Test("00000060"));
    EXPECT_FALSE(books->Test("00000066"));
    EXPECT_FALSE(books->Test("00000067"));
    EXPECT_FALSE(books->Test("00000072"));
}

}  // namespace
}  // namespace bookscripttest
