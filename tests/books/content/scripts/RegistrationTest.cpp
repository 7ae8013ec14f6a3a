// The books' content registers the scripts of every book file that exists under their keys, in
// increasing key order across the files, and attaches the scene set-ups to their contexts once, in the
// order file's order; a content that is destroyed leaves no set-up behind on the flow, which outlives it.
#include <fstream>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "books/content/scripts/ScriptTables.h"
#include "host/Scene.h"
#include "host/SceneLoader.h"
#include "host/TypeRegistry.h"
#include "story/ScriptTasks.h"
#include "story/flow/FlowDecisions.h"

namespace bookscripttest {
namespace {

// The rows stand out of key order on purpose: 0000000A comes first and ten keys share one row in
// mixed order, together filling the block of eleven. The set-ups are also listed Scene2 before
// Scene1, the reverse of kOrder, and the conditions 00000001 before 00000000.
constexpr const char* kGarden = R"(book: instructions "00000000" to "0000000A"; conditions "00000000" to "00000001";
    bookmark LastFENLOScene
[set-ups]
FENLO_Scene2: bookmark; Pirka "scene2"
FENLO_Scene1: bookmark; Pirka "scene1"
[instructions]
"0000000A": Pirka "eleventh"
"00000003", "00000000", "00000001", "00000002", "00000004", "00000005", "00000006", "00000007", "00000008",
    "00000009": Garden_ItemsFound + 1
[conditions]
"00000001": Settings_Tandem
"00000000": not Settings_Tandem
)";

// One key in each block, both above the garden's, so the merged tables have a gap: 00000189
// follows 0000000A, and 00000060 follows 00000001.
constexpr const char* kLibrary = R"(book: instructions "00000189" to "00000189"; conditions "00000060" to "00000060"
[set-ups]
StartMenu: LastBook := none
[instructions]
"00000189": LastBook := "read"
[conditions]
"00000060": Settings_CameFromBook
)";

// StartMenu, a library set-up, comes before the garden's two. FENLO_Game_ShoppingBasket has no
// set-up in either book here, and such an entry must pass without a complaint.
constexpr const char* kOrder = "FENLO_Game_ShoppingBasket\nStartMenu\nFENLO_Scene1\nFENLO_Scene2\n";

struct Registration : ScriptFixture {
    void SetUp() override {
        // Calls the base fixture and not ScriptFixture::SetUp, which would make a content at once.
        // The files have to be written first, so books stays null until a test makes its content.
        bookscontenttest::BooksFixture::SetUp();
        RegisterElements();
        Write("Garden", kGarden);
        Write("Library", kLibrary);
        Write("SetUpOrder", kOrder);
    }
    void Write(const std::string& file, const std::string& text) {
        const auto folder = dir.Path() / "Resources" / "Content" / "Scripts";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / (file + ".txt")) << text;
        // Without this a text already read could be served from the cache in place of the one just
        // written.
        host::Resources::ClearCache();
    }
    // Records are registered before the categories are made, as in ScriptFixture, but the
    // connections step is left out. The pointer is returned and not stored in books, so that a
    // test can make a content it is about to destroy.
    TestBooks* Make() {
        TestBooks* made = MakeContent();
        made->_RegisterEntities();
        made->_InitilizeCategoryLists();
        return made;
    }
    // The keys are joined in the table's own iteration order without sorting, so comparing the
    // text checks order as well as membership. Each key is followed by a space, hence the space
    // that ends the expected strings.
    template <class Table>
    static std::string Keys(const Table& table) {
        std::string keys;
        for (const auto& [key, script] : table) keys += key + " ";
        return keys;
    }
};

TEST_F(Registration, KeysRegisterInIncreasingOrderAcrossTheBooksFiles) {
    host::LogCapture log;
    books = Make();
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    EXPECT_EQ(Keys(books->ActionScripts()),
              "00000000 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 00000009 0000000A "
              "00000189 ");
    EXPECT_EQ(Keys(books->ConditionScripts()), "00000000 00000001 00000060 ");
}

