// Starting a line on a speech box, one frame of a typing bubble, and placing a bubble.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dialogue/DisplayedLine.h"
#include "dialogue/MarkUp.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/ui/Text.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "ui/BubblePlacement.h"
#include "ui/DialogueBox.h"
#include "ui/DialogueUI.h"
#include "ui/UiTypes.h"

using namespace OrbelSystem;

namespace {

// A presenter and a speaking entity with its box, on the sample's data.
struct Stage {
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    std::unique_ptr<host::AudioSystem> audio = std::make_unique<host::AudioSystem>(*world);
    DialogueBox* box = nullptr;

    Stage() {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
        host::Resources::SetDataRoot(data ? data : "data");
        RegisterSceneTypes();
        RegisterUiTypes();
        TextMarkup::MarkUp::Instance();
        host::Object* presenter = world->CreateObject("DialogueUI");
        auto* ui = presenter->AddComponent<DialogueUI>();
        ui->_typeWriterSettings.defaultWaitingTime = 0.05f;
        host::Object* speaker = world->CreateObject("Pip");
        speaker->AddComponent<Entity>();
        speaker->AddComponent<host::AudioSource>();
        host::Object* boxObject = world->CreateObject("SpeechBox", speaker);
        box = boxObject->AddComponent<DialogueBox>();
        host::Object* content = world->CreateObject("ActiveDialogue", world->CreateObject("Wrapper", boxObject));
        world->CreateObject("Text", content)->AddComponent<host::Text>();
        world->Step(1.0f / 60);
    }
};

LinePtr MarkedUpLine() {
    return DisplayedLine::Create("Pip", "Siehst du <w:Bär kasus=akk/>? <w:Er/> ist so <b>groß</b>! Schöne Grüße.",
                                 "00000050", "");
}

// Markup, word forms, typewriter set-up, clip lookup, and the line routine up to its first frame.
void BM_StartLine(benchmark::State& state) {
    Stage stage;
    LinePtr line = MarkedUpLine();
    for (auto _ : state) stage.box->ShowLine(line, {}, nullptr);
}
BENCHMARK(BM_StartLine)->Unit(benchmark::kMicrosecond);

// One frame of the world while a long line is being typed (the line restarts when it is written).
void BM_TypingFrame(benchmark::State& state) {
    Stage stage;
    std::string text;
    for (int i = 0; i < 12; ++i) text += "Schön, dass du da bist! Der Garten ist groß, schau dich um. ";
    LinePtr line = DisplayedLine::Create("Pip", text, "00000051", "");
    stage.box->ShowLine(line, {}, nullptr);
    int frames = 0;
    for (auto _ : state) {
        stage.world->Step(1.0f / 60);
        if (++frames == 1500) {
            state.PauseTiming();
            stage.box->ShowLine(line, {}, nullptr);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["shown"] = static_cast<double>(stage.box->TextLine()->text.size());
}
BENCHMARK(BM_TypingFrame)->Unit(benchmark::kMicrosecond);

// The sample's six positions around a speaker near the top right, where only the last ones fit.
void BM_BubblePlacement(benchmark::State& state) {
    using enum UIFollowElementArrowDirection;
    const std::vector<UIAlignPosition> positions = {
        {"UpRight", {0, 0}, {0.25f, 0.25f}, 3, DownLeft}, {"UpLeft", {1, 0}, {-0.25f, 0.25f}, 3, DownRight},
        {"Right", {0, 0.5f}, {0.5f, 0}, 3, Left},         {"Left", {1, 0.5f}, {-0.5f, 0}, 3, Right},
        {"Down", {0, 1}, {0.25f, -0.6f}, 3, UpLeft},      {"Up", {0, 0}, {0, 0.3f}, 3, DownLeft}};
    const BubbleScreen screen{1024, 768, 1, 20};
    host::Vec2 speaker{5.8f, 4.0f};
    for (auto _ : state) {
        BubbleChoice choice = PlaceOnScreen(positions, {330, 96}, false, screen, [&](size_t i) {
            return host::Vec2{512 + (speaker.x + positions[i].distance.x) * 76.8f,
                              384 + (speaker.y + positions[i].distance.y) * 76.8f};
        });
        benchmark::DoNotOptimize(choice);
    }
}
BENCHMARK(BM_BubblePlacement);

}  // namespace
