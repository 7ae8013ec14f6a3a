/*
 * Runs ambient sounds, single effects, pausing and muting against an audio system in a test world,
 * a quarter of a second per frame. Sources hang under one speakers object, and the ambient tests
 * compare a text trace of which clips started in which frame. The other tests look at playing
 * time, callbacks or the journal. Objects are filled in while inactive where a component needs its
 * settings on being enabled.
 */
#include "core/content/ContentFixture.h"
#include "core/content/MuteJournal.h"

#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "scene/SceneScripts.h"
#include "scene/SceneTypes.h"
#include "scene/SoundBehaviours.h"

namespace contenttest {

// The audio system is built on the world and owned here, while the content and the speakers are
// plain pointers. The system must therefore be gone before the base fixture tears the world down.
struct SoundBehaviours : ContentFixture {
    TestContent* content = nullptr;
    std::unique_ptr<host::AudioSystem> audio;
    host::Object* speakers = nullptr;  // holds the sources

    void SetUp() override {
        ContentFixture::SetUp();
        RegisterSceneTypes();
        audio = std::make_unique<host::AudioSystem>(*world);
        content = MakeContent("Kitchen");
        ASSERT_TRUE(RunUntilStarted(content));
        speakers = world->CreateObject("Speakers");
        // Drops the entries made while the content started, because the mute test compares the
        // whole journal.
        journal.clear();
    }
    void TearDown() override {
        audio.reset();
        ContentFixture::TearDown();
    }
    static host::AudioClipPtr Clip(const std::string& name, float seconds) {
        // One channel at 8000 samples a second, so 0.6 s becomes 4800 samples. The constant level
        // does not matter; only the length does.
        return host::AudioClip::FromSamples(name, 1, 8000, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f));
    }
    // A source of its own object under the speakers, named after its clip.
    host::AudioSource* Source(const std::string& name, float seconds, host::Object* parent = nullptr) {
        // The object takes the clip's name because Starts prints object names. It looks only at
        // direct children of the speakers, so a source given another parent is left out of the
        // trace.
        auto* source = world->CreateObject(name, parent ? parent : speakers)->AddComponent<host::AudioSource>();
        source->clip = Clip(name, seconds);
        return source;
    }
    AtmoSoundEffect Effect(host::AudioSource* source, float repeat, bool exclusive = false, bool inCloseup = false) {
        AtmoSoundEffect e;
        e.audioSource = host::Weak<host::AudioSource>(source);
        // Equal bounds leave no room for chance, which makes the start frames predictable.
        e.MinRepeatTime = e.MaxRepeatTime = repeat;
        e.PlayExclusive = exclusive;
        e.PlayInCloseup = inCloseup;
        return e;
    }
    AtmoSounds* Ambient(std::vector<AtmoSoundEffect> effects) {
        auto* object = world->CreateObject("Ambient");
        // Room and effects are filled in while the object is inactive, so they are complete when
        // the component is enabled.
        object->SetActive(false);
        auto* atmo = object->AddComponent<AtmoSounds>();
        atmo->_room = host::Weak<host::Component>(TestRoom::ByName()["Kitchen"]);
        atmo->soundEffects = std::move(effects);
        object->SetActive(true);
        return atmo;
    }
    // Frames of 0.25 s; per frame the clips that started in it, "|" between frames.
    std::string Starts(int frames) {
        std::string trace;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (i) trace += "|";
            // A clip that began in this frame has played at most 0.25 s, and one from the frame
            // before is already at 0.5 s. The limit of 0.26 tells them apart with a little room
            // for rounding.
            std::string frame;
            for (host::Object* o : speakers->Children())
                if (auto* s = o->GetComponent<host::AudioSource>(); s && s->IsPlaying() && s->Time() <= 0.26f)
                    frame += (frame.empty() ? "" : " ") + o->Name();
            trace += frame;
        }
        return trace;
    }
    // Gives a room change at most 40 frames, or 10 s, and then reports failure instead of looping
    // forever.
    bool Settled() {
        for (int i = 0; i < 40 && Content::inRoomChange(); ++i) Frames(1);
        return !Content::inRoomChange();
    }
};

TEST_F(SoundBehaviours, AClipPlaysAgainWhenItsPauseFromItsLastStartHasRunOut) {
    // A 0.6 s clip with a 1 s pause: four silent frames, then three frames of play.
    Ambient({Effect(Source("Drip", 0.6f), 1)});
    // The first start is in frame 4, after 1 s. The sound ends during frame 6, and frames 7 to 10
    // make up the next pause.
    EXPECT_EQ(Starts(10), "|||Drip||||||Drip");
}

TEST_F(SoundBehaviours, AnExclusiveClipPlayingFirstHoldsTheOthersBack) {
    // While Waves plays, Gull neither starts nor counts down; while Gull plays, Waves waits.
    Ambient({Effect(Source("Waves", 0.6f), 0.5f, true), Effect(Source("Gull", 0.6f), 0.5f)});
    // Both count in frame 1, then Waves, listed first, starts in frame 2. Gull keeps its one
    // counted frame and needs only one more once Waves has ended, so it starts in frame 5.
    EXPECT_EQ(Starts(8), "|Waves|||Gull|||Waves");
}

