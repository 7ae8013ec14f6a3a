// The orbel executable: starts the system, opens the scene, steps a fixed 1/60 s per frame (paced to real
// time in the window) and prints a one-line summary.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "Options.h"
#include "PlayTestMode.h"
#include "books/Start.h"
#include "books/content/BooksContent.h"
#include "books/shell/Platform.h"
#include "core/AbstractEntityContent.h"
#include "core/SavedVariable.h"
#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/LinkOpener.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioDeviceSdl.h"
#include "host/audio/AudioSystem.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/render/WindowSdl.h"
#include "story/flow/FlowContext.h"
#include "ui/INotification.h"

namespace {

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

// " room=R chapter=C vars=a:1,b:True bag=N open=X,Y states=L:on,R:off badges=B:0" for a running game, in the
// books' game with " last-book=W read=A,B" before the bag; "" without one.
std::string GameSummary(host::World& world) {
    const OrbelSystem::Content* content = OrbelSystem::Content::Instance();
    if (!content) return {};
    std::string out = " room=" + content->CurrentRoomName() +
                      " chapter=" + OrbelSystem::FlowContext::NameOf(OrbelSystem::FlowContext::Active()) + " vars=";
    bool first = true;
    for (const auto& [name, variable] : OrbelSystem::SavedVariable::ByName()) {
        out += (first ? "" : ",") + name + ":" + variable->String();
        first = false;
    }
    // What is in the bag, the records left open (containers) and the states of the things in the loaded rooms
    // (the lamp, the radio), so a second run can check they were kept. `entry` gives "" for a record not listed.
    auto list = [&out](const char* label, auto&& entry) {
        out += label;
        bool none = true;
        for (const auto& [name, record] : OrbelSystem::AbstractEntityContent::ByName()) {
            if (!record || OrbelSystem::AbstractEntityContent::Resolve(record.get()) != record.get()) continue;
            const std::string listed = entry(name, *record);
            if (listed.empty()) continue;
            out += (none ? "" : ",") + listed;
            none = false;
        }
    };
    using Record = OrbelSystem::AbstractEntityContent;
    // The books' game: the book finished last and the covers shown as read.
    if (const auto* books = dynamic_cast<const OrbelSystem::BooksContent*>(content)) {
        out += " last-book=" + books->LastBook;
        list(" read=", [](const std::string& name, const Record& r) { return r.IsInState("read") ? name : ""; });
    }
    list(" bag=", [](const std::string& name, const Record& r) { return r.InInventory() ? name : ""; });
    list(" open=", [](const std::string& name, const Record& r) { return r.IsOpen() ? name : ""; });
    list(" states=", [](const std::string& name, const Record& r) {
        const bool shown = !r.state().empty() && OrbelSystem::SceneSide::FindEntity(name);
        return shown ? name + ":" + r.state() : std::string();
    });
    // What each badge counts as unread.
    out += " badges=";
    bool none = true;
    world.ForEachActiveObject([&](const host::Object& o) {
        for (const auto& component : o.Components())
            if (const auto* source = dynamic_cast<const OrbelSystem::INotification*>(component.get())) {
                out += none ? "" : ",";
                out += source->interfaceName() + ":" + std::to_string(source->notificationNumber());
                none = false;
            }
        return true;
    });
    return out;
}

// SIGTERM and SIGINT end the app as a closed window does: the frame in hand ends, the game saves and the
// saves still being written reach the disk.
volatile std::sig_atomic_t endSignal = 0;
void EndBySignal(int signal) { endSignal = signal; }

// Presses before the tap's frame, releases before the next one, through the same input state the
// window's events feed.
void InjectTaps(const app::Options& opt, long frame) {
    for (const app::Tap& tap : opt.taps) {
        if (tap.frame == frame) {
            host::Input::SetMousePresent(true);
            host::Input::SetMousePosition(tap.screen);
            host::Input::SetMouseButton(0, true);
        } else if (tap.frame + 1 == frame) {
            host::Input::SetMouseButton(0, false);
        }
    }
}

// Jolts the accelerometer away and back every frame of a shake, then lets it rest.
void InjectShakes(const app::Options& opt, long frame) {
    for (long start : opt.shakes) {
        if (frame >= start && frame < start + app::kShakeFrames)
            host::Input::SetAcceleration((frame - start) % 2 ? host::Vec3{0.6f, 0, -1} : host::Vec3{0, 0, -1});
        else if (frame == start + app::kShakeFrames)
            host::Input::SetAcceleration({0, 0, -1});
    }
}

}  // namespace

