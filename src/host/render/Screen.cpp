/*
 * Keeps the screen settings in one function-local static that the methods share, so they hold
 * their defaults from the first use on, even during static initialisation.
 */
#include "host/render/Screen.h"

#include <algorithm>

namespace host {
namespace {
struct ScreenState {
    int width = 1024;
    int height = 768;
    float dpi = 96;
    int fps = 60;
    int referenceWidth = 0;
    int referenceHeight = 0;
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
void Screen::SetReferenceSize(int width, int height) {
    State().referenceWidth = width;
    State().referenceHeight = height;
}
float Screen::UiScale() {
    const ScreenState& s = State();
    if (s.referenceWidth < 1 || s.referenceHeight < 1) return 1;
    // The smaller ratio wins so that both sides fit: a reference of 800 by 600 on a 1600 by 900
    // screen gives min(2, 1.5) = 1.5.
    return std::min(float(s.width) / float(s.referenceWidth), float(s.height) / float(s.referenceHeight));
}
float Screen::Dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
int Screen::TargetFrameRate() { return State().fps; }
void Screen::SetTargetFrameRate(int fps) { State().fps = fps; }
void Screen::Reset() { State() = ScreenState{}; }

}  // namespace host
