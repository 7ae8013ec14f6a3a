#include "ui/HandleMixerGroupVolume.h"

#include <algorithm>

#include "core/AudioUtil.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSystem.h"

namespace OrbelSystem {

host::Registry<host::Weak<HandleMixerGroupVolume>>& HandleMixerGroupVolume::ByName() {
    static host::Registry<host::Weak<HandleMixerGroupVolume>> table;
    return table;
}

void HandleMixerGroupVolume::Register() {
    ByName().Register(mixerGroup, host::Weak<HandleMixerGroupVolume>(this));
    Apply(value);
}

void HandleMixerGroupVolume::Apply(float gain) {
    host::AudioSystem* audio = GetObject() ? host::AudioSystem::For(GetWorld()) : nullptr;
    if (!audio) return;
    if (host::AudioMixerGroup* group = AudioUtil::GetMixerGroup(&audio->Mixer(), mixerGroup))
        group->SetVolumeDecibels(host::GainToDecibels(std::clamp(gain, 0.0f, 1.0f)));
}

void HandleMixerGroupVolume::SetValue(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    if (!muted_) Apply(value);
}

void HandleMixerGroupVolume::Mute() {
    muted_ = true;
    Apply(0);
}

void HandleMixerGroupVolume::UnMute() {
    muted_ = false;
    Apply(value);
}

void HandleMixerGroupVolume::MuteMixerGroups(const std::vector<std::string>& groups) {
    for (const auto& name : groups) {
        HandleMixerGroupVolume* handler = ByName().Get(name).Get();
        if (!handler) host::Log::Error("Could not mute unknown MixerGroup " + name);
        else handler->Mute();
    }
}

void HandleMixerGroupVolume::UnMuteMixerGroups(const std::vector<std::string>& groups) {
    for (const auto& name : groups) {
        HandleMixerGroupVolume* handler = ByName().Get(name).Get();
        if (!handler) host::Log::Error("Could not unmute unknown MixerGroup " + name);
        else handler->UnMute();
    }
}

void HandleMixerGroupVolume::SaveMixerGroupVolumes(std::vector<Parasite>& volumes) {
    for (const auto& [name, weak] : ByName()) {
        HandleMixerGroupVolume* handler = weak.Get();
        if (!handler) continue;
        auto it = std::find_if(volumes.begin(), volumes.end(), [&](const Parasite& p) { return p.Key == name; });
        if (it == volumes.end()) it = volumes.insert(volumes.end(), Parasite{name, std::nullopt});
        it->Value = host::FloatToText(handler->value);
    }
}

void HandleMixerGroupVolume::LoadMixerGroupVolumes(const std::vector<Parasite>& volumes) {
    for (const Parasite& pair : volumes) {
        HandleMixerGroupVolume* handler = ByName().Get(pair.Key).Get();
        if (!handler || !pair.Value) continue;
        if (auto v = host::ParseFloat(*pair.Value)) handler->SetValue(*v);
    }
}

}  // namespace OrbelSystem
