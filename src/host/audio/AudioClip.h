#pragma once
// Decoded sound: interleaved float samples in [-1, 1] at the clip's own rate. Clips are loaded by resource
// path ("AudioEffects/Pop" -> Resources/AudioEffects/Pop.wav or .ogg), decoded once and shared.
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
    static AudioClipPtr FromWav(std::string name, const std::string& bytes, std::string_view contextName);
    static AudioClipPtr FromOgg(std::string name, const std::string& bytes, std::string_view contextName);
    // A clip made in code (tests, generated tones). Samples are interleaved; channels >= 1, frequency > 0.
    static AudioClipPtr FromSamples(std::string name, int channels, int frequency, std::vector<float> samples);

    const std::string& Name() const { return name_; }  // last element of the path ("Pop")
    const std::string& Path() const { return path_; }  // resource path, empty for clips made in code
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int Frames() const { return frames_; }  // samples per channel
    float Length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    const std::vector<float>& Samples() const { return samples_; }
    // Sample of one channel at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const {
        if (frame < 0 || frame >= frames_) return 0.0f;
        return samples_[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : 0)];
    }

private:
    std::string name_;
    std::string path_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::vector<float> samples_;
};

// A clip as designers write it in a field: its resource path, "" for none.
template <class V>
void ClipField(V& v, std::string_view name, AudioClipPtr& clip) {
    v.Property(name, [&clip] { return clip ? clip->Path() : std::string(); },
               [&clip](const std::string& path) { clip = path.empty() ? nullptr : AudioClip::Load(path); });
}

}  // namespace host
