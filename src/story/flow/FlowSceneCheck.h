#pragma once
// Loading checks of the flow scene: the wires of the scene file, and every name the graph refers to
// (entities, categories, rooms, saved variables, script keys, line ids, task assets, sounds). Each fault
// is one warning naming the file and the element's path; the story still runs where it can.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace host {
class Object;
}

namespace OrbelSystem {

class FlowElement;

struct FlowSceneCheck {
    // The elements the last wires named, by path: a flow's wires name the same element one after another.
    // Only for one flow root and while its elements stay.
    struct RecentElements {
        static constexpr size_t kKept = 4;
        std::array<std::pair<std::string_view, FlowElement*>, kKept> found{};
        size_t next = 0;
    };
    // Parses "<path>.<in|out><n> -> <path>.<in|out><n>" (paths from the flow root) and connects both ends;
    // false (and a warning) when an end cannot be found. Warns about wires that mean nothing.
    static bool ConnectWire(host::Object& flowRoot, std::string_view wire, std::string_view fileLabel,
                            RecentElements* recent = nullptr);
    // Checks the names below the flow root; returns the number of faults logged.
    static int CheckNames(host::Object& flowRoot, std::string_view fileLabel);
    // The flow scene's name for log lines ("Scenes/Flow").
    static std::string FileLabel(const host::Object& flowRoot);
    // Whether a dialogue-line id exists; installed by the dialogue layer (unchecked while none is).
    static std::function<bool(std::string_view)> lineExists;
};

}  // namespace OrbelSystem
