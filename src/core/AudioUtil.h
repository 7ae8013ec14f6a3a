#pragma once
// Mixer-group lookup by name or path.
#include <string_view>

namespace host {
class AudioMixer;
class AudioMixerGroup;
}  // namespace host

namespace OrbelSystem {

struct AudioUtil {
    // The first group whose path matches the name ("SFX" or "Master/SFX", as the mixer matches paths); none
    // without a mixer, for an empty name, or when no group matches.
    static host::AudioMixerGroup* GetMixerGroup(const host::AudioMixer* mixer, std::string_view groupName);
};

}  // namespace OrbelSystem
