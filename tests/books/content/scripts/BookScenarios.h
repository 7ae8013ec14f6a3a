#pragma once
// A new game of the books' content with the real script tables, in a room of the test's own (written as
// the library's, where a new game starts): the scene set-ups, instruction scripts and condition scripts
// of a book played by their context names and keys, as the flow plays them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../BooksFixture.h"
#include "books/content/scripts/ScriptTables.h"
#include "host/HostTypes.h"
#include "host/Log.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/WorldTypes.h"

namespace bookscripttest {

using namespace OrbelSystem;
using bookscontenttest::TestBooks;

struct BookScenarios;

// One scenario of a book's table: what is played, then the records as the expected text shows them and
// a warning it logs ("" for none asked).
struct Scenario {
    const char* what;
    std::function<void(BookScenarios&)> play;
    std::function<std::string(BookScenarios&)> records;
    const char* expected;
    const char* warning = "";
};

struct BookScenarios : bookscontenttest::BooksFixture {
    TestBooks* books = nullptr;

    // roomObjects: the room's children after its camera, as JSON objects separated by commas.
    void StartIn(const std::string& roomObjects) {
        host::RegisterHostTypes();
        RegisterSceneTypes();
        RegisterWorldTypes();
        RegisterElements();
        namespace fs = std::filesystem;
        const fs::path scripts = fs::path("Resources") / "Content" / "Scripts";
        fs::create_directories(dir.Path() / scripts);
        for (const auto& entry : fs::directory_iterator(testsupport::DataDir() / scripts))
            fs::copy_file(entry.path(), dir.Path() / scripts / entry.path().filename());
        std::ofstream(dir.Path() / "Scenes" / "LibraryInside.json")
            << R"({"objects": [{"name": "LibraryInside", "components": [{"type": "Room"}], "children": [)"
            << R"({"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SystemCamera"}]})"
            << (roomObjects.empty() ? "" : ", ") << roomObjects << "]}]}";
        host::Resources::ClearCache();
        books = StartGame();
        Steps(2);
    }
    // The set-up of the context, as its activation runs it.
    void Activate(const std::string& context) {
        for (const auto& [name, program] : books->Scripts()->setUps)
            if (name == context) return BookScripts::RunProgram(*program, *books);
        ADD_FAILURE() << "no set-up of " << context;
    }
    void Run(const std::string& key) {
        ASSERT_TRUE(books->ActionScripts().Contains(key)) << key;
        books->Execute(key);
    }
    bool Test(const std::string& key) {
        EXPECT_TRUE(books->ConditionScripts().Contains(key)) << key;
        return books->Test(key);
    }
    void Steps(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world->Step(dt);
    }
    static Entity* SceneObject(std::string_view name) { return Entity::ByName().Get(name).Get(); }
    // Plays each scenario in turn on the same game.
    void Play(std::initializer_list<Scenario> scenarios) {
        for (const Scenario& scenario : scenarios) {
            SCOPED_TRACE(scenario.what);
            host::LogCapture log;
            scenario.play(*this);
            EXPECT_EQ(scenario.records(*this), scenario.expected);
            if (*scenario.warning) {
                EXPECT_TRUE(log.Contains(host::LogLevel::Warning, scenario.warning));
            }
        }
    }
    static std::string OnOff(const AbstractEntityContent& r) { return r.IsEnabled() ? "on" : "off"; }
    // A scene object of an entity with its states, as a room's JSON object.
    static std::string EntityObject(const std::string& name, std::initializer_list<const char*> states = {},
                                    const std::string& extraComponents = "") {
        std::string json = R"({"name": ")" + name + R"(", "components": [{"type": "Entity"})" + extraComponents +
                           R"(], "children": [)";
        bool first = true;
        for (const char* state : states) {
            json += std::string(first ? "" : ", ") + R"({"name": ")" + state +
                    R"(", "components": [{"type": "EntityState"}]})";
            first = false;
        }
        return json + "]}";
    }
};

}  // namespace bookscripttest
