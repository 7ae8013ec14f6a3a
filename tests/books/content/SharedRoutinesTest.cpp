/*
 * Runs the routines that several books share, against records alone or against a small circus room
 * with entities, benches and kangaroos. RoutineBooks opens the routines to the tests, and Start
 * brings a facade of that type up to its first frames in a chosen room. The tests then set records
 * and settings, call one routine directly and read the result from the records, the settings or
 * the scene objects. In the library, whose scene has no objects, only records can be checked; the
 * tests that look at positions or visibility start in Circus2.
 */
#include <fstream>

#include "BooksFixture.h"
#include "host/HostTypes.h"
#include "host/Log.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/WorldTypes.h"

namespace bookscontenttest {
namespace {

// The shared routines, open to the tests.
class RoutineBooks : public TestBooks {
public:
    using BooksContent::AWordsAllInBubble;
    using BooksContent::CatBearBench;
    using BooksContent::CheckGroceries;
    using BooksContent::DisableKalmoLettersStuff;
    using BooksContent::DisableKangaroos;
    using BooksContent::MorvaTobbeDesk;
    using BooksContent::TutorialKangarooSetup;
};

// The circus tent as a room of its own: Cat and Bear (drawn with the sample's kid skeleton) with a
// "sitting" state, their benches, and the guide kangaroos.
constexpr const char* kCircusRoom = R"({"objects": [{"name": "Circus2", "components": [{"type": "Room"}],
  "children": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SystemCamera"}]},
    {"name": "Cat", "position": [-2, -1, 0], "components": [{"type": "Entity", "ApplySavedPosition": false}],
     "children": [{"name": "idle", "components": [{"type": "EntityState"}]},
                  {"name": "sitting", "components": [{"type": "EntityState"}]},
                  {"name": "Body", "components": [{"type": "Skeleton", "skeletonData": "Skeletons/Kid"},
                                                  {"type": "Animator", "controller": "Animators/Kid"}]}]},
    {"name": "Bear", "position": [-3, -1, 0], "components": [{"type": "Entity", "ApplySavedPosition": false}],
     "children": [{"name": "idle", "components": [{"type": "EntityState"}]},
                  {"name": "sitting", "components": [{"type": "EntityState"}]},
                  {"name": "Body", "components": [{"type": "Skeleton", "skeletonData": "Skeletons/Kid"},
                                                  {"type": "Animator", "controller": "Animators/Kid"}]}]},
    {"name": "Cat_Bench", "position": [3, -2, 0]},
    {"name": "Bear_Bench", "position": [4, -2, 0]},
    {"name": "KangarooSmall", "position": [-4, 2, 0], "components": [{"type": "Entity"}]},
    {"name": "KangarooBig", "position": [4, 2, 0], "components": [{"type": "Entity"}]}]}]})";

// Extends the books' fixture with a second room and what it needs to load. The base SetUp has to
// run first: it resets the statics and makes the folders that the scene file and the resources go
// into.
struct SharedRoutines : BooksFixture {
    void SetUp() override {
        BooksFixture::SetUp();
        host::RegisterHostTypes();  // the room's types
        RegisterSceneTypes();
        RegisterWorldTypes();
        std::ofstream(dir.Path() / "Scenes" / "Circus2.json") << kCircusRoom;
        // The data root is the temporary folder, so the skeleton and its animator named by the
        // room's JSON must be copied there. The parent folders are made first, because copy_file
        // does not create them.
        for (const char* file : {"Skeletons/Kid.json", "Animators/Kid.json"}) {
            const auto to = dir.Path() / "Resources" / file;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(testsupport::DataDir() / "Resources" / file, to);
        }
    }
    // A new game of the books' content up to its first frames, in the room given.
    RoutineBooks* Start(const std::string& room = "LibraryInside") {
        // The same steps as MakeContent, repeated because the component has to be a RoutineBooks.
        // The object stays inactive until the fields are set, so that creation sees the chosen
        // room.
        auto* object = world->CreateObject("MasterScene");
        object->SetActive(false);
        auto* books = object->AddComponent<RoutineBooks>();
        books->StartScene = room;
        books->StartValues = {};
        object->SetActive(true);
        // Gives up after 40 steps, ten seconds of game time, so a game that never starts fails the
        // test instead of hanging it.
        for (int i = 0; i < 40 && !books->GameStarted; ++i) world->Step(0.25f);
        EXPECT_TRUE(books->GameStarted);
        return books;
    }
    // Looks the entity up by its registered name; the result may be null, so a test should assert
    // on it before going further.
    static Entity* SceneObject(std::string_view name) { return Entity::ByName().Get(name).Get(); }
    // Dereferences the lookup without a check, so it is meant only for names that the room is
    // known to contain.
    static bool Shown(std::string_view name) { return SceneObject(name)->GetObject()->ActiveSelf(); }
    host::Vec3 Position(std::string_view name) const { return world->FindObject(name)->Position(); }
};

