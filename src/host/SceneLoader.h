#pragma once
// Reads a scene file into a new scene of the world. All objects are deserialised before any creation step
// runs; then creation and enable steps run in file order for active objects. The deserialising may be spread
// over frames (a build): until it is finished the scene is not the world's, so nothing of it is stepped, found
// or drawn, and it gives the same scene and the same fault lines however it was spread. Once every object, field
// and reference is made, the components whose type has a `PrepareBuilt()` step run it, the last in the file first
// (one piece each): work that needs the whole scene but none of its creation steps, done while the build waits.
//
// File format (JSON):
//   { "objects": [ { "name": "Door", "active": true, "layer": 0 | "UI", "tag": "",
//                    "position": [x, y, z], "rotation": [ex, ey, ez] (degrees), "scale": [x, y, z],
//                    "components": [ { "type": "RoomPortal", "enabled": true, <declared fields> } ],
//                    "children": [ ... ] } ] }
// A reference field names an object by its path from the scene root, optionally a component on it:
//   { "object": "Room/Door" }   { "object": "Room/Door", "component": "RoomPortal", "index": 0 }
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "nlohmann/json_fwd.hpp"

namespace host {

class Object;
class Scene;
class World;

// A scene file read and parsed, not yet made into objects. Reading touches nothing but the file and logs
// nothing, so an asynchronous load reads on a thread of its own while the frames go on.
class ReadScene;

// A scene being made from a read file, seen by no one until it is finished.
class SceneBuild;
struct SceneBuildDeleter {
    void operator()(SceneBuild* build) const;
};
using SceneBuildPtr = std::unique_ptr<SceneBuild, SceneBuildDeleter>;

class SceneLoader {
public:
    // None when the file is missing or not a JSON scene; bad parts are logged and skipped.
    static Scene* LoadFile(World& world, std::string_view name, const std::string& file);
    // Safe on any thread.
    static std::shared_ptr<ReadScene> ReadFile(const std::string& file);
    // LoadFile's second half, on the main thread: logs what the reading found wrong.
    static Scene* LoadRead(World& world, std::string_view name, std::shared_ptr<const ReadScene> read);
    // The same in pieces: begin (logs what the reading found wrong; none when there is nothing to make), go on
    // until everything is made or the deadline passes (one piece at least; true when all is made), finish
    // (makes what is left, hands the scene to the world and runs its creation steps). Dropping a build frees
    // what it made; no step of it ever ran. The build keeps `read` until it ends.
    static SceneBuildPtr BeginBuild(World& world, std::string_view name, std::shared_ptr<const ReadScene> read);
    static bool ContinueBuild(SceneBuild& build, std::chrono::steady_clock::time_point deadline);
    static Scene* FinishBuild(SceneBuildPtr build);
    static Scene* LoadText(World& world, std::string_view name, std::string_view text, std::string_view fileLabel);
};

}  // namespace host
