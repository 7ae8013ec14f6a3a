/*
 * Turns each frame's unscaled time into a whole number of output frames and has every eligible
 * source of its world add itself into one stereo block. Render() calls Mix(), which works out each
 * source's gain from the listener volume and its group, then hands the block to the device if one
 * is set. Systems and the listener volume are kept per thread, so For() finds only systems made on
 * the calling thread.
 */
#include "host/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/Scratch.h"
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

void AudioSystem::Mix(float seconds) {
    // Written as a negation so that NaN is caught too; LastOutput() is then empty.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        output_.clear();
        return;
    }
    double exact = pendingFrames_ + static_cast<double>(seconds) * outputRate_;
    // Frame times are floats (0.02f * 8000 is 159.99999...): a hair below a whole frame counts as one.
    int frames = static_cast<int>(std::floor(exact + 1e-3));
    // Carries the fraction on: at 8000 Hz, frames of 1/60 s give 133, 133, then 134. The max drops
    // the tiny negative rest left when the count was nudged up.
    pendingFrames_ = std::max(0.0, exact - frames);
    output_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    // The device is never handed an empty block; the carried fraction still counts towards the
    // next one.
    if (frames == 0) return;
    const float listener = ListenerVolume();
    // A snapshot: nothing here destroys sources, but a source may be made while another's group resolves.
    // Kept from frame to frame: a frame with sounds playing allocates nothing.
    Scratch<AudioSource*> sources;
    sources->assign(AudioSource::All().begin(), AudioSource::All().end());
    for (AudioSource* s : *sources) {
        Object* o = s->GetObject();
        // The source list spans all worlds of the thread, so sources of other worlds are passed
        // over here, as are detached, loading or dead ones.
        if (!o || o->IsLoading() || &o->GetWorld() != &world_ || !s->IsAlive()) continue;
        AudioMixerGroup* group = s->OutputGroup();
        float gain = listener * (group ? group->Gain() : 1.0f);
        s->MixInto(output_.data(), frames, outputRate_, gain);
    }
    if (device_) device_->Play(output_.data(), frames);
}

void AudioSystem::Render() { Mix(world_.Time().unscaledDeltaTime); }

}  // namespace host
