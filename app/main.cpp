#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "books/sample/SampleTypes.h"
#include "core/input/OrbelInputTypes.h"
#include "host/HostTypes.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screenshot.h"
#include "host/render/Window.h"
#include "scene/SceneTypes.h"
#include "story/StoryTypes.h"
#include "story/flow/Flow.h"
#include "ui/UiTypes.h"
#include "world/RoomTypes.h"
#include "world/WorldTypes.h"

namespace {

void PrintHelp() {
    std::puts(
        "orbel - interactive picture books\n"
        "\n"
        "Usage: orbel [options]\n"
        "  --data DIR       content folder (default: data)\n"
        "  --save-dir DIR   folder for save games and preferences (default: ~/.local/share/orbel)\n"
        "  --scene NAME     scene to open (default: MasterScene; data/Scenes/NAME.json)\n"
        "  --headless       run without a window or display\n"
        "  --frames N       stop after N frames (headless default: 1)\n"
        "  --screenshot F   write what the camera sees after the last frame as a PNG\n"
        "  --verbose        print information lines of the log\n"
        "  --help           show this text");
}

struct Options {
    std::string data = "data";
    std::string scene = "MasterScene";
    std::string screenshot;
    std::string saveDir;
    bool headless = false;
    long frames = -1;
};

bool Parse(int argc, char** argv, Options& o, int& exitCode) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") { PrintHelp(); exitCode = 0; return false; }
        if (a == "--headless") { o.headless = true; continue; }
        if (a == "--verbose") { host::Log::SetVerbose(true); continue; }
        const char* value =
            (a == "--data" || a == "--save-dir" || a == "--scene" || a == "--frames" || a == "--screenshot") ? next() : nullptr;
        if (!value) {
            std::fprintf(stderr, "orbel: bad option %s (see --help)\n", argv[i]);
            exitCode = 2;
            return false;
        }
        if (a == "--data") o.data = value;
        else if (a == "--save-dir") o.saveDir = value;
        else if (a == "--scene") o.scene = value;
        else if (a == "--screenshot") o.screenshot = value;
        else {
            char* end = nullptr;
            o.frames = std::strtol(value, &end, 10);
            if (*end || o.frames < 0) { std::fprintf(stderr, "orbel: --frames needs a number\n"); exitCode = 2; return false; }
        }
    }
    return true;
}

size_t CountObjects(host::World& world, size_t& components) {
    size_t objects = 0;
    components = 0;
    world.ForEachActiveObject([&](const host::Object& o) {
        ++objects;
        components += o.Components().size();
        return true;
    });
    return objects;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    int exitCode = 0;
    if (!Parse(argc, argv, opt, exitCode)) return exitCode;
    host::Resources::SetDataRoot(opt.data);
    if (!opt.saveDir.empty()) host::Storage::SetRoot(opt.saveDir);
    host::RegisterHostTypes();
    OrbelSystem::RegisterOrbelInputTypes();
    OrbelSystem::RegisterWorldTypes();
    OrbelSystem::RegisterRoomTypes();
    OrbelSystem::RegisterStoryTypes();
    OrbelSystem::RegisterFlowTypes();
    OrbelSystem::RegisterSceneTypes();
    OrbelSystem::RegisterUiTypes();
    OrbelSystem::RegisterSampleTypes();

    host::World world;
    host::RenderSystem render(world);
    host::PhysicsSystem physics(world);
    host::AudioSystem audio(world);
    host::Window window;  // after the render system: closes first
    bool windowed = !opt.headless && host::Window::DisplayAvailable() && window.Open(render, "Orbel", 1024, 768);
    if (!opt.headless && !windowed) std::fprintf(stderr, "orbel: no display; running headless\n");
    if (windowed) {
        host::Input::SetSdlEventListener([&](const SDL_Event& e) { window.HandleEvent(e); });
        audio.OpenDevice();
    }
    if (!world.Scenes_().LoadScene(opt.scene)) {
        std::fprintf(stderr, "orbel: could not open scene '%s'\n", opt.scene.c_str());
        return 1;
    }
    if (!windowed && opt.frames < 0) opt.frames = 1;

    constexpr float kFrame = 1.0f / 60.0f;
    auto start = std::chrono::steady_clock::now();
    for (long f = 0; opt.frames < 0 || f < opt.frames; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        world.Step(kFrame);
        if (!windowed) continue;
        if (window.CloseRequested() || host::Input::QuitRequested()) break;
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
    if (!opt.screenshot.empty() && !render.Frame().SavePng(opt.screenshot)) {
        std::fprintf(stderr, "orbel: could not write %s\n", opt.screenshot.c_str());
        return 1;
    }
    world.Quit();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t components = 0;
    size_t objects = CountObjects(world, components);
    std::printf("orbel: scene=%s frames=%ld objects=%zu components=%zu game-time=%.3fs wall=%.3fs\n",
                opt.scene.c_str(), static_cast<long>(world.Time().frameCount), objects, components,
                world.Time().time, seconds);
    return 0;
}
