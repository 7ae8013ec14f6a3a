#include <benchmark/benchmark.h>

#include <cmath>

#include "core/CoreStatics.h"
#include "core/input/OrbelInput.h"
#include "core/playtest/OrbelTestRecorder.h"
#include "host/Object.h"
#include "host/World.h"

using namespace OrbelSystem;

namespace {

struct SteppedRecorder : OrbelTestRecorder {
    using OrbelTestRecorder::OnFrame;
};

// One frame of the recorder while a stroke is drawn: strokes of 60 frames moving in a circle, then a release.
void BM_RecorderFrameWhileDrawing(benchmark::State& state) {
    CoreStatics::ResetAll();
    host::World world;
    auto* recorder = world.CreateObject("Recording")->AddComponent<SteppedRecorder>();
    int frame = 0;
    for (auto _ : state) {
        world.Time().time += 1.0 / 60.0;
        const int inStroke = frame++ % 61;
        const float angle = float(inStroke) * 0.1f;
        OrbelInput::UpdatePointer({500 + 100 * std::cos(angle), 400 + 100 * std::sin(angle)}, inStroke == 0,
                                  inStroke == 60);
        recorder->OnFrame();
    }
    benchmark::DoNotOptimize(recorder->recordedTest().pointerEvents.size());
    OrbelInput::ResetPointerState();
}
BENCHMARK(BM_RecorderFrameWhileDrawing);

// A frame without a pointer (most frames of a game).
void BM_RecorderFrameIdle(benchmark::State& state) {
    CoreStatics::ResetAll();
    host::World world;
    auto* recorder = world.CreateObject("Recording")->AddComponent<SteppedRecorder>();
    OrbelInput::ResetPointerState();
    for (auto _ : state) {
        world.Time().time += 1.0 / 60.0;
        recorder->OnFrame();
    }
}
BENCHMARK(BM_RecorderFrameIdle);

}  // namespace
