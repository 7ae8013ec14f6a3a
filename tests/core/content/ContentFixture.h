/*
 * Gives each test its own game and removes it afterwards. SetUp resets the statics, points the
 * host's resources and storage at the temporary folder and writes the scene files; MakeContent
 * then puts a content into the world, and Frames or RunUntilStarted move that world on. Hooks of
 * rooms and contents record what they do through the global gJournal, while listeners get the same
 * journal in their constructor, so one list shows the order of everything that happened.
 */
#pragma once
// A small game for the facade's tests: a test content with a handful of records and rooms, room scenes
// in a temporary data folder, a recording listener, and a world stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityCategory.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/RoomStandIn.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "support/TempDir.h"

namespace contenttest {

using namespace OrbelSystem;

// Points at the running fixture's journal, and is null outside a test, when Note drops its line.
// Being inline, it is one variable for all test files that include this header.
inline std::vector<std::string>* gJournal = nullptr;
inline void Note(const std::string& line) {
    if (gJournal) gJournal->push_back(line);
}

// The root component of a room scene, registered by its object's name while it lives.
class TestRoom : public roomtest::RoomStandIn<TestRoom> {
public:
    bool suspendIdle = false;

    bool SuspendIdleTimer() const override { return suspendIdle; }
    void Enter() override { Note("enter room " + name()); }
    void EnterPortals(std::string_view from) override { Note("portals " + name() + " from '" + std::string(from) + "'"); }

    template <class V>
    void VisitFields(V& v) {
        // The key has to stay the same as the one WriteRoom puts into the scene file.
        v("suspendIdle", suspendIdle);
    }
};

// The generated half, in small.
class TestContent : public Content {
public:
    std::shared_ptr<EntityContent> Door = std::make_shared<EntityContent>("Door");
    std::shared_ptr<EntityContent> Apple = std::make_shared<EntityContent>("Apple");
    std::shared_ptr<EntityContent> Pear = std::make_shared<EntityContent>("Pear");
    std::shared_ptr<EntityContent> Lamp = std::make_shared<EntityContent>("Lamp");
    CategoryPtr Fruit;
    SavedInteger Book_Counter{"Book_Counter", 0};
    RoomContent Garden{"Garden"};
    RoomContent Kitchen{"Kitchen"};
    RoomContent Shelf{"Shelf", "Kitchen"};  // a close-up of the kitchen
    // Counts the calls of _RegisterScripts, so a test can tell a repeated registration from a
    // single one.
    int scriptsRegistered = 0;

protected:
    void _RegisterEntities() override {
        Note("_RegisterEntities");
        for (auto& r : {Door, Apple, Pear, Lamp}) r->Register();
    }
    void _InitilizeCategoryLists() override {
        Note("_InitilizeCategoryLists");
        Fruit = EntityCategory::Create("Fruit", {Apple, Pear});
    }
    void _RegisterFlowInstructions() override {
        Note("_RegisterFlowInstructions");
        // The script journals its own run, which keeps running apart from being registered.
        AddActionScript("00000000", [] { Note("script 00000000"); });
    }
    void _RegisterFlowConditions() override {
        Note("_RegisterFlowConditions");
        // Reads the counter anew at each evaluation and holds from 3 on, since 2 > 2 is false.
        AddConditionScript("00000000", [this] { return Book_Counter.Integer() > 2; });
    }
    void _RegisterScripts() override {
        ++scriptsRegistered;
        Note("_RegisterScripts");
    }
    void _SetSkipInstructions() override { Note("_SetSkipInstructions"); }
    void _CustomSetup() override { Note("_CustomSetup"); }
};

// Consumes matching events; records what it got.
class TestListener : public host::Identity, public IEventListener {
public:
    // The journal is not owned and must outlive the listener.
    TestListener(std::string name, GameEvent pattern, int priority, std::vector<std::string>* journal)
        : name_(std::move(name)), pattern_(std::move(pattern)), priority_(priority), journal_(journal) {}
    std::string name() const override { return name_; }
    const GameEvent& Event() const override { return pattern_; }
    void Event(const GameEvent& p) override { pattern_ = p; }
    // The match is tested before the count goes up, so timesCalled, and with it the limit, counts
    // consumed events alone. The follow-up is kept rather than run, which leaves it to the test to
    // decide when the consuming flow ends.
    bool Listen(const GameEvent& evt, DoAfter doAfter) override {
        if (!Matches(evt)) return false;
        ++timesCalled;
        journal_->push_back(name_ + " <- " + evt.ToString());
        lastDoAfter = std::move(doAfter);
        if (runFollowUpAtOnce && lastDoAfter) lastDoAfter();
        return true;
    }
    bool Matches(const GameEvent& evt) const override {
        // A negative limit means none. With limit 1 the first event passes, as 0 >= 1 is false,
        // and the second is declined, as 1 >= 1 is true.
        if (limit >= 0 && timesCalled >= limit) return false;
        return pattern_.Match(evt);
    }
    // Neither Matches nor Listen looks at this flag; leaving out inactive listeners is the
    // dispatcher's task.
    bool isActive() const override { return active; }
    void isActive(bool v) override { active = v; }
    int priority() const override { return priority_; }
    void Enable() override { active = true; }
    void Disable() override { active = false; }
    bool listenerRelevant() const override { return true; }
    host::Object* gameObject() const override { return nullptr; }
    const host::Identity& listenerIdentity() const override { return *this; }

