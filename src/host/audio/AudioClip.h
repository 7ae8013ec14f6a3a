#pragma once
// Decoded sound: interleaved samples in [-1, 1] at the clip's own rate. Clips are loaded by resource
// path ("AudioEffects/Pop" -> Resources/AudioEffects/Pop.wav or .ogg), decoded once and shared. A 16-bit WAV (every
// voice line) keeps its file's bytes and reads its samples from them: a line's first frame reads the file and
// decodes nothing.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Cached by path; none (and an error line naming the file and the fault) when missing or undecodable.
    static AudioClipPtr Load(std::string_view path);
    // True when a clip file exists for the path (nothing is decoded).
    static bool Exists(std::string_view path);
    static void ClearCache();

    // Decoders; contextName names the source in error lines. None on bad input.
    static AudioClipPtr FromWav(std::string name, std::string bytes, std::string_view contextName);
    static AudioClipPtr FromOgg(std::string name, const std::string& bytes, std::string_view contextName);
    // A clip made in code (tests, generated tones). Samples are interleaved; channels >= 1, frequency > 0.
    static AudioClipPtr FromSamples(std::string name, int channels, int frequency, std::vector<float> samples);

    const std::string& Name() const { return name_; }  // last element of the path ("Pop")
    const std::string& Path() const { return path_; }  // resource path, empty for clips made in code
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int Frames() const { return frames_; }  // samples per channel
    float Length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    // Sample of one channel at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const {
        if (frame < 0 || frame >= frames_) return 0.0f;
        const size_t i = static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : 0);
        if (const unsigned char* pcm = Pcm16()) return Pcm16Sample(pcm, i);
        return samples_[i];
    }
    // The samples as stored, for the mixer, which chooses the kind of clip once per block rather than per
    // sample: a 16-bit WAV's interleaved little-endian samples straight from its file (read with Pcm16Sample),
    // else the decoded ones.
    const float* Decoded() const { return samples_.data(); }
    const unsigned char* Pcm16() const {
        return pcm16_.empty() ? nullptr : reinterpret_cast<const unsigned char*>(pcm16_.data()) + pcm16At_;
    }
    static float Pcm16Sample(const unsigned char* pcm, size_t i) {
        std::int16_t v;
        if constexpr (std::endian::native == std::endian::little) std::memcpy(&v, pcm + 2 * i, 2);
        else v = static_cast<std::int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
        return v / 32768.0f;
    }

private:
    std::string name_;
    std::string path_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::vector<float> samples_;
    std::string pcm16_;  // a 16-bit WAV's file, its samples from pcm16At_ on; empty for the others
    size_t pcm16At_ = 0;
};

// A clip as designers write it in a field: its resource path, "" for none.
template <class V>
void ClipField(V& v, std::string_view name, AudioClipPtr& clip) {
    v.Property(name, [&clip] { return clip ? clip->Path() : std::string(); },
               [&clip](const std::string& path) { clip = path.empty() ? nullptr : AudioClip::Load(path); });
}

}  // namespace host