TEST_F(SharedRoutines, TheTutorialKangaroosFollowThePlayAgainSettingAndTheNumberOfReaders) {
    // tandemBefore is the setting before the routine runs, tandem the one expected after it. When
    // the tutorial is not to be played again, the two are equal.
    struct Case {
        bool playTutorialAgain, multiplayer, tandemBefore;
        bool tandem, small, big;
    };
    const Case cases[] = {
        {true, false, true, false, true, false},   // one reader: the small guide alone, not read together
        {true, true, false, true, true, true},     // two readers: both guides, read together
        {false, true, false, false, false, false},  // the tutorial is done: no guides, Tandem left alone
        {false, false, true, true, false, false},
    };
    RoutineBooks* books = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "again " << c.playTutorialAgain << ", two readers " << c.multiplayer);
        books->Settings.PlayTutorialAgain(c.playTutorialAgain);
        books->Settings.Multiplayer(c.multiplayer);
        books->Settings.Tandem(c.tandemBefore);
        // Both guides start as the opposite of what is expected, so a routine that did nothing
        // would fail. In the first case the small one starts disabled and must be enabled, while
        // the big one goes the other way.
        books->KangarooSmall->IsEnabled(!c.small);
        books->KangarooBig->IsEnabled(!c.big);

        books->TutorialKangarooSetup();
        EXPECT_EQ(books->Settings.Tandem(), c.tandem);
        EXPECT_EQ(books->KangarooSmall->IsEnabled(), c.small);
        EXPECT_EQ(books->KangarooBig->IsEnabled(), c.big);
    }
}

TEST_F(SharedRoutines, TheBasketIsRightOnlyWithEveryGroceryInItsPlaceAndTheRightCounters) {
    // The four numbers are rotation counters, and the two flags each spoil one snapped place.
    // right is the answer expected from CheckGroceries.
    struct Case {
        const char* what;
        int apple, banana, carrot, tomatoes;
        bool appleOnBananaPlace, carrotUnsnapped;
        bool right;
    };
    // The first two rows show that the tomatoes are right at 3 and at 7, and the third that 5
    // between them is wrong. The remaining rows spoil just one input each, so one wrong grocery is
    // enough to refuse the basket.
    const Case cases[] = {
        {"all in place, counters 2 7 5 3", 2, 7, 5, 3, false, false, true},
        {"the tomatoes' other right counter", 2, 7, 5, 7, false, false, true},
        {"tomato counter 5", 2, 7, 5, 5, false, false, false},
        {"banana counter 6", 2, 6, 5, 3, false, false, false},
        {"apple on the banana's place", 2, 7, 5, 3, true, false, false},
        {"carrot snapped to nothing", 2, 7, 5, 3, false, true, false},
    };
    RoutineBooks* books = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One facade serves all cases, so the places and counters are set anew in each, or a wrong
        // value would carry over. In the fifth case apple and banana both sit on the banana's
        // place, which must not pass for the apple.
        books->Apple_Garden_Groceries->SetSnappedTo(c.appleOnBananaPlace ? "BananaPosition_Garden_Groceries"
                                                                         : "ApplePosition_Garden_Groceries");
        books->Banana_Garden_Groceries->SetSnappedTo("BananaPosition_Garden_Groceries");
        books->Carrot_Garden_Groceries->SetSnappedTo(c.carrotUnsnapped ? "" : "CarrotPosition_Garden_Groceries");
        books->Tomatoes_Garden_Groceries->SetSnappedTo("TomatoesPosition_Garden_Groceries");
        books->ShoppingBasketGroceries.AppleRotation(c.apple);
        books->ShoppingBasketGroceries.BananaRotation(c.banana);
        books->ShoppingBasketGroceries.CarrotRotation(c.carrot);
        books->ShoppingBasketGroceries.TomatoesRotation(c.tomatoes);

        EXPECT_EQ(books->CheckGroceries(), c.right);
    }
}

TEST_F(SharedRoutines, CatAndBearSitOnTheirBenchesSmiling) {
    RoutineBooks* books = Start("Circus2");
    // Stops here if the room did not load its entities, since the loop below dereferences them.
    ASSERT_NE(SceneObject("Cat"), nullptr);

    books->CatBearBench();
    for (const char* name : {"Cat", "Bear"}) {
        SCOPED_TRACE(name);
        const AbstractEntityContent* record = AbstractEntityContent::FromName(name);
        // The state is checked twice, on the record and on the entity in the room, because the
        // routine must change the stored state and also what is shown.
        EXPECT_EQ(record->state(), "sitting");
        EXPECT_EQ(SceneObject(name)->currentState(), "sitting");
        // Cat is placed at (-2, -1, 0) and its bench at (3, -2, 0), so the positions agree only if
        // the routine moved Cat there. Bear goes from (-3, -1, 0) to (4, -2, 0) in the same way.
        EXPECT_EQ(Position(name), Position(std::string(name) + "_Bench"));
    }
    EXPECT_TRUE(books->Cat->IsClothSet("Head", "Smiling"));
    EXPECT_TRUE(books->Bear->IsClothSet("Head", "Smiling"));
}

