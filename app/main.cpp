#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/Log.h"

namespace {

void PrintHelp() {
    std::puts(
        "orbel - interactive picture books\n"
        "\n"
        "Options:\n"
        "  --data DIR       content folder (default: data)\n"
        "  --headless       run without a window or display\n"
        "  --frames N       stop after N frames (default: run until closed)\n"
        "  --verbose        print information lines of the log\n"
        "  --help           show this text");
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = "data";
    bool headless = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") { PrintHelp(); return 0; }
        else if (a == "--headless") headless = true;
        else if (a == "--verbose") host::Log::SetVerbose(true);
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
        else { std::fprintf(stderr, "unknown option %s (see --help)\n", argv[i]); return 2; }
    }
    if (frames < 0) frames = headless ? 1 : 1;
    std::printf("orbel: headless=%d frames=%ld data=%s\n", headless ? 1 : 0, frames, data.c_str());
    return 0;
}
