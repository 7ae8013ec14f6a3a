#pragma once
// The app's window: opens an SDL window when a display is present and shows each rendered frame (the
// software picture uploaded as a streaming texture, so window and screenshots show the same). Headless runs
// never create one and never touch SDL video.
#include <memory>
#include <string>

#include "host/render/RenderDevice.h"

union SDL_Event;

namespace host {

class RenderSystem;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when an X11 or Wayland display is named in the environment.
    static bool DisplayAvailable();

    // Opens the window at the given size, sets the screen size and makes the render system draw through it.
    // False (and an error line) when SDL video or the window cannot start.
    bool Open(RenderSystem& renderSystem, const std::string& title, int width, int height);
    void Close();
    bool IsOpen() const;
    // Window events (resize, close); other events are ignored. Feed it every polled SDL event.
    void HandleEvent(const SDL_Event& event);
    bool CloseRequested() const { return closeRequested_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool closeRequested_ = false;
};

}  // namespace host
