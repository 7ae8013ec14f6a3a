/*
 * Holds the program's input in one shared state with a raw side and a frame side. Device injection
 * writes the raw side whenever it comes; an advance turns that into the frame side, which the
 * reading calls answer from. Reads of device state start with Sync, so the first one in a new
 * frame pumps the feed and advances, and later ones in that frame see the same values. Virtual
 * axes, the accelerometer and the multi-touch setting change at once.
 */
#include "host/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "host/Log.h"
#include "host/World.h"
#include "host/input/InputState.h"

namespace host {
namespace detail {

InputState& State() {
    static InputState state;
    return state;
}

// Edges pile up until Take, and only a change of the held flag makes one: Set(true) on a button
// already held adds nothing. A press and a release between two frames leave held false but both
// edges set.
void Latch::Set(bool h) {
    if (h && !held) pressed = true;
    if (!h && held) released = true;
    held = h;
}

// Clears the edges it hands out, so a second call in the same frame would lose them.
FrameButton Latch::Take() {
    FrameButton f{held, pressed, released};
    pressed = released = false;
    return f;
}

namespace {

// Began is tested before ending, so a tap that starts and ends between two frames is spread over
// two: Began in the first, Ended in the second. Only then is the raw touch dropped.
void AdvanceTouches(InputState& s) {
    s.touches.clear();
    for (auto& t : s.rawTouches) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        if (!t.reported) {
            out.phase = TouchPhase::Began;
            t.reported = true;
        } else if (t.ending) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            out.deltaPosition = t.position - t.lastPosition;
            t.gone = true;
        } else {
            out.deltaPosition = t.position - t.lastPosition;
            out.phase = out.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        t.lastPosition = t.position;
        s.touches.push_back(out);
    }
    std::erase_if(s.rawTouches, [](const RawTouch& t) { return t.gone; });
}

}  // namespace

void Advance(InputState& s) {
    s.mousePresent = s.rawMousePresent;
    s.mousePosition = s.rawMousePosition;
    for (size_t i = 0; i < s.mouse.size(); ++i) s.mouse[i] = s.rawMouse[i].Take();
    for (size_t i = 0; i < s.keys.size(); ++i) s.keys[i] = s.rawKeys[i].Take();
    AdvanceTouches(s);

    // Virtual buttons: "Jump" is the space key or the virtual button of that name.
    const FrameButton& key = s.keys[static_cast<size_t>(Key::Space)];
    auto jumpIt = s.rawVirtualButtons.find("Jump");
    FrameButton pad = jumpIt != s.rawVirtualButtons.end() ? jumpIt->second.Take() : FrameButton{};
    FrameButton& jump = s.virtualButtons["Jump"];
    // Jump joins two sources, so its edges come from the joined state: pressing the pad while
    // space is held gives no second down. A tap within one frame leaves held false and still
    // reports down and up.
    const bool was = jump.held;
    jump.held = key.held || pad.held;
    jump.down = !was && (jump.held || key.down || pad.down);
    jump.up = !jump.held && (was || key.up || pad.up);
    for (auto& [name, latch] : s.rawVirtualButtons)
        if (name != "Jump") s.virtualButtons[name] = latch.Take();
}

}  // namespace detail

using detail::State;

