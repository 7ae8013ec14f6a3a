// Lip sync of three talking birds: the work of a frame in which all three measure (watching the source,
// reading its 64-band spectrum, choosing and showing the mouth), and whole frames with and without lip
// sync, whose difference is what lip sync adds to a frame. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/anim/Skeleton.h"
#include "host/anim/SkeletonData.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "scene/LipSync.h"
#include "scene/SceneTypes.h"
#include "support/AllocationCounter.h"

namespace {

using namespace OrbelSystem;

constexpr const char* kBird = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "beak", "bone": "root", "attachment": "rest"}],
    "skins": {"default": {"beak": {"rest": {"width": 1, "height": 1}, "half": {"width": 1, "height": 1},
                                   "open": {"width": 1, "height": 1}}}}})";

struct Aviary {
    host::World world;
    std::unique_ptr<host::AudioSystem> audio = std::make_unique<host::AudioSystem>(world);
    std::vector<LipSync*> lips;
    std::vector<host::AudioSource*> voices;

    explicit Aviary(bool withLipSync) {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});  // the facade has no start room here
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        auto data = host::SkeletonData::FromJsonText(kBird, "Skeletons/Bird.json");
        constexpr int rate = 48000;
        std::vector<float> tone(rate);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.1f * float(1 + i % 3) * std::sin(2 * std::numbers::pi_v<float> * 1500 * float(i) / rate);
        auto clip = host::AudioClip::FromSamples("Voice", 1, rate, std::move(tone));
        for (int i = 0; i < 3; ++i) {
            host::Object* bird = world.CreateObject("Bird" + std::to_string(i));
            auto* voice = bird->AddComponent<host::AudioSource>();
            voice->clip = clip;
            voice->loop = true;
            voice->Play();
            voices.push_back(voice);
            bird->AddComponent<host::Skeleton>()->SetData(data);
            if (!withLipSync) continue;
            auto* lip = bird->AddComponent<LipSync>();
            lip->SkeletonMouthSlot = "beak";
            lip->MouthMapping = {{"rest", 0}, {"half", 0.1f}, {"open", 0.3f}};
            lips.push_back(lip);
        }
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    }
    ~Aviary() {
        audio.reset();
        CoreStatics::ResetAll();
        host::Log::SetSink(nullptr);
    }
};

void Allocations(benchmark::State& state, testsupport::AllocationCounter& counter) {
    counter.Stop();
    state.counters["allocs/iter"] = benchmark::Counter(double(counter.Allocations()) / double(state.iterations()));
}

// The lip-sync work of a frame where all three birds measure.
void BM_LipSyncThreeTalkingMeasure(benchmark::State& state) {
    Aviary aviary(true);
    testsupport::AllocationCounter counter;
    for (auto _ : state) {
        for (size_t i = 0; i < aviary.lips.size(); ++i) {
            aviary.lips[i]->isPlaying(aviary.voices[i]->IsPlaying());
            aviary.lips[i]->MeasureMouth();
        }
        benchmark::ClobberMemory();
    }
    Allocations(state, counter);
}
BENCHMARK(BM_LipSyncThreeTalkingMeasure);

// Whole frames (mixing, routines) of three talking birds, with lip sync or without.
void BM_ThreeTalkingFrame(benchmark::State& state) {
    Aviary aviary(state.range(0) != 0);
    testsupport::AllocationCounter counter;
    for (auto _ : state) aviary.world.Step(1.0f / 60);
    Allocations(state, counter);
}
BENCHMARK(BM_ThreeTalkingFrame)->Arg(0)->Arg(1)->ArgName("lipSync");

}  // namespace
