#pragma once
// The app's sound device on SDL (part of the SDL backend library, which only the app links): the default
// output device, fed with the blocks an AudioSystem mixes. Queued sound beyond a quarter second is dropped
// rather than let the latency grow.
//
//     host::AudioDeviceSdl speaker;   // after the audio system: closes first
//     speaker.Open(audio);
#include <cstdint>

#include "host/audio/AudioOutput.h"

namespace host {

class AudioSystem;

class AudioDeviceSdl : public AudioOutput {
public:
    AudioDeviceSdl() = default;
    ~AudioDeviceSdl() override;
    AudioDeviceSdl(const AudioDeviceSdl&) = delete;
    AudioDeviceSdl& operator=(const AudioDeviceSdl&) = delete;

    // Opens the default device at the system's output rate and makes the system play through it
    // (SDL_AUDIODRIVER=dummy works). False, with a warning, when there is none; mixing goes on either way.
    bool Open(AudioSystem& audio);
    // Detaches from the audio system and closes the device.
    void Close();
    bool IsOpen() const { return device_ != 0; }

    void Play(const float* samples, int frames) override;

private:
    AudioSystem* audio_ = nullptr;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    bool audioStarted_ = false;
};

}  // namespace host
