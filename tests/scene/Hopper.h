#pragma once
// An animator with an idle loop and a half-second "Hop" that goes back to idle when it ends.
namespace scenetest {
inline constexpr const char* kHopper =
    R"({"parameters": [{"name": "Happy", "type": "Bool"}, {"name": "Wave", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "loop": true}, {"name": "Hop", "length": 0.5}],
        "transitions": [{"from": "Hop", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";
}