int main(int argc, char** argv) {
    app::Options opt;
    int exitCode = 0;
    if (!app::Parse(argc, argv, opt, exitCode)) return exitCode;
    host::Resources::SetDataRoot(opt.data);
    if (!opt.saveDir.empty()) host::Storage::SetRoot(opt.saveDir);
    OrbelSystem::StartOrbelSystem();
    // Every start draws anew (the parents' gate asks another sum); a scripted run may fix the draws.
    host::Random::Default().Seed(opt.seed.value_or(
        static_cast<unsigned long>(std::chrono::system_clock::now().time_since_epoch().count())));
    // Before the window opens: the display library then leaves these handlers in place.
    std::signal(SIGTERM, EndBySignal);
    std::signal(SIGINT, EndBySignal);

    host::World world;
    host::RenderSystem render(world);
    host::PhysicsSystem physics(world);
    host::AudioSystem audio(world);
    host::Screen::SetReferenceSize(1024, 768);  // the size the interface is laid out for
    host::WindowSdl window;         // after the render system: closes first
    host::AudioDeviceSdl speaker;   // after the audio system: closes first
    bool windowed = !opt.headless && host::WindowSdl::DisplayAvailable() && window.Open(render, "Orbel", 1024, 768);
    if (!opt.headless && !windowed) std::fprintf(stderr, "orbel: no display; running headless\n");
    if (windowed) speaker.Open(audio);
    // This is the desktop build. In a window the parents' links open with the system's handler; headless,
    // or where there is none, they are not offered.
    OrbelSystem::Platform::Identity().kind = OrbelSystem::PlatformKind::Standalone;
    std::optional<host::LinkOpener> links;
    if (std::string handler = windowed ? host::LinkOpener::FindOnPath() : std::string(); !handler.empty()) {
        links.emplace(std::move(handler));
        OrbelSystem::Platform::SetLinkOpener([&links](std::string_view url) { return links->Open(url); });
    }
    PlayTestMode playTest(opt.playTest);
    playTest.Begin(world, !windowed);
    // Nobody sees a headless replay's frames; the report's pictures draw themselves.
    if (playTest.Replaying() && !windowed && opt.screenshot.empty()) world.RemoveSystem(&render);
    opt.scene = playTest.Active() ? playTest.StartScene(opt.scene) : opt.scene.empty() ? "StartMenu" : opt.scene;
    if (!world.Scenes_().LoadScene(opt.scene)) {
        std::fprintf(stderr, "orbel: could not open scene '%s'\n", opt.scene.c_str());
        return 1;
    }
    if (!windowed && opt.frames < 0 && !playTest.Replaying()) opt.frames = 1;

    // A fixed step, so a run with the same input plays the same way in the window, headless and in tests.
    constexpr float kFrame = 1.0f / 60.0f;
    auto start = std::chrono::steady_clock::now();
    for (long f = 0; opt.frames < 0 || f < opt.frames; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        InjectTaps(opt, f);
        InjectShakes(opt, f);
        for (const app::Signal& signal : opt.signals)
            if (signal.frame == f) std::raise(signal.number);
        for (long blur : opt.blurs)
            if (blur == f) world.FocusChanged(false);
        world.Step(kFrame);
        if (playTest.Done(world) || endSignal) break;
        if (!windowed) continue;
        if (host::Input::QuitRequested() || window.CloseRequested()) break;
        if (std::optional<bool> focused = window.TakeFocusChange()) world.FocusChanged(*focused);
        if (links) links->Reap();
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
    if (!opt.screenshot.empty() && !render.Frame().SavePng(opt.screenshot)) {
        std::fprintf(stderr, "orbel: could not write %s\n", opt.screenshot.c_str());
        return 1;
    }
    const int playTestResult = playTest.End(world);
    const std::string game = GameSummary(world);
    world.Quit();
    OrbelSystem::Platform::SetLinkOpener({});
    host::Storage::FlushWrites();  // an autosave handed to the writer thread is on disk before the end
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t components = 0;
    size_t objects = CountObjects(world, components);
    std::printf("orbel: scene=%s frames=%ld objects=%zu components=%zu game-time=%.3fs wall=%.3fs%s\n",
                opt.scene.c_str(), static_cast<long>(world.Time().frameCount), objects, components,
                world.Time().time, seconds, game.c_str());
    return playTestResult;
}
