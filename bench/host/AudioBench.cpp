#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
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

// The same tone as a 16-bit stereo WAV file, as voice lines come.
std::string ToneWav(float seconds, float freq, int rate) {
    std::string data;
    for (size_t i = 0; i < static_cast<size_t>(seconds * rate) * 2; ++i) {
        const auto v = static_cast<std::int16_t>(0.3f * 32767 * std::sin(2 * host::kPi * freq * static_cast<float>(i / 2) / rate));
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>(v >> 8 & 0xFF);
    }
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
        return out;
    };
    const std::string fmt = le(1, 2) + le(2, 2) + le(std::uint32_t(rate), 4) + le(std::uint32_t(rate) * 4, 4) + le(4, 2) + le(16, 2);
    const std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(std::uint32_t(data.size()), 4) + data;
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

// One second of output (60 frames) with 32 looping stereo sources, resampled from 44.1 kHz to 48 kHz; the
// clip made in code (0) or read from a 16-bit WAV (1).
void BM_Mix32SourcesOneSecond(benchmark::State& state) {
    host::World world;
    host::AudioSystem audio(world, 48000);
    auto clip = state.range(0) ? host::AudioClip::FromWav("Tone", ToneWav(2.0f, 440, 44100), "Tone.wav") : Tone(2.0f, 440, 44100);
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
BENCHMARK(BM_Mix32SourcesOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Decoding a two-second stereo voice clip from its file's bytes, as a line's first frame does.
void BM_DecodeVoiceClip(benchmark::State& state) {
    const std::string wav = ToneWav(2.0f, 440, 44100);
    for (auto _ : state) benchmark::DoNotOptimize(host::AudioClip::FromWav("Tone", wav, "Tone.wav"));
}
BENCHMARK(BM_DecodeVoiceClip)->Unit(benchmark::kMicrosecond);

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
