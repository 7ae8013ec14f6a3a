#pragma once
// The player's raw input, one state for the program: mouse, touches, keys, virtual axes and buttons, and the
// accelerometer. The state advances once per frame, at the first read in a new frame of the current world
// (or at BeginFrame): what was injected or pumped since then becomes this frame's state, and the edges
// (down, up, touch began, ended) are reported for exactly that frame.
//
// Tests and replays inject input without a window; the app's window backend installs an InputFeed that is
// pumped into the same state at each frame advance. Screen points are pixels with the origin bottom left.
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/Fields.h"
#include "host/Math.h"

namespace host {

enum class Key : std::uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// Key names for scene data ("Space", "S", "LeftArrow").
HOST_ENUM(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0, Alpha1,
          Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Space, Return, Escape, Backspace, Tab,
          Delete, LeftArrow, RightArrow, UpArrow, DownArrow, LeftShift, RightShift, LeftControl, RightControl,
          LeftAlt, RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame; zero in the first frame
    TouchPhase phase = TouchPhase::Began;
};

// A source of device input (the window backend). Pumped at each frame advance, it writes through the
// injection calls of Input.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    virtual void Pump() = 0;
};

class Input {
public:
    // Forgets everything (tests call it between cases).
    static void Reset();
    // Advances to the next frame now, whatever the frame counter says.
    static void BeginFrame();

    // Mouse. Buttons: 0 primary, 1 secondary, 2 middle.
    static bool MousePresent();
    static Vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Touches of this frame, in the order the fingers came down. A lifted finger is reported once more with
    // phase Ended. With multi-touch off only the first finger is reported.
    static int TouchCount();
    static Touch GetTouch(int index);  // a default touch for an index out of range
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool TouchSupported();

    // Keys.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKey();

    // Virtual axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), in -1..1, and the
    // virtual button "Jump" (space). A value set through SetVirtualAxis or a pressed virtual button counts as
    // well. An unknown name reads 0 and is logged once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Accelerometer: a fixed vector (0, 0, -1) unless set.
    static Vec3 Acceleration();
    static void SetAcceleration(Vec3 acceleration);

    // Injection; takes effect at the next frame advance.
    static void SetMousePresent(bool present);
    static void SetMousePosition(Vec2 position);
    static void SetMouseButton(int button, bool held);
    static void BeginTouch(int fingerId, Vec2 position);
    static void MoveTouch(int fingerId, Vec2 position);
    static void EndTouch(int fingerId, bool canceled = false);
    static void SetKey(Key key, bool held);
    static void SetVirtualAxis(std::string_view name, float value);
    static void ClearVirtualAxis(std::string_view name);
    static void SetVirtualButton(std::string_view name, bool held);

    // The device feed, or none (tests, headless). Reset keeps it; the feed removes itself when it goes.
    static void SetFeed(InputFeed* feed);
    static InputFeed* Feed();
    // The player asked the app to close (set by the feed). Asking pumps the feed when nothing read this
    // frame's input, so a scene without pointer input still hears its window close.
    static void RequestQuit();
    static bool QuitRequested();

private:
    static void Sync();
};

}  // namespace host
