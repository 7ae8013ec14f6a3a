#pragma once
// SDL backend of host::Input: turns one polled SDL event into the injection calls of Input (mouse, finger,
// key events). Part of the app's SDL backend library; the window backend polls and feeds it.
union SDL_Event;

namespace host {

// False for events that are not input (window, quit, others); a quit also raises Input::RequestQuit.
bool FeedSdlInput(const SDL_Event& event);

}  // namespace host
