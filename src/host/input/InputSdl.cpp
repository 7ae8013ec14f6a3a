/*
 * Translates one SDL event at a time into the injection calls of Input. Keys, mouse buttons and
 * positions are first mapped to the game's own key codes, button numbers and bottom-left pixels.
 * Nothing is stored here: edges and frames are worked out by Input.
 */
#include "host/input/InputSdl.h"

#include <SDL.h>

#include "host/input/Input.h"

namespace host {
namespace {

// The three ranges rely on letters, digits and function keys standing in the same unbroken order
// in both enums: SDLK_d is 3 past SDLK_a, and Key::A plus 3 is Key::D. Other keys become None,
// which SetKey ignores.
Key FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// SDL counts pixels from the top; the game from the bottom.
Vec2 ToScreen(Uint32 windowId, int x, int y) {
    // In a window 600 pixels high the top row 0 becomes 599 and the bottom row 599 becomes 0.
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x), static_cast<float>(h - 1 - y)};
}

// Finger positions are fractions of the window, so they are scaled by its size: 0.25 from the top
// of 600 pixels gives 450 from the bottom. The window with mouse focus is preferred to the one
// with keyboard focus; with neither, the result is (0, 0).
Vec2 FingerToScreen(float nx, float ny) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus())
        SDL_GetWindowSize(window, &w, &h);
    return {nx * static_cast<float>(w), (1.0f - ny) * static_cast<float>(h)};
}

// The -1 for other buttons is dropped by SetMouseButton, though the event still moves the mouse.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

bool FeedSdlInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry touches
            Input::SetMousePosition(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            Input::SetMousePosition(ToScreen(e.button.windowID, e.button.x, e.button.y));
            Input::SetMouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat brings no new edge for a key already held, so it is consumed here.
            if (e.key.repeat) return true;
            Input::SetKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_FINGERDOWN:
            Input::BeginTouch(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            Input::MoveTouch(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // The lift position has to go in before EndTouch, because MoveTouch passes over a
            // finger that is ending.
            Input::MoveTouch(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
            Input::EndTouch(static_cast<int>(e.tfinger.fingerId));
            return true;
        case SDL_QUIT:
            Input::RequestQuit();
            return false;
        default:
            return false;
    }
}

}  // namespace host
