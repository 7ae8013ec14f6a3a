#pragma once
// A sound player on a scene object. The audio system (AudioSystem.h) advances every playing source by the
// frame's unscaled time, device or not, so playback time and the end of a clip behave the same headless.
//
// Rules:
// - IsPlaying() is true while the clip or a one-shot sounds, and during a PlayDelayed wait; it is false while
//   paused (UnPause resumes where it stopped) and after the clip ended (a looping clip never ends).
// - Play() restarts from 0 when already playing or paused; otherwise it starts at Time() (0 unless set while
//   stopped). Stop() and the natural end rewind to 0. Stop() also ends one-shots and a pending delay.
// - PlayOneShot() plays a clip on top, with its own position; it ignores loop, Time() and the source clip.
// - Disabling the component or deactivating its object stops it.
// - The output group is set directly or by name (outputGroupName, resolved in the world's audio system mixer
//   on the next play); no group plays straight to the listener.
#include <array>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"

namespace host {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate; 0 holds the position
    std::string outputGroupName;

    template <class V>
    void VisitFields(V& v) {
        ClipField(v, "clip", clip);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("mute", mute);
        v("volume", volume);
        v("pitch", pitch);
        v("outputAudioMixerGroup", outputGroupName);
    }

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }

    // Playback position of the clip in seconds. Setting clamps into the clip (a warning when past its end).
    float Time() const;
    void SetTime(float seconds);

    void SetOutputGroup(AudioMixerGroup* group);
    AudioMixerGroup* OutputGroup() const { return group_.Get(); }

    // Magnitudes of what the source put out over the last mixed block (the most recent 2*count samples at the
    // output rate, one channel, rectangular window, after the source volume, before group and listener). A
    // source that played nothing in the last block gives zeros. count is a power of two in [64, 1024].
    bool GetSpectrumData(float* out, int count, int channel = 0) const;
    std::array<float, 64> GetSpectrumData64(int channel = 0) const;

    // Audio system side: mixes this block (stereo, interleaved, added into out) and advances the position.
    void MixInto(float* out, int frames, int outputRate, float gain);
    // Every live source of this thread, for the audio system.
    static const std::vector<AudioSource*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;  // in clip frames
        float volume = 1;
        bool loop = false;
    };
    static constexpr int kHistory = 2048;

    bool MixVoice(Voice& voice, float* out, int frames, int outputRate, float gain, float* history,
                  int historyStart);
    void ResolveGroup();

    Voice main_;
    bool mainActive_ = false;
    float delay_ = 0;  // seconds until the main clip starts, before the first block
    long long delayFrames_ = 0;  // output frames until it starts
    bool paused_ = false;
    std::vector<Voice> oneShots_;
    Weak<AudioMixerGroup> group_;
    std::string resolvedName_;
    // Recent output per channel (ring), and whether the last block carried sound.
    std::vector<float> history_;  // left then right, kHistory each
    int historyPos_ = 0;
    bool lastBlockSounded_ = false;
};

}  // namespace host
