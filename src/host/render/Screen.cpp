#include "host/render/Screen.h"

namespace host {
namespace {
struct ScreenState {
    int width = 1024;
    int height = 768;
    float dpi = 96;
    int fps = 60;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
void Screen::SetSize(int width, int height) {
    State().width = width < 1 ? 1 : width;
    State().height = height < 1 ? 1 : height;
}
float Screen::Dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
int Screen::TargetFrameRate() { return State().fps; }
void Screen::SetTargetFrameRate(int fps) { State().fps = fps; }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace host
