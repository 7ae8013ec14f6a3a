#pragma once
// Internal state behind host::Input: the raw side written by injection and the window, and the frame side
// read by the game.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/input/Input.h"

namespace host {
class World;
namespace detail {

struct FrameButton {
    bool held = false, down = false, up = false;
};

// A raw button: the held flag plus the edges seen since the last frame advance, so that a press and a release
// between two frames are both reported.
struct Latch {
    bool held = false, pressed = false, released = false;
    void Set(bool held);
    FrameButton Take();
};

struct RawTouch {
    int fingerId = 0;
    Vec2 position, lastPosition;
    bool reported = false;  // its Began frame has been reported
    bool ending = false, canceled = false, gone = false;
};

struct InputState {
    // Raw side.
    bool rawMousePresent = true;
    Vec2 rawMousePosition;
    std::array<Latch, 3> rawMouse{};
    std::array<Latch, static_cast<size_t>(Key::Count)> rawKeys{};
    std::vector<RawTouch> rawTouches;
    std::map<std::string, Latch, std::less<>> rawVirtualButtons;
    // Frame side.
    bool mousePresent = true;
    Vec2 mousePosition;
    std::array<FrameButton, 3> mouse{};
    std::array<FrameButton, static_cast<size_t>(Key::Count)> keys{};
    std::vector<Touch> touches;
    std::map<std::string, FrameButton, std::less<>> virtualButtons{{"Jump", {}}};
    std::map<std::string, float, std::less<>> virtualAxes;
    // Settings and bookkeeping.
    bool multiTouch = true;
    Vec3 acceleration{0, 0, -1};
    bool quitRequested = false;
    InputFeed* feed = nullptr;
    std::set<std::string> warnedNames;
    const World* world = nullptr;
    long long frame = -1;
};

InputState& State();
void Advance(InputState& s);

}  // namespace detail
}  // namespace host
