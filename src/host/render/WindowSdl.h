#pragma once
// The app's window on SDL (part of the SDL backend library, which only the app links): shows each rendered
// frame (the software picture uploaded as a streaming texture, so window and screenshots show the same) and,
// while open, is the input feed: at each input frame it polls the SDL events, hands input to host::Input and
// handles resize and close itself. Headless runs never create one and never touch SDL video.
#include <memory>
#include <optional>
#include <string>

namespace host {

class RenderSystem;

class WindowSdl {
public:
    WindowSdl();
    ~WindowSdl();
    WindowSdl(const WindowSdl&) = delete;
    WindowSdl& operator=(const WindowSdl&) = delete;

    // True when an X11 or Wayland display is named in the environment.
    static bool DisplayAvailable();

    // Opens the window at the given size, sets the screen size, makes the render system draw through it and
    // installs the window as the input feed. False (and an error line) when SDL video or the window cannot start.
    bool Open(RenderSystem& renderSystem, const std::string& title, int width, int height);
    void Close();
    bool IsOpen() const;
    // The player closed the window (or the app was asked to quit).
    bool CloseRequested() const;
    // Whether the window gained (true) or lost (false) the input focus since the last call; none if neither.
    std::optional<bool> TakeFocusChange();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
