/*
 * Plays an AudioSystem's mixed blocks by queueing them on the default SDL device. Open starts SDL
 * audio, opens the device and then hands itself to the system as its output; Close detaches it and
 * releases both. Close copes with a half-finished Open, so Open uses it both to reset and to undo
 * a failure.
 */
#include "host/audio/AudioDeviceSdl.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/Log.h"
#include "host/audio/AudioSystem.h"

namespace host {

namespace {
constexpr double kMaxQueuedSeconds = 0.25;

// While the sound library probes its drivers, the drivers' own error lines (a machine without a sound card
// prints a dozen) go nowhere: what matters is said once, in our log.
class QuietStderr {
public:
    // Works on the file descriptor, so output from C libraries is caught too; flushing first sends
    // earlier text to the real stderr.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

void NoSound(const char* reason) { Log::Info(std::string("No sound device (") + reason + "): the game runs silent."); }
}  // namespace

AudioDeviceSdl::~AudioDeviceSdl() { Close(); }

bool AudioDeviceSdl::Open(AudioSystem& audio) {
    Close();
    std::string fault;
    {
        // Lives just for this block, so stderr is restored before NoSound reports.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            fault = SDL_GetError();
        } else {
            audioStarted_ = true;
            SDL_AudioSpec want{};
            want.freq = audio.OutputRate();
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024;
            SDL_AudioSpec have{};
            // With 0 allowed changes SDL converts from the requested format itself, so the
            // requested rate holds for the sums in Play.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (!device_) fault = SDL_GetError();
        }
    }
    if (!device_) {
        NoSound(fault.empty() ? "unknown" : fault.c_str());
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
    // Another output set since then is left in place.
    if (audio_ && audio_->Output() == this) audio_->SetOutput(nullptr);
    audio_ = nullptr;
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void AudioDeviceSdl::Play(const float* samples, int frames) {
    if (!device_ || frames <= 0) return;
    // A stereo float frame takes 8 bytes: 96000 queued bytes at 48000 Hz are 0.25 s, so the new
    // block is dropped.
    double queued = SDL_GetQueuedAudioSize(device_) / (2.0 * sizeof(float) * rate_);
    if (queued < kMaxQueuedSeconds)
        SDL_QueueAudio(device_, samples, static_cast<std::uint32_t>(frames) * 2 * sizeof(float));
}

}  // namespace host
