#pragma once
// A new game of the books' content with the project's script tables, in a room of the test's own and
// with the flow contexts it plays: a book's scripts played by their context names and keys as the flow
// plays them, each scenario a row of a table.
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

#include "ScriptFixture.h"
#include "scene/Entity.h"

namespace bookscripttest {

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

struct BookScenarios : ScriptFixture {
    void SetUp() override { SetUpForRooms(true); }
    // A new game in one of the books' rooms, of the test's own making; roomObjects: its children after
    // its camera, as JSON objects separated by commas. The contexts are made before the game starts,
    // which attaches their set-ups.
    void StartIn(const std::string& room, const std::string& roomObjects,
                 std::initializer_list<const char*> contexts) {
        std::ofstream(dir.Path() / "Scenes" / (room + ".json"))
            << R"({"objects": [{"name": ")" << room << R"(", "components": [{"type": "Room"}], "children": [)"
            << R"({"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SystemCamera"}]})"
            << (roomObjects.empty() ? "" : ", ") << roomObjects << "]}]}";
        for (const char* context : contexts) MakeContext(context);
        ScriptFixture::StartIn(room);
        Steps(2);
    }
    void Activate(const std::string& context) { FlowContext::FromName(context)->Activate(); }
    void RunKey(const std::string& key) {
        ASSERT_TRUE(books->ActionScripts().Contains(key)) << key;
        books->Execute(key);
    }
    bool Ask(const std::string& key) {
        EXPECT_TRUE(books->ConditionScripts().Contains(key)) << key;
        return books->Test(key);
    }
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
    static Entity* SceneObject(std::string_view name) { return Entity::ByName().Get(name).Get(); }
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
