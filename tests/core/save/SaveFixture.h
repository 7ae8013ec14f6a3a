/*
 * Runs a small saving content in a world of its own, with scene files, resources and saves in a
 * temporary folder, so that a test can save, restart and load without touching other data. SetUp
 * points the host at that folder and writes the rooms; a test then makes a content, steps the
 * world and reads the journal or the files. Rooms report through the global gJournal, which is set
 * only between SetUp and TearDown. Restart replaces the world but leaves the files and the story
 * in place, which is how a save reaches a second run.
 */
#pragma once
// A saving test content with a few records and rooms in a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/RoomStandIn.h"
#include "core/save/SavingContent.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "support/TempDir.h"

namespace savetest {

using namespace OrbelSystem;

inline std::vector<std::string>* gJournal = nullptr;
// Texts noted while no fixture is set up are dropped.
inline void Note(const std::string& s) {
    if (gJournal) gJournal->push_back(s);
}

class SaveRoom : public roomtest::RoomStandIn<SaveRoom> {
public:
    float blackDelay = 0;
    bool preventSaving = false;

    float BlackScreenDelay() const override { return blackDelay; }
    bool PreventsSavingOnRoomChange() const override { return preventSaving; }
    void Enter() override { Note("enter " + name()); }
    void EnterPortals(std::string_view from) override { Note("portals " + name() + " from '" + std::string(from) + "'"); }

    template <class V>
    void VisitFields(V& v) {
        // These keys have to match those WriteRoom puts into the scene file.
        v("closeUpOf", closeUpOf);
        v("blackDelay", blackDelay);
        v("preventSaving", preventSaving);
    }
};

class SaveContent : public SavingContent {
public:
    std::shared_ptr<EntityContent> Ball = std::make_shared<EntityContent>("Ball");
    std::shared_ptr<EntityContent> Lamp = std::make_shared<EntityContent>("Lamp");
    SavedInteger Count{"Count", 0};
    SavedBoolean Settings_Tandem{"Settings_Tandem", false};
    _InterfaceState Pause;
    std::string LastBook;
    RoomContent Garden{"Garden"};
    // The parent is named here and again in the scene file that SetUp writes, so change both
    // together.
    RoomContent Shed{"Shed", "Garden"};
    RoomContent Kitchen{"Kitchen"};
    RoomContent Cellar{"Cellar"};

protected:
    void _RegisterEntities() override {
        Ball->Register();
        Lamp->Register();
    }
    void _SaveEntityData(ContentGameState& state) override {
        state.SetEntry("Ball", *Ball);
        state.SetEntry("Lamp", *Lamp);
        state.SetEntry("Count", Count.Integer());
        state.SetEntry("Settings_Tandem", Settings_Tandem.Boolean());
        state.SetTrailing("LastBook", LastBook);
    }
    void _LoadEntityData(const ContentGameState& state) override {
        // Each entity is read into a new object that replaces the old one only when the entry was
        // there, so a save without it leaves the present entity alone. A pointer to Ball copied
        // before a load still refers to the old object.
        auto ball = std::make_shared<EntityContent>();
        if (state.ReadEntry("Ball", *ball)) Ball = ball;
        auto lamp = std::make_shared<EntityContent>();
        if (state.ReadEntry("Lamp", *lamp)) Lamp = lamp;
        int count = 0;
        if (state.ReadEntry("Count", count)) Count.Integer(count);
        bool tandem = false;
        if (state.ReadEntry("Settings_Tandem", tandem)) Settings_Tandem.Boolean(tandem);
        state.ReadEntry("LastBook", LastBook);
    }
    void _SaveInterfaceStates(ContentGameState& state) override { state.SetEntry("Pause", Pause); }
    void _LoadInterfaceStates(const ContentGameState& state) override { state.ReadEntry("Pause", Pause); }
};

struct SaveFixture : ::testing::Test {
    testsupport::TempDir dir;
    roomtest::RoomWorld<SaveRoom> rooms;
    // The story as the save game sees it: the active context, whether a quest is active, activations.
    struct SavedStory : NoStorySide {
        std::optional<std::string> context;
        bool questActive = false;
        std::function<void(std::string_view, bool)> activated;
        std::optional<std::string> ActiveContext() override { return context; }
        bool QuestActive() override { return questActive; }
        bool ActivateContext(std::string_view name, bool play) override {
            // The hook is empty unless a test sets it; calling an empty std::function would throw.
            if (activated) activated(name, play);
            return true;
        }
    } story;
    InstalledSide<IStorySide> storyInstalled{story};
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    std::vector<std::string> journal;

    void SetUp() override {
        CoreStatics::ResetAll();
        gJournal = &journal;
        host::TypeRegistry<host::Component>::Register<SaveRoom>("SaveRoom");
        std::filesystem::create_directories(dir.Path() / "Scenes");
        std::filesystem::create_directories(dir.Path() / "Resources");
        host::Resources::SetDataRoot(dir.Path());
        host::Storage::SetRoot(dir.Path() / "persistent");
        host::Preferences::Reload();
        WriteRoom("Garden");
        WriteRoom("Shed", "Garden");
        WriteRoom("Kitchen");
    }
    void TearDown() override {
        // The world goes first, while the journal its rooms may note into is still set. gJournal
        // is cleared later because the journal dies with the fixture.
        world.reset();
        CoreStatics::ResetAll();
        SaveRoom::ByName().clear();
        gJournal = nullptr;
        host::Storage::SetWriteFault({});
        host::Resources::ClearCache();
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Storage::SetRoot(host::Storage::DefaultRoot());
        host::Preferences::Reload();
    }
    void WriteRoom(const std::string& name, const std::string& closeUpOf = {}, float blackDelay = 0,
                   bool preventSaving = false) {
        // The type has to be the name registered in SetUp. Names are written unescaped, so a quote
        // or backslash in one would break the JSON. The temporary stream closes at the end of the
        // statement, so the file is complete on return.
        std::ofstream(dir.Path() / "Scenes" / (name + ".json"))
            << R"({"objects": [{"name": ")" << name << R"(", "components": [{"type": "SaveRoom", "closeUpOf": ")"
            << closeUpOf << R"(", "blackDelay": )" << blackDelay << R"(, "preventSaving": )"
            << (preventSaving ? "true" : "false") << "}]}]}";
    }
    SaveContent* MakeContent(const std::string& startScene = "Garden", bool autoLoad = false) {
        auto* object = world->CreateObject("MasterScene");
        // Kept inactive until StartScene and AutoLoadAtStart are set, so the content does not
        // start with their defaults. The world owns the object: the returned pointer must not be
        // used after Restart.
        object->SetActive(false);
        auto* content = object->AddComponent<SaveContent>();
        content->StartScene = startScene;
        content->AutoLoadAtStart = autoLoad;
        object->SetActive(true);
        return content;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.25f);
    }
    bool RunUntilStarted(SaveContent* c, int n = 40) {
        // Stops at the first frame that leaves the game started, after at most ten seconds by
        // default; false means it did not start in that time.
        for (int i = 0; i < n && !c->GameStarted; ++i) world->Step(0.25f);
        return c->GameStarted;
    }
    // A second run: a fresh world and facade.
    void Restart() {
        world.reset();
        CoreStatics::ResetAll();
        SaveRoom::ByName().clear();
        world = std::make_unique<host::World>();
    }
    // A missing file gives a text that no save equals, so a comparison fails with a readable
    // message.
    std::string File(const std::string& name) { return host::Storage::ReadText(name).value_or("<missing>"); }
    void WriteFile(const std::string& name, const std::string& text) { host::Storage::WriteText(name, text); }
};

}  // namespace savetest
