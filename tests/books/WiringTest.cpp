// The start function wires every folder into the running game: each neighbour side is installed, the line
// table follows the language, the mixer volumes travel with the save game, and a running dialogue that
// asks for it keeps the game from saving. Nothing here installs anything of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "books/Start.h"
#include "books/sample/SampleContent.h"
#include "core/CoreStatics.h"
#include "dialogue/DisplayedLine.h"
#include "dialogue/IDialogueUI.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "support/TempDir.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/UserInterface.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

// A presenter that is running a line which must not be interrupted by a save.
class BusyPresenter : public host::Component, public IDialogueUI {
public:
    // The callbacks are dropped, so a line or option handed to this presenter would not report
    // back. The tests use it only for the answers of running() and preventSavingWhenRunning().
    void AddOption(const LinePtr&, const DialogueDisplaySettings&, LineCallback) override {}
    void ChooseOption() override {}
    void PlayLineInstant(const LinePtr&, const DialogueDisplaySettings&, LineCallback) override {}
    void SkipLine() override {}
    void Abort() override {}
    Dialogue* defaultDialogue() const override { return nullptr; }
    void defaultDialogue(Dialogue*) override {}
    // Both this and preventSavingWhenRunning() answer true, the combination that is expected to
    // hold back a save.
    bool running() const override { return true; }
    bool preventSavingWhenRunning() const override { return true; }
    std::string importPrefix() const override { return {}; }
    DialogueLineMediaType mediaType() const override { return DialogueLineMediaType::Text; }
    void mediaType(DialogueLineMediaType) override {}
};

struct Wiring : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<host::World> world;
    // Built on *world, so it is created after the world and must be reset before it.
    std::unique_ptr<host::AudioSystem> audio;
    // Null until StartGame has found it in the loaded scene. AddBelowFacade dereferences it, so a
    // test calls StartGame first.
    SampleContent* content = nullptr;

    void SetUp() override {
        CoreStatics::ResetAll();
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Resources::ClearCache();
        // The root is set before the preferences are reloaded, so that the reload happens with the
        // test's own folder in place.
        host::Storage::SetRoot(dir.Path() / "persistent");
        host::Preferences::Reload();
        StartOrbelSystem();
        world = std::make_unique<host::World>();
        audio = std::make_unique<host::AudioSystem>(*world);
    }
    void TearDown() override {
        audio.reset();
        world.reset();
        CoreStatics::ResetAll();
        // The language test leaves a table with a single English line, which a later test in the
        // same process must not find.
        DisplayedLine::ById().clear();
        // The language test points the data root into dir, which goes away with the fixture, so
        // the shipped data is put back here.
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Resources::ClearCache();
        host::Storage::SetRoot(host::Storage::DefaultRoot());
        host::Preferences::Reload();
    }
    // Steps at most 300 frames, five seconds of game time. A failed assertion returns from this
    // function only, not from the calling test.
    void StartGame() {
        ASSERT_TRUE(world->Scenes_().LoadScene("MasterScene"));
        content = world->FindFirst<SampleContent>();
        ASSERT_NE(content, nullptr);
        for (int i = 0; i < 300 && !content->GameStarted; ++i) world->Step(1.0f / 60);
        ASSERT_TRUE(content->GameStarted);
    }
    // The parent is set before the component is added, so the component is below the content
    // object from its creation.
    template <class T>
    T* AddBelowFacade(const char* name) {
        host::Object* child = world->CreateObject(name);
        child->SetParent(content->GetObject());
        return child->AddComponent<T>();
    }
};

TEST_F(Wiring, TheStartInstallsEveryNeighbourSide) {
    EXPECT_NE(Neighbour<ISceneSide>::Installed(), nullptr);
    EXPECT_NE(Neighbour<IStorySide>::Installed(), nullptr);
    EXPECT_NE(Neighbour<IWorldSide>::Installed(), nullptr);
    EXPECT_NE(Neighbour<IDialogueSide>::Installed(), nullptr);
    EXPECT_NE(Neighbour<IInterfaceSide>::Installed(), nullptr);
    CoreStatics::ResetAll();  // a reset of the game's statics keeps the wiring
    EXPECT_NE(Neighbour<IInterfaceSide>::Installed(), nullptr);
}

TEST_F(Wiring, TheLineTableIsLoadedAtTheStartAndReplacedOnALanguageChange) {
    StartGame();
    EXPECT_EQ(DisplayedLine::ById().count("0000002A"), 1u);
    // The lookup with at() throws if the line is missing, which also fails the test.
    EXPECT_EQ(DisplayedLine::ById().at("0000002A")->text(), "Hallo, du!");

    // An English table beside a copy of the German one.
    std::filesystem::create_directories(dir.Path() / "data" / "Resources" / "Dialogues");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the language change reads it.
    std::ofstream(dir.Path() / "data" / "Resources" / "Dialogues" / "EN.csv") << "Id;Speaker;Text;UI;Image\n00000001;Pirka;Hello!;;\n";
    host::Resources::SetDataRoot(dir.Path() / "data");
    // No frame is stepped before the checks, so the table has to be replaced within this call. The
    // new data root must already be set.
    Content::currentLanguage("EN");
    // A size of one shows that the German lines were replaced, not merged with the English one.
    EXPECT_EQ(DisplayedLine::ById().size(), 1u);
    ASSERT_EQ(DisplayedLine::ById().count("00000001"), 1u);
    EXPECT_EQ(DisplayedLine::ById().at("00000001")->text(), "Hello!");
}

TEST_F(Wiring, MixerVolumesAreSavedAndLoadedWithTheGame) {
    StartGame();
    auto* volume = AddBelowFacade<HandleMixerGroupVolume>("MusicVolume");
    volume->mixerGroupName = "Master";
    // Called once the group name is set, as the saved entry checked below carries that name as its
    // key.
    volume->Register();
    volume->currentValue(-10);
    ASSERT_TRUE(content->Save());
    // A missing file yields an empty text, in which the entry is not found, so the check fails
    // without an exception.
    EXPECT_NE(host::Storage::ReadText("1.save").value_or("").find("<Key>Master</Key><Value>-10</Value>"),
              std::string::npos);

    // Moves the value away from the saved one, so the -10 expected at the end can only come from
    // the load.
    volume->currentValue(0);
    // Load runs as a routine that advances with the world's steps. The loop below ends when
    // isLoading falls, or after 300 frames, and lastLoadSucceeded() then tells whether it worked.
    content->StartRoutine(content->Load("", false));
    for (int i = 0; i < 300 && content->isLoading; ++i) world->Step(1.0f / 60);
    EXPECT_TRUE(content->lastLoadSucceeded());
    EXPECT_FLOAT_EQ(volume->currentValue(), -10);
}

TEST_F(Wiring, ARunningDialogueThatAsksForItPreventsSaving) {
    StartGame();
    // Checked before the presenter exists, so the later true is due to the presenter and not to
    // the started game.
    EXPECT_FALSE(content->preventSaving());
    // Presenters live in the interface scene, below its registry.
    ASSERT_NE(UserInterface::Instance(), nullptr);
    host::Object* box = world->CreateObject("SpeakerBox");
    box->SetParent(UserInterface::Instance()->GetObject());
    box->AddComponent<BusyPresenter>();
    // The box was added after the game had started, so the registries are filled again to take in
    // its presenter before preventSaving() is asked.
    UserInterface::FillRegistries();
    EXPECT_TRUE(content->preventSaving());
    EXPECT_FALSE(content->Save());
}

}  // namespace
}  // namespace booktest
