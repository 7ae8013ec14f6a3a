#pragma once
// The output surface: size in pixels, dots per inch and the wanted frame rate. The window sets the size when
// it opens or is resized; headless runs and tests set it directly.
namespace host {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);  // values below 1 are raised to 1
    static float Dpi();
    static void SetDpi(float dpi);
    // Frames per second the app aims at; -1 means "as fast as the display allows".
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The size screen-space canvases are laid out for; 0 by 0 (the default) lays them out in pixels. With a
    // size, each such canvas scales by UiScale, the largest factor at which that size fits the screen, so
    // what fits the reference fits any window, whatever its aspect.
    static void SetReferenceSize(int width, int height);
    static float UiScale();
    // Back to 1024x768 at 96 dpi, 60 frames per second, no reference size.
    static void Reset();
};

}  // namespace host
