/*
 * Wraps a recording or a replay around the app's frame loop. Begin creates one object that is kept
 * across scene loads and carries either the recorder or the runner; the other methods work through
 * it. StartScene has to come after Begin, since it asks those components, and before the scene is
 * loaded. Done is then asked after each frame, and End destroys the object and turns the outcome
 * into an exit code.
 */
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
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

using namespace OrbelSystem;

namespace {

// Falls back to the relative path when storage gives none, so there is still something to print or
// load.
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

// A band across the middle of the window, green with "passed" or red with "failed" and the first note.
void ShowVerdict(host::World& world, host::Object* parent, const TestReport& report) {
    host::Object* canvasObject = world.CreateObject("Verdict", parent);
    canvasObject->AddComponent<host::RectTransform>();
    canvasObject->AddComponent<host::Canvas>()->sortingOrder = 32000;
    host::Object* band = world.CreateObject("Band", canvasObject);
    auto* bandRect = band->AddComponent<host::RectTransform>();
    // The anchors span the whole width and 0.4 to 0.6 of the height, so the band fills the middle
    // fifth whatever the window size.
    bandRect->anchorMin = {0, 0.4f};
    bandRect->anchorMax = {1, 0.6f};
    bandRect->sizeDelta = {0, 0};
    band->AddComponent<host::Image>()->color = report.Success ? host::Color{0.1f, 0.5f, 0.2f, 0.9f}
                                                              : host::Color{0.6f, 0.1f, 0.1f, 0.9f};
    host::Object* label = world.CreateObject("Text", band);
    auto* labelRect = label->AddComponent<host::RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    // Makes the label 40 units narrower than the band, which keeps long notes off its edges.
    labelRect->sizeDelta = {-40, 0};
    auto* text = label->AddComponent<host::Text>();
    text->text = "Play test " + report.ReplayedTest + (report.Success ? " passed" : " failed");
    // Only the first note fits the band; End prints them all.
    if (!report.Success && !report.Notes.empty()) text->text += ":\n" + report.Notes.front();
    text->fontSize = 28;
    text->alignment = host::TextAnchor::MiddleCenter;
    text->color = host::Color::White();
}

// Three seconds at 60 frames per second.
constexpr long kVerdictFrames = 180;

}  // namespace

void PlayTestMode::Begin(host::World& world, bool headless) {
    if (!Active()) return;
    // Both settings are changed before the scene loads, so that the run begins as a new game and
    // not at a quest chosen earlier.
    Content::GameSettings::JumpToQuest.clear();
    Content::GameSettings::StartNewGame = true;
    // Recording wins when both modes are set: runner_ then stays null, Done stays false, and End
    // takes its recording branch.
    if (options_.record) {
        object_ = world.CreateObject("Recording");
        world.KeepAcrossSceneLoads(object_);
        object_->AddComponent<OrbelTestRecorder>();
        return;
    }
    windowed_ = !headless;
    object_ = world.CreateObject("Replay");
    world.KeepAcrossSceneLoads(object_);
    runner_ = object_->AddComponent<OrbelTestRunner>();
    runner_->takeScreenshots = options_.screenshots;
    runner_->LoadTestFile(options_.replay);
    AddPointerMarker(world, object_);
    // Without a recording giveUpAt_ stays 0, so a test still running is given up as soon as game
    // time passes 0.
    if (const auto& recording = runner_->recordedTest()) {
        if (headless) host::Screen::SetSize(recording->ScreenWidth, recording->ScreenHeight);
        // In game seconds: an end time of 60, a delay of 2 and a wait of 5 give a limit of 77.
        giveUpAt_ = recording->EndTime() + runner_->InitalReplayDelay + runner_->WaitForEvents + 10;
    }
}

std::string PlayTestMode::StartScene(const std::string& given) const {
    std::string scene = given;
    // The recorded scene is optional, and a missing one falls through to the default below.
    if (scene.empty() && runner_ && runner_->recordedTest()) scene = runner_->recordedTest()->scene.value_or("");
    if (scene.empty()) scene = "MasterScene";
    // Only a recording has this component; it is told the final choice, after the defaults are
    // applied.
    if (auto* recorder = object_ ? object_->GetComponent<OrbelTestRecorder>() : nullptr) recorder->StartScene(scene);
    return scene;
}

bool PlayTestMode::Done(host::World& world) {
    if (!runner_) return false;
    // Counts down from 180 and returns true on the call that finds 0. That call leaves -1 behind,
    // so the caller must stop at the first true or the verdict would be built again.
    if (verdictFrames_ >= 0) return verdictFrames_-- == 0;
    if (runner_->testRunning()) {
        // Measured in game time, so a slow machine does not make a replay give up sooner.
        gaveUp_ = world.Time().time > giveUpAt_;
        if (!gaveUp_) return false;
    }
    // Headless there is no band to show; a test given up here is still running and ends when End
    // destroys the object.
    if (!windowed_) return true;
    // Ends a test still waiting, so the band tells how it ended.
    if (runner_->testRunning()) runner_->EndTest(false);
    ShowVerdict(world, object_, runner_->report());
    verdictFrames_ = kVerdictFrames;
    return false;
}

int PlayTestMode::End(host::World& world) {
    // Also makes a second call harmless, as object_ is null after the first.
    if (!Active() || !object_) return 0;
    if (options_.record) {
        auto* recorder = object_->GetComponent<OrbelTestRecorder>();
        // The path is fetched first because the recorder goes away with its object.
        const std::string file = recorder ? FullPath(recorder->FilePath()) : std::string();
        world.DestroyImmediate(object_);
        object_ = nullptr;
        std::printf("orbel: recording written to %s\n", file.c_str());
        return 0;
    }
    if (gaveUp_)
        std::fprintf(stderr, "orbel: the replay was still waiting after %.0f s of game time\n", world.Time().time);
    // Both paths are copied while the runner still exists; after the destruction runner_ must not
    // be used.
    const std::string file = FullPath(runner_->ReportFile());
    const std::string page = FullPath(runner_->report().Folder() + "Report.html");
    world.DestroyImmediate(object_);  // ends a test still running as quit
    object_ = nullptr;
    runner_ = nullptr;
    // Read back from the file rather than from the runner, which is gone by now, so a test that
    // ended only with the destruction is judged by its saved report.
    const TestReport report = TestReport::LoadFromFile(file).value_or(TestReport{});
    std::string notes;
    for (const std::string& note : report.Notes) notes += (notes.empty() ? "" : " | ") + note;
    std::printf("orbel: play test %s %s: %s\norbel: report %s (page %s)\n", report.ReplayedTest.c_str(),
                report.Success ? "passed" : "failed", notes.c_str(), file.c_str(), page.c_str());
    return report.Success ? 0 : 1;
}
