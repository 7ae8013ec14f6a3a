#include "PlayTestMode.h"

#include <cstdio>

#include "core/content/Content.h"
#include "core/playtest/OrbelTestRecorder.h"
#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestControls.h"
#include "host/Object.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/render/Screen.h"
#include "host/render/SpriteRenderer.h"

using namespace OrbelSystem;

namespace {

std::string FullPath(const std::string& relative) {
    auto path = host::Storage::FullPath(relative);
    return path ? path->string() : relative;
}

// Shows the replayed pointer in the window and in the report's screenshots.
void AddPointerMarker(host::World& world, host::Object* parent) {
    host::Object* marker = world.CreateObject("PositionIndicator", parent);
    auto* sprite = marker->AddComponent<host::SpriteRenderer>();
    sprite->SetSpritePath("Sprites/Spark");
    sprite->sortingOrder = 1000;
    sprite->SetEnabled(false);
    marker->AddComponent<ScreenPositionIndicator>();
}

}  // namespace

void PlayTestMode::Begin(host::World& world, bool headless) {
    if (!Active()) return;
    Content::GameSettings::JumpToQuest.clear();
    Content::GameSettings::StartNewGame = true;
    if (options_.record) {
        object_ = world.CreateObject("Recording");
        world.KeepAcrossSceneLoads(object_);
        object_->AddComponent<OrbelTestRecorder>();
        return;
    }
    object_ = world.CreateObject("Replay");
    world.KeepAcrossSceneLoads(object_);
    runner_ = object_->AddComponent<OrbelTestRunner>();
    runner_->takeScreenshots = options_.screenshots;
    runner_->LoadTestFile(options_.replay);
    AddPointerMarker(world, object_);
    if (const auto& recording = runner_->recordedTest()) {
        if (headless) host::Screen::SetSize(recording->ScreenWidth, recording->ScreenHeight);
        giveUpAt_ = recording->EndTime() + runner_->InitalReplayDelay + runner_->WaitForEvents + 10;
    }
}

bool PlayTestMode::Done(host::World& world) {
    if (!runner_) return false;
    if (!runner_->testRunning()) return true;
    gaveUp_ = world.Time().time > giveUpAt_;
    return gaveUp_;
}

int PlayTestMode::End(host::World& world) {
    if (!Active() || !object_) return 0;
    if (options_.record) {
        auto* recorder = object_->GetComponent<OrbelTestRecorder>();
        const std::string file = recorder ? FullPath(recorder->FilePath()) : std::string();
        world.DestroyImmediate(object_);
        object_ = nullptr;
        std::printf("orbel: recording written to %s\n", file.c_str());
        return 0;
    }
    if (gaveUp_)
        std::fprintf(stderr, "orbel: the replay was still waiting after %.0f s of game time\n", world.Time().time);
    const std::string file = FullPath(runner_->ReportFile());
    const std::string page = FullPath(runner_->report().Folder() + "Report.html");
    world.DestroyImmediate(object_);  // ends a test still running as quit
    object_ = nullptr;
    runner_ = nullptr;
    const TestReport report = TestReport::LoadFromFile(file).value_or(TestReport{});
    std::string notes;
    for (const std::string& note : report.Notes) notes += (notes.empty() ? "" : " | ") + note;
    std::printf("orbel: play test %s %s: %s\norbel: report %s (page %s)\n", report.ReplayedTest.c_str(),
                report.Success ? "passed" : "failed", notes.c_str(), file.c_str(), page.c_str());
    return report.Success ? 0 : 1;
}
