#pragma once
// Loading checks of the flow scene: the wires of the scene file, and every name the graph refers to
// (entities, categories, rooms, saved variables, script keys, line ids, task assets, sounds). Each fault
// is one warning naming the file and the element's path; the story still runs where it can.
#include <functional>
#include <string>
#include <string_view>

namespace host {
class Object;
}

namespace OrbelSystem {

struct FlowSceneCheck {
    // Parses "<path>.<in|out><n> -> <path>.<in|out><n>" (paths from the flow root) and connects both ends;
    // false (and a warning) when an end cannot be found. Warns about wires that mean nothing.
    static bool ConnectWire(host::Object& flowRoot, std::string_view wire, std::string_view fileLabel);
    // Checks the names below the flow root; returns the number of faults logged.
    static int CheckNames(host::Object& flowRoot, std::string_view fileLabel);
    // The flow scene's name for log lines ("Scenes/Flow").
    static std::string FileLabel(const host::Object& flowRoot);
    // Whether a dialogue-line id exists; installed by the dialogue layer (unchecked while none is).
    static std::function<bool(std::string_view)> lineExists;
};

}  // namespace OrbelSystem
