/*
 * Screens out a null mixer, which would be dereferenced, and an empty name before asking the
 * mixer.
 */
#include "core/AudioUtil.h"

#include "host/audio/AudioMixer.h"

namespace OrbelSystem {

host::AudioMixerGroup* AudioUtil::GetMixerGroup(const host::AudioMixer* mixer, std::string_view groupName) {
    if (!mixer || groupName.empty()) return nullptr;
    return mixer->FindGroup(groupName);
}

}  // namespace OrbelSystem