// Made with its scene, the content registers its scripts while the scene is built: each once, and a fault of
// the files is still one line, logged when the content is created.
TEST_F(Registration, AContentMadeWithItsSceneRegistersEachScriptOnceAndLogsEachFaultOnce) {
    // The row lands at the end of the file, under [conditions], whose block is 00000060 alone. Its
    // key 00000190 lies outside that block, which makes exactly one fault, while the library's
    // other rows still register.
    Write("Library", std::string(kLibrary) + "\"00000190\": LastBook := \"read\"\n");
    host::TypeRegistry<host::Component>::Register<TestBooks>("TestBooks");
    host::LogCapture log;
    // The object is loaded inactive, which separates the two moments: the scripts are there once
    // the scene is built, but the fault is logged only when SetActive(true) lets the content be
    // created.
    host::Scene* scene = host::SceneLoader::LoadText(*world, "Game", R"({ "objects": [ { "name": "MasterScene",
        "active": false, "components": [ { "type": "TestBooks" } ] } ] })", "Scenes/Game.json");
    ASSERT_TRUE(scene && scene->RootObjects().size() == 1u);
    host::Object* master = scene->RootObjects()[0];
    // This content is a component of the scene's object and was not made by Make(), so nothing
    // here calls the registration steps by hand.
    books = master->GetComponent<TestBooks>();
    ASSERT_NE(books->Scripts(), nullptr);  // registered before any step of the content ran
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    master->SetActive(true);
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "00000190"));
    EXPECT_EQ(Keys(books->ActionScripts()),
              "00000000 00000001 00000002 00000003 00000004 00000005 00000006 00000007 00000008 00000009 0000000A "
              "00000189 ");
    EXPECT_EQ(Keys(books->ConditionScripts()), "00000000 00000001 00000060 ");
}

TEST_F(Registration, KeysAreExactStringsAndAnUnknownKeyDoesNothingAndLogsNothing) {
    books = Make();
    Scripting::ScriptedInstruction task;
    host::LogCapture log;
    // Only the first key is registered. The others differ by case, by dropped leading zeros, by
    // one missing digit, or are well formed but have no row, so a lookup that normalised keys
    // would fail here.
    for (const char* key : {"0000000A", "0000000a", "A", "000000A", "00000099"}) {
        // Reset on each round, so that a key that does nothing shows as "before" and not as the
        // "eleventh" left by the first key.
        books->Pirka->state("before");
        task.ScriptId = key;
        task.DoAction();
        EXPECT_EQ(books->Pirka->state(), std::string(key) == "0000000A" ? "eleventh" : "before") << key;
    }
    auto* decision = world->CreateObject("Decision")->AddComponent<GeneratedBinaryFlowDecision>();
    // With Tandem on, 00000001 answers true and 00000000, though registered, answers false. The
    // unknown keys must answer false as well.
    books->Settings.Tandem(true);
    for (const char* key : {"00000001", "00000000", "0000000a", "1", "00000072"}) {
        decision->ConditionID = key;
        EXPECT_EQ(decision->Decide(), std::string(key) == "00000001") << key;
    }
    EXPECT_EQ(Complaints(log), 0u);
}

TEST_F(Registration, AnInstructionAndAConditionUnderOneKeyAreUnrelated) {
    books = Make();
    books->Settings.Tandem(false);
    // Key 00000000 is "not Settings_Tandem" as a condition and "Garden_ItemsFound + 1" as an
    // instruction. The count of 1 after Execute shows that asking the condition did not run the
    // instruction too.
    EXPECT_TRUE(books->Test("00000000"));
    books->Execute("00000000");
    EXPECT_EQ(books->Garden.ItemsFound(), 1);
    EXPECT_TRUE(books->Test("00000000"));
}

