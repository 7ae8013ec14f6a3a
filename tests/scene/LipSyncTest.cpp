/*
 * Checks that a mouth attachment on a skeleton follows the loudness of the audio source beside it.
 * The mapping choice is tested alone first; the other tests then play generated tones through a
 * real audio system and step the world at 60 frames a second. While a sound plays a routine keeps
 * choosing the mouth, and when the sound ends the first entry, the rest mouth, is shown again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SceneFixture.h"
#include "host/anim/Skeleton.h"
#include "host/anim/SkeletonData.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "scene/LipSync.h"

namespace scenetest {
namespace {

using Mapping = std::vector<LoudnessToMouthFormMapping>;

// The search runs from the second entry and stops at the first threshold above the loudness. At
// 0.2 the third entry's 0.3 stops it, giving index 1; at exactly 0.1 the second does not stop it,
// so "half" is already chosen; with no higher threshold the last entry wins.
TEST(MouthChoice, IsTheEntryBeforeTheFirstHigherThresholdFromTheSecondOn) {
    const Mapping three{{"rest", 0}, {"half", 0.1f}, {"open", 0.3f}};
    const Mapping one{{"only", 5}};
    struct Case {
        const Mapping* mapping;
        float loudness;
        size_t mouth;
    } cases[] = {
        {&three, 0.05f, 0}, {&three, 0.2f, 1}, {&three, 0.35f, 2}, {&three, 0.1f, 1},
        {&one, 0, 0},  // the first threshold is never compared
        {&one, 9, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LipSync::MouthFor(*c.mapping, c.loudness), c.mouth) << c.loudness;
}

constexpr const char* kBird = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "beak", "bone": "root", "attachment": "rest"}],
    "skins": {"default": {"beak": {"rest": {"width": 1, "height": 1}, "half": {"width": 1, "height": 1},
                                   "open": {"width": 1, "height": 1}}}}})";

// A bird whose beak follows what its audio source plays, at 60 frames a second.
struct LipSyncing : SceneFixture {
    std::unique_ptr<host::AudioSystem> audio;
    host::AudioSource* voice = nullptr;
    host::Skeleton* skeleton = nullptr;
    LipSync* lips = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        audio = std::make_unique<host::AudioSystem>(world);
        host::Object* bird = world.CreateObject("Bird");
        voice = bird->AddComponent<host::AudioSource>();
        skeleton = world.CreateObject("Body", bird)->AddComponent<host::Skeleton>();
        skeleton->SetData(host::SkeletonData::FromJsonText(kBird, "Skeletons/Bird.json"));
        lips = bird->AddComponent<LipSync>();
        lips->SkeletonMouthSlot = "beak";
        lips->MouthMapping = {{"rest", 0}, {"half", 0.1f}, {"open", 0.3f}};
    }
    void TearDown() override {
        // The audio system was built on the fixture's world, so it has to go before the base class
        // takes that world down.
        audio.reset();
        SceneFixture::TearDown();
    }
    // A tone centred on one spectrum band, so its loudness is its amplitude.
    void Say(float amplitude, float seconds = 1) {
        constexpr int rate = 48000;
        std::vector<float> samples(static_cast<size_t>(rate * seconds));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * 1500 * float(i) / rate);
        voice->clip = host::AudioClip::FromSamples("Tone", 1, rate, std::move(samples));
        voice->Play();
    }
    std::string Beak() const { return skeleton->AttachmentName("beak"); }
    // Much shorter steps than the other scene tests use, so that even a clip of a fraction of a
    // second spans several of them.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
};

TEST_F(LipSyncing, TheBeakOpensWithTheLoudnessOfTheTone) {
    struct Case {
        float amplitude;
        const char* beak;
    } cases[] = {{0.05f, "rest"}, {0.2f, "half"}, {0.35f, "open"}};
    for (const Case& c : cases) {
        // Emptied before each tone, so the expected mouth cannot be left over from the case
        // before, not even for "rest".
        skeleton->SetAttachment("beak", "");
        Say(c.amplitude);
        Steps(10);
        EXPECT_EQ(Beak(), c.beak) << c.amplitude;
        voice->Stop();
        Steps(2);
    }
}

TEST_F(LipSyncing, TheRestMouthReturnsWhenTheSoundEndsAndANewSoundStartsANewRoutine) {
    Say(0.35f, 0.3f);
    Steps(10);
    EXPECT_EQ(Beak(), "open");
    // The clip lasts 0.3 s, which is 18 steps, and 30 have now run.
    Steps(20);  // the clip has ended
    EXPECT_FALSE(lips->IsLipSyncRunning());
    EXPECT_EQ(Beak(), "rest");
    Say(0.2f);
    Steps(10);
    EXPECT_TRUE(lips->IsLipSyncRunning());
    EXPECT_EQ(Beak(), "half");
}

// The clip's 0.01 s is less than a single step of about 0.017 s, so it is over before its loudness
// can open the beak.
TEST_F(LipSyncing, ASoundShorterThanTheFirstCheckLeavesTheRestMouth) {
    Say(0.35f, 0.01f);
    Steps(4);
    EXPECT_EQ(Beak(), "rest");
    EXPECT_FALSE(lips->IsLipSyncRunning());
}

TEST_F(LipSyncing, WhileSkippingNoRoutineRunsButTheEndStillShowsTheRestMouth) {
    Content::StartForceSkip();
    // Set by hand to a mouth that the tone of 0.2 would not choose; that it stays for ten steps
    // shows that no routine writes to it.
    skeleton->SetAttachment("beak", "open");
    Say(0.2f);
    Steps(10);
    EXPECT_FALSE(lips->IsLipSyncRunning());
    EXPECT_EQ(Beak(), "open");
    voice->Stop();
    Steps(1);
    EXPECT_EQ(Beak(), "rest");
}

// The clip's 0.2 s are 12 of the 30 steps, so both the playing and the end are covered: neither
// may touch the mouth, and the empty name counts as a choice that needs no warning.
TEST_F(LipSyncing, WithoutASlotNameTheMouthIsLeftAlone) {
    lips->SkeletonMouthSlot = "";
    skeleton->SetAttachment("beak", "half");
    host::LogCapture log;
    Say(0.35f, 0.2f);
    Steps(30);
    EXPECT_EQ(Beak(), "half");
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace scenetest
