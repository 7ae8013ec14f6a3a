#include "host/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"

namespace host {

namespace {
float& ListenerVolume() {
    thread_local float volume = 1.0f;
    return volume;
}
std::vector<AudioSystem*>& Systems() {
    thread_local std::vector<AudioSystem*> systems;
    return systems;
}
// Queued device audio beyond this is dropped rather than let latency grow.
constexpr double kMaxQueuedSeconds = 0.25;
}  // namespace

float AudioListener::Volume() { return ListenerVolume(); }
void AudioListener::SetVolume(float volume) {
    if (std::isfinite(volume)) ListenerVolume() = std::clamp(volume, 0.0f, 1.0f);
}

AudioSystem::AudioSystem(World& world, int outputRate)
    : world_(world), outputRate_(outputRate > 0 ? outputRate : 48000), mixer_(AudioMixer::CreateDefault()) {
    world_.AddSystem(this);
    Systems().push_back(this);
}

AudioSystem::~AudioSystem() {
    CloseDevice();
    world_.RemoveSystem(this);
    auto& all = Systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

AudioSystem* AudioSystem::For(const World& world) {
    for (auto* s : Systems())
        if (&s->world_ == &world) return s;
    return nullptr;
}

void AudioSystem::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    if (mixer) mixer_ = std::move(mixer);
}

bool AudioSystem::OpenDevice() {
    if (device_) return true;
    if (!sdlAudioInit_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No audio output: ") + SDL_GetError());
            return false;
        }
        sdlAudioInit_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = outputRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("No audio output device: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInit_ = false;
}

void AudioSystem::Mix(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        output_.clear();
        return;
    }
    double exact = pendingFrames_ + static_cast<double>(seconds) * outputRate_;
    // Frame times are floats (0.02f * 8000 is 159.99999...): a hair below a whole frame counts as one.
    int frames = static_cast<int>(std::floor(exact + 1e-3));
    pendingFrames_ = std::max(0.0, exact - frames);
    output_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (frames == 0) return;
    const float listener = ListenerVolume();
    // A snapshot: nothing here destroys sources, but a source may be made while another's group resolves.
    std::vector<AudioSource*> sources = AudioSource::All();
    for (AudioSource* s : sources) {
        Object* o = s->GetObject();
        if (!o || &o->GetWorld() != &world_ || !s->IsAlive()) continue;
        AudioMixerGroup* group = s->OutputGroup();
        float gain = listener * (group ? group->Gain() : 1.0f);
        s->MixInto(output_.data(), frames, outputRate_, gain);
    }
    if (device_) {
        double queued = SDL_GetQueuedAudioSize(device_) / (2.0 * sizeof(float) * outputRate_);
        if (queued < kMaxQueuedSeconds)
            SDL_QueueAudio(device_, output_.data(), static_cast<std::uint32_t>(output_.size() * sizeof(float)));
    }
}

void AudioSystem::Render() { Mix(world_.Time().unscaledDeltaTime); }

}  // namespace host
