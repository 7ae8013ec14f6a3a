/*
 * Plays one main clip and overlapping one-shots per source, resampling them into the stereo block
 * handed to MixInto(). Play(), Pause() and Stop() only change state; positions advance and clips
 * end inside MixInto(), which runs MixVoice() for each voice. The same pass adds the samples,
 * before group and listener gain, to a ring of recent output that GetSpectrumData() reads. Sources
 * list themselves per thread, so one has to be destroyed on the thread that made it.
 */
#include "host/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/Spectrum.h"

namespace host {

namespace {
std::vector<AudioSource*>& Registry() {
    thread_local std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() {
    auto& all = Registry();
    auto it = std::find(all.begin(), all.end(), this);
    // Fills the gap with the last entry, so nothing shifts but the order of All() changes.
    if (it != all.end()) {
        *it = all.back();
        all.pop_back();
    }
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ResolveGroup() {
    if (group_ || outputGroupName.empty() || resolvedName_ == outputGroupName) return;
    // Recorded before the lookup, so a name that is not found is warned about once and not
    // searched again until outputGroupName changes.
    resolvedName_ = outputGroupName;
    AudioSystem* system = GetObject() ? AudioSystem::For(GetWorld()) : nullptr;
    AudioMixerGroup* found = system ? system->Mixer().FindGroup(outputGroupName) : nullptr;
    if (!found) {
        Log::Warning("Audio mixer group not found: " + outputGroupName +
                     (GetObject() ? " (" + GetObject()->HierarchyPath() + ")" : std::string()));
        return;
    }
    group_ = found;
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group) {
    group_ = group;
    outputGroupName = group ? group->Name() : std::string();
    resolvedName_ = outputGroupName;
}

void AudioSource::Play() {
    ResolveGroup();
    bool restart = mainActive_ || paused_;
    paused_ = false;
    delay_ = 0;
    delayFrames_ = 0;
    if (!clip) {
        mainActive_ = false;
        return;
    }
    // A position set with SetTime() while stopped is kept if it belongs to the clip now assigned;
    // a restart or another clip begins at 0.
    double start = restart || main_.clip != clip ? 0.0 : main_.position;
    // loop is copied into the voice, so a later change waits for the next Play(), while volume and
    // pitch are read at each block.
    main_ = Voice{clip, start, 1.0f, loop};
    mainActive_ = true;
}

void AudioSource::PlayDelayed(float seconds) {
    Play();
    // Set after Play(), which clears an earlier delay. mainActive_ is already true, so IsPlaying()
    // holds through the wait.
    if (mainActive_) delay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot without a clip" +
                     (GetObject() ? " (" + GetObject()->HierarchyPath() + ")" : std::string()));
        return;
    }
    ResolveGroup();
    // A one-shot added while paused stays silent until UnPause() or Play() clears the flag.
    oneShots_.push_back(Voice{std::move(oneShot), 0.0, std::max(0.0f, volumeScale), false});
}

// delayFrames_ may keep a leftover count: MixInto() reads it only while the main clip is active,
// and Play() zeroes it.
void AudioSource::Stop() {
    mainActive_ = false;
    main_.position = 0;
    delay_ = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // With nothing playing the flag stays clear; otherwise the next Play() would count as a
    // restart and drop a position set by SetTime().
    if (mainActive_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::IsPlaying() const { return !paused_ && (mainActive_ || !oneShots_.empty()); }

float AudioSource::Time() const {
    const AudioClip* c = main_.clip.get();
    // While playing, the time follows the voice's own clip even if the clip field has changed;
    // when stopped, a position kept for another clip reads as 0.
    if (!c || (!mainActive_ && main_.clip != clip)) return 0.0f;
    return static_cast<float>(main_.position / c->Frequency());
}

void AudioSource::SetTime(float seconds) {
    // Takes up the assigned clip while stopped, so that Play() finds the same clip and keeps this
    // position.
    if (!mainActive_) main_.clip = clip;
    const AudioClip* c = main_.clip.get();
    if (!c || !std::isfinite(seconds)) return;
    double frames = static_cast<double>(seconds) * c->Frequency();
    if (frames >= c->Frames() || frames < 0) {
        Log::Warning("Audio position " + std::to_string(seconds) + " s is outside the clip " + c->Name());
        // Asking for 2 s in a clip of 44100 frames at 44100 Hz gives frame 44099, the last; an
        // empty clip gives 0.
        frames = std::clamp(frames, 0.0, std::max(0.0, c->Frames() - 1.0));
    }
    main_.position = frames;
}

namespace {
// One voice's block, reading the clip through `sample(frame, channel)` (0 past its end); false when a clip that
// does not loop ended. Everything by value: the compiler keeps it in registers while it adds into `out`.
template <int historySize, class ReadSample>
bool MixClip(ReadSample sample, int clipFrames, bool stereo, bool loop, double step, float level, float gain,
             double& position, float* out, int frames, float* history, int historyStart) {
    double pos = position;
    for (int i = 0; i < frames; ++i) {
        int index = static_cast<int>(pos);
        float frac = static_cast<float>(pos - index);
        int nextIndex = index + 1;
        // A loop blends its last frame into frame 0, so the seam has no gap; otherwise the last
        // frame blends towards the 0 read past the end.
        if (nextIndex >= clipFrames && loop) nextIndex = 0;
        float l = Lerp(sample(index, 0), sample(nextIndex, 0), frac) * level;
        float r = stereo ? Lerp(sample(index, 1), sample(nextIndex, 1), frac) * level : l;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        int h = (historyStart + i) % historySize;
        // The history takes the sample without the gain, and adds it, so overlapping voices sum as
        // they do in out.
        history[h] += l;
        history[historySize + h] += r;
        pos += step;
        if (pos >= clipFrames) {
            if (!loop) {
                position = 0;
                return false;
            }
            // A step can be longer than a short clip, so one subtraction would not do: with 4
            // frames, position 3 and step 6 give 9, which wraps to 1.
            pos = std::fmod(pos, static_cast<double>(clipFrames));
        }
    }
    position = pos;
    return true;
}
}  // namespace

bool AudioSource::MixVoice(Voice& voice, float* out, int frames, int outputRate, float gain, float* history,
                           int historyStart) {
    const AudioClip& c = *voice.clip;
    const int clipFrames = c.Frames();
    // An empty clip ends at once; MixClip() needs at least one frame to read and wrap over.
    if (clipFrames == 0) return false;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz steps by 0.5. A
    // negative pitch counts as 0.
    const double step = static_cast<double>(c.Frequency()) * std::max(0.0f, pitch) / outputRate;
    const float level = std::clamp(volume, 0.0f, 1.0f) * voice.volume;
    const int channels = c.Channels();
    // The sample format is chosen once per voice: each lambda gets its own MixClip(), so the inner
    // loop does not test for it.
    if (const unsigned char* pcm = c.Pcm16()) {
        auto sample = [pcm, channels, clipFrames](int frame, int channel) {
            if (frame < 0 || frame >= clipFrames) return 0.0f;
            return AudioClip::Pcm16Sample(pcm, static_cast<size_t>(frame) * channels + channel);
        };
        return MixClip<kHistory>(sample, clipFrames, channels > 1, voice.loop, step, level, gain, voice.position, out,
                                 frames, history, historyStart);
    }
    auto sample = [decoded = c.Decoded(), channels, clipFrames](int frame, int channel) {
        if (frame < 0 || frame >= clipFrames) return 0.0f;
        return decoded[static_cast<size_t>(frame) * channels + channel];
    };
    return MixClip<kHistory>(sample, clipFrames, channels > 1, voice.loop, step, level, gain, voice.position, out,
                             frames, history, historyStart);
}

void AudioSource::MixInto(float* out, int frames, int outputRate, float gain) {
    if (frames <= 0 || outputRate <= 0) return;
    if (paused_ || (!mainActive_ && oneShots_.empty())) {
        lastBlockSounded_ = false;
        return;
    }
    if (history_.empty()) history_.assign(2 * kHistory, 0.0f);
    float* history = history_.data();  // both channels: [0, kHistory) left, [kHistory, 2 kHistory) right
    // Voices add into the ring, so this block's cells must be zeroed before the first one mixes.
    for (int i = 0; i < std::min(frames, kHistory); ++i) {
        int h = (historyPos_ + i) % kHistory;
        history[h] = 0;
        history[kHistory + h] = 0;
    }
    // Muting only zeroes the gain: positions still advance, clips still end and the spectrum still
    // sees the sound.
    const float outGain = mute ? 0.0f : gain;
    if (mainActive_) {
        int start = 0;
        if (delay_ > 0) {  // seconds, counted in output frames from the first block on
            delayFrames_ = std::llround(static_cast<double>(delay_) * outputRate);
            delay_ = 0;
        }
        if (delayFrames_ > 0) {
            // The clip can start inside a block: a delay of 480 frames with blocks of 256 skips
            // the first block whole and starts at frame 224 of the second.
            start = static_cast<int>(std::min<long long>(delayFrames_, frames));
            delayFrames_ -= start;
        }
        if (start < frames &&
            !MixVoice(main_, out + 2 * start, frames - start, outputRate, outGain, history, historyPos_ + start))
            mainActive_ = false;
    }
    for (size_t i = 0; i < oneShots_.size();) {
        // The next one-shot moves into the erased slot, so the index advances only when the voice
        // goes on.
        if (!MixVoice(oneShots_[i], out, frames, outputRate, outGain, history, historyPos_))
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    historyPos_ = (historyPos_ + frames) % kHistory;
    lastBlockSounded_ = true;
}

bool AudioSource::GetSpectrumData(float* out, int count, int channel) const {
    // An FFT for count bands takes 2 * count samples, and the ring holds 2048, hence the upper
    // limit of 1024.
    if (count < 64 || count > kHistory / 2 || (count & (count - 1)) != 0) {
        Log::Warning("Spectrum size must be a power of two from 64 to 1024");
        for (int i = 0; i < count; ++i) out[i] = 0;
        return false;
    }
    if (!lastBlockSounded_ || history_.empty()) {
        for (int i = 0; i < count; ++i) out[i] = 0;
        return true;
    }
    const int n = count * 2;
    const float* ring = history_.data() + (channel > 0 ? kHistory : 0);
    // On the stack: lip sync reads this every few frames, and a frame allocates nothing.
    std::array<float, kHistory> block;
    // historyPos_ is the next cell to write, so the block ends just before it. At position 100
    // with 128 samples it reads cells 2020 to 2047, then 0 to 99; adding kHistory keeps the index
    // from going negative.
    for (int i = 0; i < n; ++i) block[static_cast<size_t>(i)] = ring[(historyPos_ - n + i + kHistory) % kHistory];
    return ComputeSpectrum(block.data(), count, out);
}

std::array<float, 64> AudioSource::GetSpectrumData64(int channel) const {
    std::array<float, 64> out{};
    GetSpectrumData(out.data(), 64, channel);
    return out;
}

}  // namespace host