TEST_F(SharedRoutines, DisabledKangaroosLeaveTheRoom) {
    RoutineBooks* books = Start("Circus2");
    // Enabled and seen in the room first; otherwise the checks after the routine could pass with
    // kangaroos that were hidden from the start.
    books->KangarooBig->Enable();
    books->KangarooSmall->Enable();
    ASSERT_TRUE(Shown("KangarooBig") && Shown("KangarooSmall"));

    books->DisableKangaroos();
    EXPECT_FALSE(books->KangarooBig->IsEnabled());
    EXPECT_FALSE(books->KangarooSmall->IsEnabled());
    EXPECT_FALSE(Shown("KangarooBig"));
    EXPECT_FALSE(Shown("KangarooSmall"));
}

TEST_F(SharedRoutines, AMissingBenchOrRecordIsOneWarningAndTheRestOfTheRoutineRuns) {
    RoutineBooks* books = Start("Circus2");
    world->FindObject("Bear_Bench")->Destroy();
    world->Step(0.25f);
    // Read after the step that removes the bench, so it is the place Bear must still have when the
    // move finds no target.
    const host::Vec3 bearWas = Position("Bear");
    // The copy keeps Cat's record alive once the field is cleared, so its state can still be
    // compared at the end.
    auto cat = books->Cat;
    const std::string catWas = cat->state();
    books->Cat = nullptr;  // as a faulty load could leave the field

    // Capture begins after the setup, so that the two warnings counted can only come from the
    // routine itself.
    host::LogCapture log;
    books->CatBearBench();
    // One warning for the missing record, however many steps that leaves out, and one for the
    // missing bench. Bear loses only the move: its state and its smile are still set, as the
    // checks below show.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("CatBearBench: the record Cat is missing; its steps are left out"));
    EXPECT_TRUE(log.Contains("Could not determine Taget of Move To 'Bear_Bench'."));
    EXPECT_EQ(Position("Bear"), bearWas);
    EXPECT_EQ(books->Bear->state(), "sitting");
    EXPECT_TRUE(books->Bear->IsClothSet("Head", "Smiling"));
    EXPECT_EQ(cat->state(), catWas);  // the record the field lost is left alone
}

TEST_F(SharedRoutines, MorvaAndTobbeSitAtTheirDeskFacingTheTeacher) {
    RoutineBooks* books = Start();
    // All three are switched off first, so that finding them enabled afterwards is the routine's
    // doing. The library has no entities for them, so the routine has to work on the records
    // alone.
    books->Morva->Disable();
    books->Tobbe->Disable();
    books->Bag_School2->Disable();

    books->MorvaTobbeDesk();
    EXPECT_TRUE(books->Morva->IsEnabled());
    EXPECT_TRUE(books->Tobbe->IsEnabled());
    EXPECT_EQ(books->Morva->snappedTo(), "MorvasChair_School2");
    // The two pupils get different states, staticSit for Morva and static for Tobbe, so the
    // routine cannot treat them alike.
    EXPECT_EQ(books->Morva->state(), "staticSit");
    EXPECT_EQ(books->Tobbe->state(), "static");
    EXPECT_TRUE(books->Morva->IsClothSet("Mouth", "Smiling"));
    EXPECT_TRUE(books->Bag_School2->IsEnabled());
}

TEST_F(SharedRoutines, TheBearBooksLettersAndThoughtBubbleRoutines) {
    RoutineBooks* books = Start();
    // Switched on beforehand so that the routine has something to switch off; a category's Enable
    // reaches its members.
    books->Frogs_Castle2->Enable();
    books->AllLetters_Castle2->Enable();
    books->Puddle_Castle2->Enable();

    books->DisableKalmoLettersStuff();
    EXPECT_FALSE(books->AllLetters_Castle2->AnyEnabled());
    EXPECT_FALSE(books->Frogs_Castle2->AnyEnabled());
    // The braced list copies the shared pointers, and it compiles only while all four fields have
    // the same type.
    for (const auto& record : {books->Hat_Castle2, books->MagicCloud_Castle2, books->Rabbit_Castle2,
                               books->Puddle_Castle2})
        EXPECT_FALSE(record->IsEnabled()) << record->name();

    books->AWordsAllInBubble();
    // Asks the whole category, so a single object left in another state fails the check.
    EXPECT_TRUE(books->AObjectsAll_Castle1->AreAllInState("bubble"));
}

}  // namespace
}  // namespace bookscontenttest
