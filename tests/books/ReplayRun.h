#pragma once
// One of the sample's recorded play-throughs (data/PlayTests/) replayed as the headless app replays it: a new
// game in the master scene, the replayer feeding the recorded strokes, a fixed 1/60 s per frame, no report
// screenshots. Drawing is optional (the headless app drops it; the window draws every frame). The frame
// benchmarks and the frame-allocation tests step it frame by frame and look at the game between frames.
// Resources and storage roots are the caller's (PrepareSampleRun).
#include <filesystem>
#include <optional>
#include <string>

#include "SampleStart.h"
#include "core/content/Content.h"
#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestRecords.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"

namespace booktest {

struct ReplayRun {
    host::World world;
    host::PhysicsSystem physics{world};
    host::AudioSystem audio{world};
    std::optional<host::RenderSystem> render;
    OrbelSystem::OrbelTestRunner* runner = nullptr;
    int frames = 0;  // stepped so far

    explicit ReplayRun(bool draw) {
        if (draw) render.emplace(world);
    }
    // The scene a recording begins in, as it keeps it; older recordings began in the master scene.
    static std::string StartScene(const std::filesystem::path& recording) {
        const auto test = OrbelSystem::RecordedTest::LoadFromFile(recording);
        return test && test->scene ? *test->scene : "MasterScene";
    }
    // Loads the recording and its first scene; false when either is missing.
    bool Start(const std::filesystem::path& recording) {
        RegisterSampleApp();
        OrbelSystem::Content::GameSettings::JumpToQuest.clear();
        OrbelSystem::Content::GameSettings::StartNewGame = true;
        host::Object* replay = world.CreateObject("Replay");
        world.KeepAcrossSceneLoads(replay);
        runner = replay->AddComponent<OrbelSystem::OrbelTestRunner>();
        runner->takeScreenshots = false;
        runner->LoadTestFile(recording);
        if (!runner->recordedTest()) return false;
        host::Screen::SetSize(runner->recordedTest()->ScreenWidth, runner->recordedTest()->ScreenHeight);
        return world.Scenes_().LoadScene(StartScene(recording));
    }
    void Frame() {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    bool Running() const { return runner->testRunning(); }
    bool Passed() const { return runner->report().Success; }
    // The replayed pointer is held down this frame.
    bool PointerDown() { return runner->currentPointerEvent() != nullptr; }
    // The game's current room, settled (no room change running); "" otherwise.
    std::string SettledRoom() const {
        const OrbelSystem::Content* content = OrbelSystem::Content::Instance();
        if (!content || OrbelSystem::Content::inRoomChange()) return {};
        return content->CurrentRoomName();
    }
};

}  // namespace booktest
