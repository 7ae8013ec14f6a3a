#pragma once
// The software mixer of a world. Each frame (at the render phase, so end-of-frame readers see this frame's
// output) it advances every playing source of the world by the frame's unscaled time: audio does not follow
// the time scale. Playing sources are mixed into a stereo block at the output rate, with the gains of their
// mixer groups and the listener volume; when an output is set the block is handed to it. Without one the
// block is made all the same, so playback time, clip ends and spectra behave the same headless.
//
//     host::AudioSystem audio(world);   // registers itself with the world; unregisters when destroyed
#include <memory>
#include <vector>

#include "host/System.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioOutput.h"

namespace host {

class AudioSource;
class World;

// The global listener volume (0..1), applied to everything mixed.
class AudioListener {
public:
    static float Volume();
    static void SetVolume(float volume);
};

class AudioSystem : public System {
public:
    explicit AudioSystem(World& world, int outputRate = 48000);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of a world, or none.
    static AudioSystem* For(const World& world);

    // The main mixer; the default layout (AudioMixer::CreateDefault) until replaced.
    AudioMixer& Mixer() { return *mixer_; }
    void SetMixer(std::unique_ptr<AudioMixer> mixer);

    // The sound device the blocks go to, or none (not owned; whoever sets it clears it before it goes).
    void SetOutput(AudioOutput* output) { device_ = output; }
    AudioOutput* Output() const { return device_; }

    int OutputRate() const { return outputRate_; }
    // Advances and mixes every playing source of the world by this many seconds.
    void Mix(float seconds);
    // The last mixed block, stereo interleaved.
    const std::vector<float>& LastOutput() const { return output_; }

    void Render() override;

private:
    World& world_;
    int outputRate_;
    std::unique_ptr<AudioMixer> mixer_;
    std::vector<AudioSource*> sources_;  // the snapshot of each mix, kept so that mixing allocates nothing
    double pendingFrames_ = 0;  // fraction of an output frame carried to the next block
    std::vector<float> output_;
    AudioOutput* device_ = nullptr;
};

}  // namespace host
