/*
 * Checks audio from file bytes to mixed output without a sound device. Clips come from resource
 * files, hand-built WAV bytes or generated sine tones; sources play them as a world is stepped,
 * and the audio system mixes one block per frame, which the tests read back as samples, peaks or a
 * spectrum. Mixer groups and the listener volume scale that output. At 8 kHz a frame of 0.02 s is
 * a whole number of samples, so play times can be worked out by hand. A final test reads
 * components from designer JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "host/Log.h"
#include "host/Resources.h"
#include "host/World.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "support/TempDir.h"

namespace {

using host::AudioClip;
using host::AudioSource;

constexpr int kRate = 8000;
constexpr float kFrame = 0.02f;  // 160 output frames at 8 kHz

// Makes a mono sine. The default 1000 Hz at 8000 samples per second has 8 samples per cycle, so
// sample 2 falls on the crest and the block's peak equals the amplitude.
host::AudioClipPtr Tone(float seconds, float freq = 1000, int rate = kRate, float amp = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(2 * host::kPi * freq * i / rate);
    return AudioClip::FromSamples("Tone", 1, rate, std::move(s));
}

struct AudioFixture : ::testing::Test {
    AudioFixture() { host::Resources::SetDataRoot(testsupport::DataDir()); }
    // The listener volume is static and outlives the fixture, so it is put back to 1; otherwise a
    // test that lowers it would make later ones quieter.
    ~AudioFixture() override { host::AudioListener::SetVolume(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // The clip may be left out, for sources that play one-shots. A new object is made per call, so
    // several sources can sound in one world.
    AudioSource* NewSource(host::AudioClipPtr clip = nullptr) {
        auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    host::World world;
    // Declared after the world it is built on, so it is also destroyed before it.
    host::AudioSystem audio{world, kRate};
};

TEST_F(AudioFixture, ClipLengthsFromResourceFiles) {
    struct Case {
        const char* path;
        float seconds;
        float tolerance;
    } cases[] = {{"AudioEffects/Beep", 0.25f, 1e-6f},
                 {"AudioEffects/BeepLow", 0.5f, 1e-6f},
                 {"AudioEffects/Pop", 0.08f, 1e-6f},
                 {"AudioEffects/ChimeOgg", 0.4f, 0.01f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The sound files are generated separately and may be absent. The skip returns from the
        // test function, so the cases that follow are not run either.
        if (!host::Resources::Find(c.path, {".wav", ".ogg"})) GTEST_SKIP() << c.path << " not generated";
        auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), c.seconds, c.tolerance);
        EXPECT_EQ(clip, AudioClip::Load(c.path));  // cached
    }
    EXPECT_EQ(AudioClip::Load("AudioEffects/Beep")->Name(), "Beep");
}

TEST_F(AudioFixture, BadClipFilesLogAndGiveNone) {
    host::LogCapture log;
    EXPECT_FALSE(AudioClip::Load("AudioEffects/Missing"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "AudioEffects/Missing"));
    // The byte strings hold zeros, so their lengths are given explicitly; a plain literal would
    // end at the first zero. The last one announces a format chunk of 0x40 = 64 bytes but carries
    // two.
    struct Case {
        std::string bytes;
        const char* fault;
    } cases[] = {{"", "not a RIFF/WAVE file"},
                 {std::string("RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd", 24), "no format chunk"},
                 {std::string("RIFF\x10\0\0\0WAVEfmt \x40\0\0\0\x01\0", 22), "truncated format chunk"}};
    for (const auto& c : cases) {
        // Cleared per case so that an earlier message cannot satisfy the check below.
        log.Clear();
        EXPECT_FALSE(AudioClip::FromWav("x", c.bytes, "bad.wav"));
        EXPECT_TRUE(log.Contains(host::LogLevel::Error, c.fault)) << c.fault;
    }
    EXPECT_FALSE(AudioClip::FromOgg("x", "OggS garbage", "bad.ogg"));
}

// A WAV file of one format chunk and one data chunk; blockAlign 0 means channels * bits / 8.
std::string Wav(int format, int channels, int bits, const std::string& data, int blockAlign = 0) {
    // Writes the low byte first, as WAV files need: le(8000, 4) gives 40 1F 00 00, since 8000 is
    // 0x1F40.
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
        return out;
    };
    // One frame in bytes: 2 channels of 16 bits take 2 * 16 / 8 = 4. A larger value passed in
    // leaves padding after the samples.
    if (blockAlign == 0) blockAlign = channels * bits / 8;
    const std::string fmt = le(std::uint32_t(format), 2) + le(std::uint32_t(channels), 2) + le(8000, 4) +
                            le(std::uint32_t(8000 * blockAlign), 4) + le(std::uint32_t(blockAlign), 2) +
                            le(std::uint32_t(bits), 2);
    // The format fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the chunk size written here.
    // Change one and the other must follow.
    const std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(std::uint32_t(data.size()), 4) + data;
    // The outer size counts what follows it, from WAVE to the end of the data, and not the first
    // eight bytes.
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

// Each sample format decodes to the same values, by frame and channel, whether a clip keeps its file or not.
TEST_F(AudioFixture, WavSamplesDecodeByFrameAndChannel) {
    // Integer samples are scaled by their full range, so 16384 / 32768 = 0.5 and the largest
    // 16-bit value stays just below 1. 8-bit samples are unsigned with silence at 128: 192 becomes
    // (192 - 128) / 128 = 0.5. An incomplete last frame is dropped, and padding within a frame is
    // skipped.
    struct Case {
        const char* what;
        std::string wav;
        int frames;
        std::vector<float> left, right;  // per frame; right empty for mono
    } cases[] = {
        {"16-bit mono", Wav(1, 1, 16, std::string("\x00\x40\x00\xC0\xFF\x7F", 6)), 3, {0.5f, -0.5f, 32767 / 32768.0f}, {}},
        {"16-bit stereo", Wav(1, 2, 16, std::string("\x00\x40\x00\xC0\x00\x80\x00\x00", 8)), 2, {0.5f, -1}, {-0.5f, 0}},
        {"16-bit, an odd byte left over", Wav(1, 1, 16, std::string("\x00\x40\x01", 3)), 1, {0.5f}, {}},
        {"16-bit padded frames", Wav(1, 1, 16, std::string("\x00\x40\x11\x11\x00\xC0\x11\x11", 8), 4), 2, {0.5f, -0.5f}, {}},
        {"8-bit", Wav(1, 1, 8, std::string("\xC0\x40", 2)), 2, {0.5f, -0.5f}, {}},
        {"24-bit", Wav(1, 1, 24, std::string("\x00\x00\x40\x00\x00\xC0", 6)), 2, {0.5f, -0.5f}, {}},
        {"32-bit float", Wav(3, 1, 32, std::string("\x00\x00\x00\x3F\x00\x00\x00\xBF", 8)), 2, {0.5f, -0.5f}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::FromWav("x", c.wav, "test.wav");
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->Frames(), c.frames);
        for (int f = 0; f < c.frames; ++f) {
            EXPECT_FLOAT_EQ(clip->Sample(f, 0), c.left[size_t(f)]) << f;
            // Asking a mono clip for the second channel gives the first one's value, so callers
            // can treat it as stereo.
            EXPECT_FLOAT_EQ(clip->Sample(f, 1), c.right.empty() ? c.left[size_t(f)] : c.right[size_t(f)]) << f;
        }
        // Frames just outside the clip, at either end, read as silence and not as an error.
        EXPECT_EQ(clip->Sample(c.frames, 0), 0.0f);
        EXPECT_EQ(clip->Sample(-1, 0), 0.0f);
    }
}

// The mixer reads a 16-bit WAV from its bytes: a stereo clip, resampled, once through and looping, sounds as the
// same samples decoded would, to its last frame.
TEST(AudioMixing, AWavClipSoundsAsItsDecodedSamples) {
    std::string data;
    std::vector<float> decoded;
    // Interleaved stereo, two values per frame. Multiplying by 7919 and wrapping at 65536 scatters
    // the values over the 16-bit range, starting at -32768, so a swapped byte or channel would
    // show up.
    for (int i = 0; i < 2 * 500; ++i) {
        const auto v = static_cast<std::int16_t>((i * 7919) % 65536 - 32768);
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>(v >> 8 & 0xFF);
        decoded.push_back(v / 32768.0f);
    }
    auto wav = AudioClip::FromWav("x", Wav(1, 2, 16, data), "test.wav");
    auto floats = AudioClip::FromSamples("x", 2, 8000, decoded);
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        host::World a, b;
        // An output rate of 11025 differs from the clips' 8000, which forces resampling. The two
        // systems have a world each, so neither source is heard in the other mix.
        host::AudioSystem mixA{a, 11025}, mixB{b, 11025};
        for (auto [world, clip] : {std::pair{&a, wav}, std::pair{&b, floats}}) {
            auto* s = world->CreateObject("Speaker")->AddComponent<AudioSource>();
            s->clip = clip;
            s->loop = loop;
            s->Play();
        }
        for (int frame = 0; frame < 5; ++frame) {  // 0.1 s: past the clip's 500 frames
            a.Step(kFrame);
            b.Step(kFrame);
            // The blocks must match exactly, without tolerance. The clip lasts 500 / 8000 = 0.0625
            // s, so its end, or the wrap when looping, falls within the fourth block.
            ASSERT_EQ(mixA.LastOutput(), mixB.LastOutput()) << frame;
            if (frame == 0) {
                // Two silent mixes would also be equal, so the first block has to contain sound.
                EXPECT_GT(*std::max_element(mixA.LastOutput().begin(), mixA.LastOutput().end()), 0.1f);
            }
        }
    }
}

TEST_F(AudioFixture, PlayAdvancesWithFramesAndEnds) {
    auto* s = NewSource(Tone(0.1f));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    Frames(2);
    EXPECT_NEAR(s->Time(), 0.04f, 1e-4f);
    Frames(3);  // 0.1 s reached exactly: the clip ends
    EXPECT_FALSE(s->IsPlaying());
    // A clip that has ended reports time 0, not its length.
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioFixture, LoopWrapsAndNeverEnds) {
    auto* s = NewSource(Tone(0.1f));
    s->loop = true;
    s->Play();
    Frames(7);  // 0.14 s
    EXPECT_TRUE(s->IsPlaying());
    // 0.14 s played less one pass of 0.1 s leaves 0.04 s.
    EXPECT_NEAR(s->Time(), 0.04f, 1e-4f);
}

TEST_F(AudioFixture, PausedSourceIsNotPlayingAndResumesWhereItStopped) {
    auto* s = NewSource(Tone(0.2f));
    s->Play();
    Frames(2);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    Frames(5);
    // The five paused frames add nothing to the 0.04 s played before.
    EXPECT_NEAR(s->Time(), 0.04f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Frames(1);
    EXPECT_NEAR(s->Time(), 0.06f, 1e-4f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    // Unlike a pause, Stop rewinds.
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioFixture, TimeSetWhileStoppedIsWherePlayStartsAndZeroRewinds) {
    auto* s = NewSource(Tone(0.2f));
    s->SetTime(0.1f);
    s->Play();
    Frames(1);
    // The 0.1 s set beforehand plus one frame of 0.02 s.
    EXPECT_NEAR(s->Time(), 0.12f, 1e-4f);
    s->SetTime(0);
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    Frames(1);
    EXPECT_NEAR(s->Time(), 0.02f, 1e-4f);
    s->Play();  // while playing: from the start
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
}

TEST_F(AudioFixture, PlayDelayedWaitsThenPlaysTheWholeClip) {
    auto* s = NewSource(Tone(0.1f));
    s->PlayDelayed(1.0f);
    EXPECT_TRUE(s->IsPlaying());  // scheduled counts as playing
    Frames(50);                   // exactly the delay
    // 50 frames of 0.02 s use up the delay and nothing of the clip, so the five frames below play
    // it in full.
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    Frames(4);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.08f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioFixture, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    // No clip is set, so IsPlaying here depends on the one-shots alone.
    auto* s = NewSource();
    s->PlayOneShot(Tone(0.05f), 0.5f);
    s->PlayOneShot(Tone(0.1f));
    EXPECT_TRUE(s->IsPlaying());
    // At 0.06 s the 0.05 s shot is over and the 0.1 s one still sounds; two more frames end that
    // as well.
    Frames(3);
    EXPECT_TRUE(s->IsPlaying());
    Frames(2);
    EXPECT_FALSE(s->IsPlaying());
    s->PlayOneShot(Tone(1.0f));
    // Stop also cuts off one-shots, not just the source's own clip.
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioFixture, DisablingTheSourceStopsIt) {
    auto* s = NewSource(Tone(1.0f));
    s->Play();
    s->GetObject()->SetActive(false);
    // No frame is stepped in between: deactivating the object stops the source at once.
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioFixture, PitchAndResamplingKeepClipTime) {
    auto* s = NewSource(Tone(1.0f, 1000, 22050));
    s->pitch = 2;
    s->Play();
    Frames(5);
    // Time counts seconds of the clip, so pitch scales it and the sample rate does not: 5 * 0.02 s
    // * 2 = 0.2 s. In samples, 800 output frames advance 2 * 22050 / 8000 = 5.5125 each, which is
    // 4410, or 0.2 s at 22050.
    EXPECT_NEAR(s->Time(), 0.2f, 1e-3f);
}

TEST_F(AudioFixture, SpectrumOfAPureSinePeaksInItsBand) {
    // 64 bands over 0..4 kHz at 8 kHz output: 62.5 Hz per band.
    for (int band : {4, 16, 40}) {
        SCOPED_TRACE(band);
        // A whole multiple of the band width puts the tone at a band's centre, for example 16 *
        // 62.5 = 1000 Hz, so the band reads close to the tone's amplitude of 0.5.
        auto* s = NewSource(Tone(1.0f, band * 62.5f));
        s->Play();
        Frames(2);
        auto spectrum = s->GetSpectrumData64();
        int peak = 0;
        for (int k = 1; k < 64; ++k)
            if (spectrum[k] > spectrum[peak]) peak = k;
        EXPECT_EQ(peak, band);
        EXPECT_NEAR(spectrum[band], 0.5f, 0.02f);
        // The source is stopped before the next round so that two tones never overlap.
        s->Stop();
        Frames(1);
        EXPECT_EQ(s->GetSpectrumData64()[band], 0.0f);  // nothing played in the last block
    }
}

TEST_F(AudioFixture, MixerDecibelsRouteAndMute) {
    EXPECT_FLOAT_EQ(host::DecibelsToGain(0), 1.0f);
    EXPECT_NEAR(host::DecibelsToGain(-6.0206f), 0.5f, 1e-4f);
    // -80 dB is the floor and counts as true silence; the plain formula would give 0.0001. In the
    // other direction a gain of 0 maps to -80 and not to minus infinity.
    EXPECT_EQ(host::DecibelsToGain(-80), 0.0f);
    EXPECT_EQ(host::DecibelsToGain(-200), 0.0f);
    EXPECT_FLOAT_EQ(host::GainToDecibels(0), -80.0f);

    auto& mixer = audio.Mixer();
    for (const char* name : {"UI", "ObjectSounds", "SFX", "Master/SFX"}) EXPECT_TRUE(mixer.FindGroup(name)) << name;
    EXPECT_FALSE(mixer.FindGroup("FX"));  // only whole names match
    EXPECT_FALSE(mixer.FindGroup(""));
    // Starts at a value other than the expected 0, so the check shows that GetFloat wrote to it.
    float db = 1;
    EXPECT_TRUE(mixer.GetFloat("BookTextVolume", db));
    EXPECT_EQ(db, 0.0f);
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", -80));

    // Full amplitude, so the peak of a block reads directly as the total gain applied to it.
    auto* s = NewSource(Tone(1.0f, 1000, kRate, 1.0f));
    s->outputGroupName = "SFX";
    s->loop = true;
    s->Play();
    EXPECT_EQ(s->OutputGroup(), mixer.FindGroup("SFX"));
    // Looks at the latest block alone, so a frame has to be stepped after each change before its
    // effect can be measured.
    auto peak = [&] {
        float m = 0;
        for (float v : audio.LastOutput()) m = std::max(m, std::fabs(v));
        return m;
    };
    Frames(1);
    EXPECT_NEAR(peak(), 1.0f, 0.01f);
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -6.0206f));
    Frames(1);
    EXPECT_NEAR(peak(), 0.5f, 0.01f);
    host::AudioListener::SetVolume(0.5f);
    Frames(1);
    // Group and listener gains multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(peak(), 0.25f, 0.01f);
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -80));
    Frames(1);
    EXPECT_EQ(peak(), 0.0f);
    EXPECT_TRUE(s->IsPlaying());  // muted, still playing
    // The group goes back to 0 dB first, so the silence that follows can come only from the
    // master.
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", 0));
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -80));  // parents gate children
    Frames(1);
    EXPECT_EQ(peak(), 0.0f);
}

TEST_F(AudioFixture, UnknownGroupNameWarnsAndPlaysUnrouted) {
    host::LogCapture log;
    auto* s = NewSource(Tone(0.1f));
    s->outputGroupName = "Voices";
    s->Play();
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Audio mixer group not found: Voices"));
    // The source is left without a group, but it plays all the same.
    EXPECT_FALSE(s->OutputGroup());
    EXPECT_TRUE(s->IsPlaying());
}

// Faulty groups are logged without losing the mixer. A group without a parent hangs under Master,
// and Birds, with no volume of its own, takes on Music's -10 dB. Loud's volume does not fit a
// float, so the group keeps a gain of 1. DubbingVolume is present although the JSON does not name
// it.
TEST_F(AudioFixture, MixerLayoutFromDesignerData) {
    host::LogCapture log;
    auto mixer = host::AudioMixer::FromJsonText(
        R"({"name": "Book", "groups": [{"name": "Music", "volume": -10, "exposed": "MusicVolume"},
                                       {"name": "Birds", "parent": "Music"}, {"name": "Bad", "parent": "Nope"},
                                       {"name": "Loud", "volume": 1e300}]})",
        "Mixers/Book.json");
    ASSERT_TRUE(mixer);
    ASSERT_TRUE(mixer->FindGroup("Birds"));
    EXPECT_EQ(mixer->FindGroup("Birds")->Path(), "Master/Music/Birds");
    EXPECT_TRUE(mixer->FindGroup("Music/Birds"));
    EXPECT_NEAR(mixer->FindGroup("Birds")->Gain(), host::DecibelsToGain(-10), 1e-6f);
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -10.0f);
    EXPECT_TRUE(mixer->HasParameter("DubbingVolume"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Mixers/Book.json: groups[2]: unknown parent group"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Mixers/Book.json: groups[3]: volume: number out of range"));
    EXPECT_EQ(mixer->FindGroup("Loud")->Gain(), 1.0f);
}

// Stands in for the app's sound device.
struct RecordingOutput : host::AudioOutput {
    std::vector<float> played;
    // Samples are interleaved stereo, so a block holds two floats per frame.
    void Play(const float* samples, int frames) override { played.insert(played.end(), samples, samples + 2 * frames); }
};

TEST_F(AudioFixture, TheOutputPlaysEachMixedBlockUntilCleared) {
    RecordingOutput speaker;
    audio.SetOutput(&speaker);
    NewSource(Tone(0.1f))->Play();
    Frames(2);
    // Two blocks of 160 frames with two channels: 640 floats, the second half being the latest
    // block.
    ASSERT_EQ(speaker.played.size(), 2u * 2 * 160);
    EXPECT_TRUE(std::equal(audio.LastOutput().begin(), audio.LastOutput().end(), speaker.played.begin() + 2 * 160));
    // The output is a local of this test and goes away before the fixture's audio system, so the
    // pointer must not stay set. The count below shows that later blocks no longer reach it.
    audio.SetOutput(nullptr);
    Frames(1);
    EXPECT_EQ(speaker.played.size(), 2u * 2 * 160);
}

}  // namespace

#include "host/TypeRegistry.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimTypes.h"
#include "host/audio/AudioTypes.h"

namespace {

TEST_F(AudioFixture, RegisteredTypesReadTheirDesignerFields) {
    host::RegisterAudioTypes();
    host::RegisterAnimTypes();
    // Called twice on purpose: registering the same types again must do no harm.
    host::RegisterAnimTypes();
    for (const char* name : {"AudioSource", "Animator", "Skeleton", "ParticleSystem"})
        EXPECT_TRUE(host::TypeRegistry<host::Component>::Find(name)) << name;
    // The components are filled without an object or a world, so reading the fields must not rely
    // on either.
    AudioSource source;
    ASSERT_TRUE(host::FromJson(host::Json::parse(R"({"clip": "AudioEffects/Beep", "loop": true, "volume": 0.5,
                                                    "outputAudioMixerGroup": "SFX"})"),
                               source, "Scenes/Test.json"));
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->Name(), "Beep");
    EXPECT_TRUE(source.loop);
    // Written back as the resource path it was read from, not as the clip's short name Beep.
    EXPECT_EQ(host::ToJson(source)["clip"], "AudioEffects/Beep");
    host::Animator animator;
    ASSERT_TRUE(host::FromJson(host::Json::parse(R"({"controller": "Animators/Door", "speed": 2})"), animator,
                               "Scenes/Test.json"));
    // Reading the controller field also loads the controller, so no separate LoadController call
    // is needed.
    EXPECT_TRUE(animator.IsInitialized());
    EXPECT_EQ(animator.speed, 2.0f);
}

}  // namespace
