// An idle frame of a room with 20 sound behaviours beside 40 audio sources: 12 ambient sets of two clips
// (one playing, one counting down its pause), 4 sound effects (two waiting for their sound's end) and 4
// mutes, against the same sources alone. Nothing is mixed: the sources stay as they are, so only the
// behaviours' own checks are measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "core/content/RoomStandIn.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "IdleFrames.h"
#include "scene/SceneTypes.h"
#include "scene/SoundBehaviours.h"

namespace {

using namespace OrbelSystem;

// The empty Enter keeps the room on the root from adding entry work of its own to either variant.
class BenchRoom : public roomtest::RoomStandIn<BenchRoom> {
public:
    void Enter() override {}
};

struct NoisyRoom {
    host::World world;

    explicit NoisyRoom(bool behaviours) {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        world.Step(1.0f / 60);
        host::Object* root = world.CreateObject("Kitchen");
        // The tree is built under an inactive root and switched on in one go, so clips, play flags
        // and behaviour settings are in place before the sources wake.
        root->SetActive(false);
        root->AddComponent<BenchRoom>();
        auto clip = host::AudioClip::FromSamples("Tune", 1, 8000, std::vector<float>(8000, 0.1f));
        // All sources share one clip of 8000 samples at a rate of 8000, one second of sound; the
        // flag decides through playOnAwake which of a pair starts by itself.
        auto source = [&](host::Object* parent, bool playing) {
            auto* s = world.CreateObject("Source", parent)->AddComponent<host::AudioSource>();
            s->clip = clip;
            s->playOnAwake = playing;
            return s;
        };
        for (int i = 0; i < 20; ++i) {
            host::Object* o = world.CreateObject("Sound" + std::to_string(i), root);
            host::AudioSource* a = source(o, true);
            host::AudioSource* b = source(o, false);
            // Both variants get the same 20 objects with 2 sources each, so their difference is
            // the cost of the behaviours added below.
            if (!behaviours) continue;
            if (i < 12) {
                auto* atmo = o->AddComponent<AtmoSounds>();
                for (host::AudioSource* s : {a, b}) {
                    AtmoSoundEffect e;
                    e.audioSource = host::Weak<host::AudioSource>(s);
                    // Equal bounds leave the pause no spread. Measured in the unit passed to Step,
                    // 1e6 is 60 million frames of 1/60, so the pause should not run out while
                    // frames are timed.
                    e.MinRepeatTime = e.MaxRepeatTime = 1e6f;
                    e.PlayInCloseup = true;
                    atmo->soundEffects.push_back(e);
                }
            } else if (i < 16) {
                o->AddComponent<AudioEffect>();
            } else {
                o->AddComponent<MuteAudioWhenEnabled>()->MixerGroupsToMute = {"SFX"};
            }
        }
        root->SetActive(true);
        world.Step(1.0f / 60);  // start steps
        // Indices 12 and 13 are the first two of the four effects at 12 to 15. Without behaviours
        // those objects have no AudioEffect to fetch, hence the second condition.
        for (int i = 12; i < 14 && behaviours; ++i)
            root->FindChild("Sound" + std::to_string(i))->GetComponent<AudioEffect>()->Play([] {});
        world.Step(1.0f / 60);
    }
    // This body runs before the members are destroyed, so the statics are reset while the world
    // still exists.
    ~NoisyRoom() {
        CoreStatics::ResetAll();
        host::Log::SetSink(nullptr);
    }
};

// The room is complete before StepIdleFrames creates its allocation counter, so building it counts
// neither as time nor as allocations.
void IdleFrames(benchmark::State& state, bool behaviours) {
    NoisyRoom room(behaviours);
    scenebench::StepIdleFrames(state, room.world);
}

void BM_IdleFrameOf40AudioSources(benchmark::State& state) { IdleFrames(state, false); }
BENCHMARK(BM_IdleFrameOf40AudioSources)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWith20SoundBehaviours(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleFrameWith20SoundBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
