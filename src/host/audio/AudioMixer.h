#pragma once
// Mixer of named groups in a tree under "Master". Each group has a volume in decibels; a group's gain is its
// own times its parents'. Exposed parameters are named handles on group volumes ("SFXVolume",
// "BookTextVolume"), set and read in decibels, where -80 dB (or less) is silent.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Identity.h"

namespace host {

class AudioMixer;

constexpr float kMuteDecibels = -80.0f;
constexpr float kMaxDecibels = 20.0f;

// 10^(dB/20), exactly 0 at or below -80 dB.
float DecibelsToGain(float decibels);
// The inverse; -80 for a gain of 0 or less.
float GainToDecibels(float gain);

class AudioMixerGroup : public Identity {
public:
    const std::string& Name() const { return name_; }
    std::string Path() const;  // "Master/SFX"
    AudioMixerGroup* Parent() const { return parent_; }
    AudioMixer& Mixer() const { return *mixer_; }

    float VolumeDecibels() const { return volumeDb_; }
    void SetVolumeDecibels(float decibels);
    // Own gain times the parents' gains.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    std::string name_;
    float volumeDb_ = 0;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The app's layout: Master with "UI", "ObjectSounds", "SFX", "BookText" and "Dubbing"; every group's volume
    // is exposed as its name + "Volume" ("MasterVolume", "SFXVolume", "BookTextVolume", ...).
    static std::unique_ptr<AudioMixer> CreateDefault();
    // Designer layout: {"name": "Main", "groups": [{"name": "SFX", "parent": "Master", "volume": 0,
    // "exposed": "SFXVolume"}]}. Groups not named in the data keep the default layout's. None on bad input.
    static std::unique_ptr<AudioMixer> FromJsonText(std::string_view text, std::string_view contextName);

    const std::string& Name() const { return name_; }
    AudioMixerGroup* Master() const { return groups_.front().get(); }

    // Adds a group under the parent (Master when null). Names need not be unique; lookups take the first.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Exposes the group's volume under a parameter name (replacing an earlier binding of that name).
    void ExposeVolume(AudioMixerGroup* group, std::string parameter);

    // Groups whose path matches: the full path ("Master/SFX"), a trailing part of it at a '/' boundary
    // ("SFX"), in tree order (depth first, in the order added). Empty for an empty name.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    std::vector<AudioMixerGroup*> Groups() const;  // tree order

    // Exposed parameters; false when the name is not exposed (nothing changes, out is untouched).
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool HasParameter(std::string_view parameter) const;
    std::vector<std::string> ParameterNames() const;

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;
    void CollectTree(AudioMixerGroup* group, std::vector<AudioMixerGroup*>& out) const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // Master first
    std::vector<Parameter> parameters_;
};

}  // namespace host
