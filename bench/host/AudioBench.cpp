#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"

namespace {

host::AudioClipPtr Tone(float seconds, float freq, int rate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate) * 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(2 * host::kPi * freq * static_cast<float>(i / 2) / rate);
    return host::AudioClip::FromSamples("Tone", 2, rate, std::move(s));
}

// One second of output (60 frames) with 32 looping stereo sources, resampled from 44.1 kHz to 48 kHz.
void BM_Mix32SourcesOneSecond(benchmark::State& state) {
    host::World world;
    host::AudioSystem audio(world, 48000);
    auto clip = Tone(2.0f, 440, 44100);
    for (int i = 0; i < 32; ++i) {
        auto* s = world.CreateObject("Source")->AddComponent<host::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->outputGroupName = i % 2 ? "SFX" : "ObjectSounds";
        s->Play();
    }
    for (auto _ : state)
        for (int f = 0; f < 60; ++f) audio.Mix(1.0f / 60);
    state.counters["audio s/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32SourcesOneSecond)->Unit(benchmark::kMillisecond);

// The 64-band spectrum read of one playing source.
void BM_Spectrum64(benchmark::State& state) {
    host::World world;
    host::AudioSystem audio(world, 48000);
    auto* s = world.CreateObject("Voice")->AddComponent<host::AudioSource>();
    s->clip = Tone(1.0f, 1000, 48000);
    s->loop = true;
    s->Play();
    audio.Mix(1.0f / 60);
    float out[64];
    for (auto _ : state) {
        s->GetSpectrumData(out, 64);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Spectrum64);

}  // namespace