    bool active = true;
    bool runFollowUpAtOnce = false;
    int limit = -1;
    int timesCalled = 0;
    DoAfter lastDoAfter;

private:
    std::string name_;
    GameEvent pattern_;
    int priority_;
    std::vector<std::string>* journal_;
};

struct ContentFixture : ::testing::Test {
    testsupport::TempDir dir;
    roomtest::RoomWorld<TestRoom> rooms;
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    std::vector<std::string> journal;

    void SetUp() override {
        // Statics live as long as the process, so they are reset before and after each test to
        // keep one test's state out of the next.
        CoreStatics::ResetAll();
        gJournal = &journal;
        // Scene files name their components by this string, so the type must be registered before
        // a room is loaded.
        host::TypeRegistry<host::Component>::Register<TestRoom>("TestRoom");
        // An ofstream does not create folders, so this has to come before the first WriteRoom.
        std::filesystem::create_directories(dir.Path() / "Scenes");
        std::filesystem::create_directories(dir.Path() / "Resources");
        host::Resources::SetDataRoot(dir.Path());
        host::Storage::SetRoot(dir.Path() / "persistent");
        host::Preferences::Reload();
        WriteRoom("Garden");
        WriteRoom("Kitchen");
        WriteRoom("Shelf");
    }
    void TearDown() override {
        // The world goes first, while the statics and the journal that its components may still
        // use are in place.
        world.reset();
        CoreStatics::ResetAll();
        TestRoom::ByName().clear();
        gJournal = nullptr;
        host::Resources::ClearCache();
        // The host's roots are global too and would otherwise keep pointing into a folder that is
        // deleted with this fixture.
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Storage::SetRoot(host::Storage::DefaultRoot());
        host::Preferences::Reload();
    }
    // Writing a room again replaces its scene, so a test can change a room before it is loaded.
    // The name goes into the JSON unescaped and must not contain quotes or backslashes.
    void WriteRoom(const std::string& name, bool suspendIdle = false) {
        std::ofstream(dir.Path() / "Scenes" / (name + ".json"))
            << R"({"objects": [{"name": ")" << name << R"(", "components": [{"type": "TestRoom", "suspendIdle": )"
            << (suspendIdle ? "true" : "false") << "}]}]}";
    }
    // Creates the facade on a new object (creation step at once) in the current world.
    template <class T = TestContent>
    T* MakeContent(std::string startScene = "Garden") {
        auto* object = world->CreateObject("MasterScene");
        // While the object is inactive the creation step is held back, so StartScene is set before
        // that step runs; SetActive(true) then triggers it.
        object->SetActive(false);
        T* content = object->AddComponent<T>();
        content->StartScene = std::move(startScene);
        object->SetActive(true);
        return content;
    }
    // A step of 0.25 is exact in binary, so frame times add up without rounding: four frames are
    // exactly one second.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    // Steps until the game has started (at most n frames).
    bool RunUntilStarted(Content* c, int n = 40) {
        // Forty frames are ten seconds of game time. A false result means the start never
        // finished, so callers should assert on it.
        for (int i = 0; i < n && !c->GameStarted; ++i) world->Step(0.25f);
        return c->GameStarted;
    }
};

}  // namespace contenttest