namespace {

void WarnUnknownOnce(std::string_view kind, std::string_view name) {
    auto& warned = State().warnedNames;
    std::string key = std::string(kind) + ":" + std::string(name);
    if (warned.insert(key).second)
        Log::Error(std::string(kind) + " \"" + std::string(name) + "\" is not set up.");
}

// A key outside the enum's range falls back to slot 0, that of Key::None, so the arrays are not
// indexed past their end.
size_t KeyIndex(Key key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

// Also forgets the world and frame last seen, so the next read with a current world advances anew.
void Input::Reset() {
    InputFeed* feed = State().feed;
    State() = detail::InputState{};
    State().feed = feed;
}

void Input::BeginFrame() {
    // Pumped before the advance, so that events waiting in the feed count for this frame and not
    // the next.
    if (InputFeed* feed = State().feed) feed->Pump();
    detail::Advance(State());
    if (World* w = World::CurrentOrNull()) {
        // Marks this frame as done; otherwise the next read in it would advance again and wipe the
        // edges.
        State().world = w;
        State().frame = w->Time().frameCount;
    }
}

void Input::Sync() {
    World* w = World::CurrentOrNull();
    if (!w) return;
    auto& s = State();
    // The world is compared as well, since a new world may stand at the same frame count as the
    // last one.
    if (s.world == w && s.frame == w->Time().frameCount) return;
    BeginFrame();
}

bool Input::MousePresent() { Sync(); return State().mousePresent; }
Vec2 Input::MousePosition() { Sync(); return State().mousePosition; }
bool Input::GetMouseButton(int b) { Sync(); return ValidButton(b) && State().mouse[b].held; }
bool Input::GetMouseButtonDown(int b) { Sync(); return ValidButton(b) && State().mouse[b].down; }
bool Input::GetMouseButtonUp(int b) { Sync(); return ValidButton(b) && State().mouse[b].up; }

int Input::TouchCount() {
    Sync();
    int n = static_cast<int>(State().touches.size());
    return State().multiTouch ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    // TouchCount syncs and applies the multi-touch limit, so with multi-touch off index 1 gives
    // the default touch even with two fingers down.
    if (index < 0 || index >= TouchCount()) return {};
    return State().touches[static_cast<size_t>(index)];
}

bool Input::MultiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Input::TouchSupported() { return true; }

bool Input::GetKey(Key key) { Sync(); return State().keys[KeyIndex(key)].held; }
bool Input::GetKeyDown(Key key) { Sync(); return State().keys[KeyIndex(key)].down; }
bool Input::GetKeyUp(Key key) { Sync(); return State().keys[KeyIndex(key)].up; }
bool Input::AnyKey() {
    Sync();
    for (size_t i = 1; i < State().keys.size(); ++i)
        if (State().keys[i].held) return true;
    for (auto& b : State().mouse)
        if (b.held) return true;
    return false;
}

float Input::GetAxisRaw(std::string_view name) {
    Sync();
    auto& s = State();
    // A virtual axis replaces the keys while it is set, even at 0, until ClearVirtualAxis removes
    // it.
    if (auto it = s.virtualAxes.find(std::string(name)); it != s.virtualAxes.end()) return it->second;
    auto held = [&](Key k) { return s.keys[KeyIndex(k)].held ? 1.0f : 0.0f; };
    // The two keys of one direction count once and opposite ones cancel: D with the right arrow
    // gives 1, D with the left arrow gives 0.
    if (name == "Horizontal")
        return Clamp(std::max(held(Key::RightArrow), held(Key::D)) - std::max(held(Key::LeftArrow), held(Key::A)),
                     -1, 1);
    if (name == "Vertical")
        return Clamp(std::max(held(Key::UpArrow), held(Key::W)) - std::max(held(Key::DownArrow), held(Key::S)), -1,
                     1);
    WarnUnknownOnce("Input axis", name);
    return 0;
}

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

namespace {
const detail::FrameButton* FindButton(std::string_view name) {
    auto& s = State();
    auto it = s.virtualButtons.find(std::string(name));
    if (it == s.virtualButtons.end()) {
        WarnUnknownOnce("Input button", name);
        return nullptr;
    }
    return &it->second;
}
}  // namespace

bool Input::GetButton(std::string_view name) { Sync(); auto* b = FindButton(name); return b && b->held; }
bool Input::GetButtonDown(std::string_view name) { Sync(); auto* b = FindButton(name); return b && b->down; }
bool Input::GetButtonUp(std::string_view name) { Sync(); auto* b = FindButton(name); return b && b->up; }

Vec3 Input::Acceleration() { return State().acceleration; }
void Input::SetAcceleration(Vec3 a) { State().acceleration = a; }

void Input::SetMousePresent(bool present) { State().rawMousePresent = present; }
void Input::SetMousePosition(Vec2 position) { State().rawMousePosition = position; }
void Input::SetMouseButton(int button, bool held) {
    if (ValidButton(button)) State().rawMouse[static_cast<size_t>(button)].Set(held);
}

// A second begin for a finger still down only moves it. A touch that is ending is passed over, so
// the same id coming down again gets a record of its own.
void Input::BeginTouch(int fingerId, Vec2 position) {
    auto& raw = State().rawTouches;
    for (auto& t : raw)
        if (t.fingerId == fingerId && !t.ending) {
            t.position = position;
            return;
        }
    detail::RawTouch t;
    t.fingerId = fingerId;
    t.position = t.lastPosition = position;
    raw.push_back(t);
}

void Input::MoveTouch(int fingerId, Vec2 position) {
    for (auto& t : State().rawTouches)
        if (t.fingerId == fingerId && !t.ending) t.position = position;
}

void Input::EndTouch(int fingerId, bool canceled) {
    for (auto& t : State().rawTouches)
        if (t.fingerId == fingerId && !t.ending) {
            t.ending = true;
            t.canceled = canceled;
        }
}

void Input::SetKey(Key key, bool held) {
    if (key != Key::None) State().rawKeys[KeyIndex(key)].Set(held);
}

void Input::SetVirtualAxis(std::string_view name, float value) {
    State().virtualAxes[std::string(name)] = Clamp(value, -1, 1);
}
void Input::ClearVirtualAxis(std::string_view name) { State().virtualAxes.erase(std::string(name)); }
void Input::SetVirtualButton(std::string_view name, bool held) {
    auto& s = State();
    s.rawVirtualButtons[std::string(name)].Set(held);
    // Makes the name known at once, so that a read before the next advance gives false and is not
    // logged as unknown; an existing entry keeps its values.
    s.virtualButtons.try_emplace(std::string(name));
}

void Input::SetFeed(InputFeed* feed) { State().feed = feed; }
InputFeed* Input::Feed() { return State().feed; }
void Input::RequestQuit() { State().quitRequested = true; }
bool Input::QuitRequested() {
    Sync();
    return State().quitRequested;
}

}  // namespace host
