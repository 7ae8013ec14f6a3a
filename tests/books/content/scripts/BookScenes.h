#pragma once
// Rooms for the books' scenario tests, written into a test's data folder: characters drawn with a small
// skeleton whose skins are the books' and an animator with the books' bools, props, places and a camera.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace bookscripttest {

inline void WriteCharacterRig(const std::filesystem::path& data) {
    std::filesystem::create_directories(data / "Resources" / "Skeletons");
    std::filesystem::create_directories(data / "Resources" / "Animators");
    std::ofstream(data / "Resources" / "Skeletons" / "BookFigure.json") << R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"sprite": ""}}}, "Pirka_default": {}, "Pirka_torch": {},
            "Pirka_pajama": {}, "Quenn_default": {}, "Quenn_rabbit": {}, "Alone": {}, "Together": {}},
  "animations": {"Idle": {}}})";
    std::ofstream(data / "Resources" / "Animators" / "BookFigure.json") << R"({
  "parameters": [{"name": "Torch", "type": "Bool"}, {"name": "Pajama", "type": "Bool"},
                 {"name": "Rabbit", "type": "Bool"}],
  "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}], "transitions": []})";
}

// A room of that name with the characters (rigged), the props (plain entities) and the places.
inline void WriteRoom(const std::filesystem::path& data, const std::string& room,
                      std::initializer_list<const char*> characters, std::initializer_list<const char*> props,
                      std::initializer_list<const char*> places) {
    std::string json = R"({"objects": [{"name": ")" + room + R"(", "components": [{"type": "Room"}], "children": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SystemCamera"}]})";
    float x = -3;
    for (const char* name : characters)
        json += std::string(R"(, {"name": ")") + name + R"(", "position": [)" + std::to_string(x += 1) +
                R"(, 0, 0], "components": [{"type": "Entity", "ApplySavedPosition": false}], "children": [
          {"name": "Body", "components": [{"type": "Skeleton", "skeletonData": "Skeletons/BookFigure"},
                                          {"type": "Animator", "controller": "Animators/BookFigure"}]}]})";
    for (const char* name : props)
        json += std::string(R"(, {"name": ")") + name + R"(", "position": [)" + std::to_string(x += 1) +
                R"(, 2, 0], "components": [{"type": "Entity", "ApplySavedPosition": false}]})";
    for (const char* name : places)
        json += std::string(R"(, {"name": ")") + name + R"(", "position": [)" + std::to_string(x += 1) + R"(, -2, 0]})";
    json += "]}]}";
    std::ofstream(data / "Scenes" / (room + ".json")) << json;
}

}  // namespace bookscripttest
