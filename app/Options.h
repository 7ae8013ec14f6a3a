#pragma once
// The command line of the orbel executable.
#include <optional>
#include <string>
#include <vector>

#include "PlayTestMode.h"
#include "host/Math.h"

namespace app {

// A press and release of the primary pointer at a screen point (pixels, origin bottom left): pressed
// before the given frame is stepped, released before the next one.
struct Tap {
    host::Vec2 screen;
    long frame = 0;
};

// A signal the app sends itself before a frame (SIGTERM, SIGINT or SIGKILL), as a scripted stand-in for one
// from outside.
struct Signal {
    int number = 0;
    long frame = 0;
};

// A shake of the device: the accelerometer jolts back and forth every frame for three seconds.
constexpr long kShakeFrames = 180;

struct Options {
    std::string data = "data";
    std::string scene;  // empty: the library, or the game scene for a play test (a new game, as recorded)
    std::string screenshot;
    std::string saveDir;
    bool headless = false;
    long frames = -1;
    std::vector<Tap> taps;
    std::vector<long> shakes;  // frames at which the device starts a shake of kShakeFrames
    std::vector<Signal> signals;
    std::vector<long> blurs;  // frames before which the app loses its focus
    std::optional<unsigned long> seed;  // the game's random seed; none: from the clock
    PlayTestOptions playTest;
};

void PrintHelp();
// False when the program should end at once with exitCode (help shown, or a bad option reported).
bool Parse(int argc, char** argv, Options& options, int& exitCode);

}  // namespace app
