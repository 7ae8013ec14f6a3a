#pragma once
// A game of the books' content with the books' own script tables (data/Resources/Content/Scripts), started
// in a small room scene of the test's own: the set-ups, instruction and condition scripts run as the flow
// would run them, on the records and on the scene objects the room holds.
#include <initializer_list>
#include <string>
#include <string_view>

#include "ScriptFixture.h"
#include "books/content/scripts/ScriptTables.h"

namespace bookscripttest {

struct BookRoomFixture : ScriptFixture {
    void SetUp() override { SetUpForRooms(true); }
    // A new game up to its first frames in the room, a scene of that name with the objects given.
    void Start(const std::string& room, const std::string& objects) {
        std::ofstream(dir.Path() / "Scenes" / (room + ".json"))
            << R"({"objects": [{"name": ")" << room << R"(", "components": [{"type": "Room"}], "children": [
                 {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5},
                                                   {"type": "SystemCamera"}]},)"
            << objects << "]}]}";
        StartIn(room);
    }
    // The set-up of the context, as its activation runs it.
    void SetUpOf(std::string_view context) {
        for (const auto& [name, program] : books->Scripts()->setUps)
            if (name == context) return RunProgram(*program, *books);
        ADD_FAILURE() << "no set-up of " << context;
    }
    void Instruction(std::string_view key) {
        if (const auto* script = books->ActionScripts().Find(key)) (*script)();
        else ADD_FAILURE() << "no instruction script " << key;
    }
    bool Condition(std::string_view key) {
        const auto* script = books->ConditionScripts().Find(key);
        if (!script) ADD_FAILURE() << "no condition script " << key;
        return script && (*script)();
    }
    // Where the scene object of that name stands, "x,y" in whole units; "none" without one shown.
    std::string Place(std::string_view name) const {
        const host::Object* object = world->FindObject(name);
        if (!object) return "none";
        const host::Vec3 at = object->Position();
        return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    }
};

// A scene object of an entity at x, y with the states named (the first one shown).
inline std::string EntityObject(const std::string& name, int x, int y, std::initializer_list<const char*> states) {
    std::string children;
    for (const char* state : states)
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + state +
                    R"(", "components": [{"type": "EntityState"}]})";
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "Entity", "ApplySavedPosition": false, "AutoGenerateMarker": false}],
              "children": [)" + children + "]}";
}
// A plain scene object that names a place.
inline std::string PlaceObject(const std::string& name, int x, int y) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", 0]}";
}

}  // namespace bookscripttest
