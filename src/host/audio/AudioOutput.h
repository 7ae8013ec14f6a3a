#pragma once
// Where the mixer's blocks go when the app has a sound device (its device backend implements it). The mixer
// makes its blocks whether an output is set or not, so headless runs and tests behave the same.
namespace host {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // One mixed block of `frames` stereo frames, interleaved, at the mixer's output rate; never empty.
    virtual void Play(const float* samples, int frames) = 0;
};

}  // namespace host