TEST_F(Registration, TheKeysOfABookWithoutItsFileAreNotRegistered) {
    std::filesystem::remove(dir.Path() / "Resources" / "Content" / "Scripts" / "Library.txt");
    // The removed file could otherwise still be read from the cache. The order file keeps naming
    // StartMenu, whose set-up went with the library, and that must not be logged either.
    host::Resources::ClearCache();
    host::LogCapture log;
    books = Make();
    EXPECT_EQ(books->ActionScripts().Find("00000189"), nullptr);
    EXPECT_EQ(books->ConditionScripts().Find("00000060"), nullptr);
    EXPECT_NE(books->ActionScripts().Find("0000000A"), nullptr);
    EXPECT_EQ(Complaints(log), 0u);
}

TEST_F(Registration, SetUpsAttachOnceInTheOrderFilesOrderAndAMissingContextIsLeftOutWithAWarning) {
    books = Make();
    FlowContext* scene2 = MakeContext("FENLO_Scene2");
    FlowContext* startMenu = MakeContext("StartMenu");
    host::LogCapture log;
    // The contexts must exist by the first call, since that is when the set-ups look for them. The
    // second call must add neither a handler nor a second warning, so one complaint and counts of
    // 1 are expected.
    books->AssureHasSkipInstructions();
    books->AssureHasSkipInstructions();
    EXPECT_EQ(Complaints(log), 1u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning,
                             "The scene set-up of FENLO_Scene1 is left out: the flow has no such context."));
    EXPECT_EQ(scene2->WhenActivated.Count(), 1u);
    EXPECT_EQ(startMenu->WhenActivated.Count(), 1u);

    // A context that appears later gets no set-up: the set-ups are attached once per content.
    FlowContext* scene1 = MakeContext("FENLO_Scene1");
    books->AssureHasSkipInstructions();
    EXPECT_EQ(scene1->WhenActivated.Count(), 0u);
}

TEST_F(Registration, ASetUpRunsOnEveryActivationBeforeTheContextChangedEvent) {
    books = Make();
    FlowContext* scene2 = MakeContext("FENLO_Scene2");
    books->AssureHasSkipInstructions();
    std::vector<std::string> seen;
    // The event is reached through the class and outlives this test, while the handler holds seen
    // by reference. The key lets the handler be removed before seen goes out of scope.
    const host::EventKey key = host::NewEventKey();
    FlowContext::ContextChanged().Add(key, [&](const ContextChangedEventData&) {
        seen.push_back(books->LastFENLOScene + " " + books->Pirka->state());
    });
    scene2->Activate();
    // Overwrites what the first activation left, so the second "scene2" can come only from the
    // set-up running again. Both entries are recorded inside the event, which shows that the
    // set-up had finished by then.
    books->Pirka->state("played on");
    scene2->Activate();
    FlowContext::ContextChanged().Remove(key);
    EXPECT_EQ(seen, (std::vector<std::string>{"FENLO_Scene2 scene2", "FENLO_Scene2 scene2"}));
}

TEST_F(Registration, QuittingTwiceLeavesNoSetUpOfAnOldContentOnTheFlowAndTheGamePlaysOn) {
    // The flow outlives the content, as it does when the game quits to the library.
    FlowContext* scene2 = MakeContext("FENLO_Scene2");
    world->KeepAcrossSceneLoads(scene2->GetObject());
    for (int round = 0; round < 2; ++round) {
        // Kept in a local and not in books, because the content is gone after Unload and books
        // would be left pointing at it.
        TestBooks* old = Make();
        old->AssureHasSkipInstructions();
        EXPECT_EQ(scene2->WhenActivated.Count(), 1u);
        Content::Unload();
        Steps(2);
        // The handler count means something only once the content is really gone, so the round
        // stops here if an instance remains.
        ASSERT_EQ(Content::Instance(), nullptr);
        EXPECT_EQ(scene2->WhenActivated.Count(), 0u) << "round " << round;
    }
    books = Make();
    books->AssureHasSkipInstructions();
    scene2->Activate();
    EXPECT_EQ(books->LastFENLOScene, "FENLO_Scene2");
    EXPECT_EQ(books->Pirka->state(), "scene2");
    // This is the third content on the same context; a count of 1 and not 3 shows that the earlier
    // two took their handlers with them.
    EXPECT_EQ(scene2->WhenActivated.Count(), 1u);
}

}  // namespace
}  // namespace bookscripttest
