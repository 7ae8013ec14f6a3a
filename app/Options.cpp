/*
 * Turns the command line into an Options value, or ends the start with the help text or an error.
 * Parse walks the arguments once from left to right: plain flags are applied on the spot, while
 * options with a value also consume the argument after them and go through the small parsers for
 * numbers, taps and signals. A repeated single-valued option overwrites the earlier one, whereas
 * taps, shakes, signals and blurs add up. What was stored before a failure stays in the Options,
 * so a caller should use them only when Parse returns true.
 */
#include "Options.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/Log.h"

namespace app {

// Parse does not read this text, so an option added there has to be added here by hand. puts
// supplies the final line break, hence none after the last line.
void PrintHelp() {
    std::puts(
        "orbel - interactive picture books\n"
        "\n"
        "Usage: orbel [options]\n"
        "  --data DIR       content folder (default: data)\n"
        "  --save-dir DIR   folder for save games and preferences (default: ~/.local/share/orbel)\n"
        "  --scene NAME     scene to open (default: StartMenu, the library; MasterScene with --record or\n"
        "                   --replay; data/Scenes/NAME.json)\n"
        "  --headless       run without a window or display\n"
        "  --frames N       stop after N frames (headless default: 1)\n"
        "  --tap X,Y@F      press the pointer at screen pixel X,Y (origin bottom left) before frame F and\n"
        "                   release it before frame F+1; may be given several times\n"
        "  --shake F        shake the device for three seconds from frame F; may be given several times\n"
        "  --screenshot F   write what the camera sees after the last frame as a PNG\n"
        "  --signal S@F     the app gets signal S (TERM, INT or KILL) before frame F, as from outside\n"
        "  --blur F         the app loses its focus before frame F, as a window does\n"
        "  --seed N         seed the game's random numbers with N (default: from the clock; a replay takes\n"
        "                   the recording's)\n"
        "  --record         play a new game and record it as a play test (written when the app ends)\n"
        "  --replay FILE    replay a recorded play test; exit 0 when it passed, 1 otherwise\n"
        "  --no-screenshots replay without the report's screenshots\n"
        "  --verbose        print information lines of the log\n"
        "  --help           show this text\n"
        "\n"
        "The last line printed is a summary: scene, frames, objects, components, game time, wall time, and\n"
        "for a game its current room, active chapter, saved variables and the records left open.");
}

namespace {
// Accepts text only when strtol used all of it: "12" passes, "12x" stops at the x, and "" leaves
// end at the start. out is written even on failure ("abc" gives 0), so look at the result first.
bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && !*end;
}

// "X,Y@F" with X, Y numbers and F a frame number of at least 0.
bool ParseTap(std::string_view text, Tap& tap) {
    const size_t comma = text.find(','), at = text.find('@');
    // An @ before the comma is refused, which also keeps the length at - comma - 1 below from
    // wrapping around.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma) return false;
    // "512,384@10" splits into "512", "384" and "10". The copies are needed because strtof and
    // strtol want terminated text, which a string_view does not promise.
    const std::string x(text.substr(0, comma)), y(text.substr(comma + 1, at - comma - 1)), f(text.substr(at + 1));
    char* end = nullptr;
    tap.screen.x = std::strtof(x.c_str(), &end);
    // For empty text strtof leaves end on the terminator, so *end alone would let ",5@1" through
    // as x = 0.
    if (x.empty() || *end) return false;
    tap.screen.y = std::strtof(y.c_str(), &end);
    if (y.empty() || *end) return false;
    return ParseLong(f.c_str(), tap.frame) && tap.frame >= 0;
}

// Reads "TERM@30" as SIGTERM before frame 30. Names are matched exactly, in capitals and without
// SIG; any other name becomes 0, which is then refused.
bool ParseSignal(std::string_view text, Signal& signal) {
    const size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    const std::string_view name = text.substr(0, at);
    signal.number = name == "TERM" ? SIGTERM : name == "INT" ? SIGINT : name == "KILL" ? SIGKILL : 0;
    return signal.number != 0 && ParseLong(std::string(text.substr(at + 1)).c_str(), signal.frame) && signal.frame >= 0;
}

}  // namespace

bool Parse(int argc, char** argv, Options& o, int& exitCode) {
    // Set ahead of the loop so that each error path can simply return false; help and success put
    // 0 in its place.
    exitCode = 2;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i onto the value, so the loop does not read it as an option. Whatever follows is
        // taken, even with leading dashes: "--data --headless" makes the folder "--headless".
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            PrintHelp();
            exitCode = 0;
            return false;
        }
        if (a == "--headless") { o.headless = true; continue; }
        if (a == "--verbose") { host::Log::SetVerbose(true); continue; }
        if (a == "--record") { o.playTest.record = true; continue; }
        if (a == "--no-screenshots") { o.playTest.screenshots = false; continue; }
        // Each name listed here needs its own branch below, because the last branch takes whatever
        // is left as --frames.
        const bool takesValue = a == "--data" || a == "--save-dir" || a == "--scene" || a == "--frames" ||
                                a == "--screenshot" || a == "--tap" || a == "--replay" || a == "--shake" ||
                                a == "--seed" || a == "--signal" || a == "--blur";
        const char* value = takesValue ? next() : nullptr;
        // Covers both an unknown option and a missing value. In either case i has not moved, so
        // argv[i] is still the option to name.
        if (!value) {
            std::fprintf(stderr, "orbel: bad option %s (see --help)\n", argv[i]);
            return false;
        }
        if (a == "--data") o.data = value;
        else if (a == "--save-dir") o.saveDir = value;
        else if (a == "--scene") o.scene = value;
        else if (a == "--screenshot") o.screenshot = value;
        else if (a == "--replay") o.playTest.replay = value;
        else if (a == "--tap") {
            Tap tap;
            if (!ParseTap(value, tap)) {
                std::fprintf(stderr, "orbel: --tap needs X,Y@FRAME, got '%s'\n", value);
                return false;
            }
            o.taps.push_back(tap);
        } else if (a == "--signal") {
            Signal signal;
            if (!ParseSignal(value, signal)) {
                std::fprintf(stderr, "orbel: --signal needs TERM@FRAME, INT@FRAME or KILL@FRAME, got '%s'\n", value);
                return false;
            }
            o.signals.push_back(signal);
        } else if (a == "--shake" || a == "--blur" || a == "--seed") {
            long number = -1;
            if (!ParseLong(value, number) || number < 0) {
                // By now i stands on the value, so the option's name is one place back.
                std::fprintf(stderr, "orbel: %s needs a number, got '%s'\n", argv[i - 1], value);
                return false;
            }
            if (a == "--shake") o.shakes.push_back(number);
            else if (a == "--blur") o.blurs.push_back(number);
            else o.seed = static_cast<unsigned long>(number);
        } else if (!ParseLong(value, o.frames) || o.frames < 0) {
            // Negative counts are refused because -1, the default, stands for no limit given; 0 is
            // accepted.
            std::fprintf(stderr, "orbel: --frames needs a number\n");
            return false;
        }
    }
    exitCode = 0;
    return true;
}

}  // namespace app