TEST_F(SoundBehaviours, TwoExclusiveClipsTakeTurnsAndKeepTheRestQuiet) {
    // Even when both are due in the same frame, the exclusive clips play one at a time, and Bird, always
    // held back by one of them, never gets to count down.
    Ambient({Effect(Source("Rain", 0.6f), 0.5f, true), Effect(Source("Storm", 0.6f), 0.25f, true),
             Effect(Source("Bird", 0.6f), 0.25f)});
    // Storm needs one frame and starts at once. In frame 4 both are due, and Rain goes first
    // because it is listed first; Storm follows in frame 7.
    EXPECT_EQ(Starts(8), "Storm|||Rain|||Storm|");
}

TEST_F(SoundBehaviours, UnderACloseUpOnlyClipsThatMayPlayThereStartOrCountDown) {
    Ambient({Effect(Source("Clock", 0.6f), 0.75f), Effect(Source("Fridge", 0.6f), 0.75f, false, true)});
    content->LoadScene("Shelf");
    // The trace may begin only after the change. Fridge then needs its full 0.75 s, three frames,
    // so the change itself must not have used up any of its pause.
    ASSERT_TRUE(Settled());
    ASSERT_EQ(content->CurrentRoomName(), "Shelf");
    EXPECT_EQ(Starts(4), "||Fridge|");
}

TEST_F(SoundBehaviours, AClipPausedWithTheGameIsNotRestartedAndPlaysOnWhereItStopped) {
    host::AudioSource* radio = Source("Radio", 1.0f);
    radio->GetObject()->SetActive(false);
    radio->GetObject()->AddComponent<::PauseAudioWhenGamePaused>();
    radio->GetObject()->SetActive(true);
    Ambient({Effect(radio, 0.25f)});
    Frames(2);  // started, 0.5 s in
    ASSERT_TRUE(radio->IsPlaying());
    Content::gamePaused(true);
    // Eight frames are 2 s, longer than the clip and its repeat pause together, so a paused source
    // mistaken for a finished one would be started again. After resuming, 0.75 s is the old 0.5
    // plus one frame; a restart would show 0.25.
    Frames(8);
    EXPECT_TRUE(radio->IsPaused());
    EXPECT_NEAR(radio->Time(), 0.5f, 1e-3);
    Content::gamePaused(false);
    Frames(1);
    EXPECT_NEAR(radio->Time(), 0.75f, 1e-3);
}

// A 0.6 s sound ends during the third frame and the callback follows in the fourth. The pause
// covers frames 2 to 5, which moves the callback by four frames to the eighth. A plain stop still
// calls back, one frame later, while aborting the callbacks drops it.
TEST_F(SoundBehaviours, AnEffectCallsBackWhenItsSoundHasEnded) {
    struct Case {
        const char* name;
        int stopAfter;  // frames; -1: not stopped
        bool abortCallbacks;
        bool pausedWithGame;
        int framesToCallback;  // -1: never
    };
    const std::vector<Case> cases = {
        {"played out", -1, false, false, 4},
        {"stopped, the callback at its next check", 1, false, false, 2},
        {"stopped with its callbacks", 1, true, false, -1},
        {"paused with the game meanwhile", -1, false, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::AudioSource* source = Source(std::string("Pop") + c.name, 0.6f);
        auto* object = source->GetObject();
        object->SetActive(false);
        auto* effect = object->AddComponent<AudioEffect>();
        if (c.pausedWithGame) object->AddComponent<::PauseAudioWhenGamePaused>();
        object->SetActive(true);
        Frames(1);  // start steps
        // The callback reads frame by reference, so the loop below must advance this variable and
        // not one of its own.
        int calledAt = -1, frame = 0;
        EXPECT_TRUE(effect->Play([&] { calledAt = frame; }));
        EXPECT_TRUE(effect->isPlaying());
        for (frame = 1; frame <= 10; ++frame) {
            if (c.pausedWithGame) Content::gamePaused(frame >= 2 && frame < 6);
            Frames(1);
            if (frame == c.stopAfter) effect->Stop(c.abortCallbacks);
        }
        EXPECT_EQ(calledAt, c.framesToCallback);
        object->Destroy();
    }
}

TEST_F(SoundBehaviours, AnEffectWithoutSourceDoesNotPlayAndIsListedByName) {
    auto* object = world->CreateObject("Bell");
    auto* silent = object->AddComponent<AudioEffect>();
    bool called = false;
    // A refused Play also drops its callback, which is why frames are run before the flag is
    // checked.
    EXPECT_FALSE(silent->Play([&] { called = true; }));
    EXPECT_FALSE(silent->Stop(false));
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(AudioEffect::ByName().Get("Bell").Get(), silent);
    // A second effect of the same name takes over the entry, so a lookup gives the latest one.
    auto* later = world->CreateObject("Bell")->AddComponent<AudioEffect>();
    EXPECT_EQ(AudioEffect::ByName().Get("Bell").Get(), later);
    EXPECT_EQ(later->name(), "Bell");
}

TEST_F(SoundBehaviours, MutingFollowsTheEnabledFlag) {
    MuteJournal mixer;
    // Declared after the mixer and so destroyed before it; the installed side never outlives the
    // object it refers to.
    InstalledSide<IInterfaceSide> installed(mixer);
    auto* object = world->CreateObject("Menu");
    object->SetActive(false);
    object->AddComponent<MuteAudioWhenEnabled>()->MixerGroupsToMute = {"Dubbing", "BookText"};
    object->SetActive(true);
    object->SetActive(false);
    // Groups are unmuted in the order they were listed, not in reverse.
    EXPECT_EQ(journal, (std::vector<std::string>{"mute Dubbing", "mute BookText", "unmute Dubbing", "unmute BookText"}));
}

}  // namespace contenttest
