#include "host/audio/AudioDeviceSdl.h"

#include <SDL.h>

#include <string>

#include "host/Log.h"
#include "host/audio/AudioSystem.h"

namespace host {

namespace {
constexpr double kMaxQueuedSeconds = 0.25;
}

AudioDeviceSdl::~AudioDeviceSdl() { Close(); }

bool AudioDeviceSdl::Open(AudioSystem& audio) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio output: ") + SDL_GetError());
        return false;
    }
    audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = audio.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("No audio output device: ") + SDL_GetError());
        Close();
        return false;
    }
    rate_ = audio.OutputRate();
    SDL_PauseAudioDevice(device_, 0);
    audio_ = &audio;
    audio.SetOutput(this);
    return true;
}

void AudioDeviceSdl::Close() {
    if (audio_ && audio_->Output() == this) audio_->SetOutput(nullptr);
    audio_ = nullptr;
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void AudioDeviceSdl::Play(const float* samples, int frames) {
    if (!device_ || frames <= 0) return;
    double queued = SDL_GetQueuedAudioSize(device_) / (2.0 * sizeof(float) * rate_);
    if (queued < kMaxQueuedSeconds)
        SDL_QueueAudio(device_, samples, static_cast<std::uint32_t>(frames) * 2 * sizeof(float));
}

}  // namespace host
