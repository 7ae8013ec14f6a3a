/*
 * Holds a tree of volume groups under one Master, and names through which code sets their volumes
 * in decibels. The mixer owns the groups in a flat list and each group points to its parent, so
 * paths and gains are worked out by walking up, and listings by searching the list for children.
 * Building from JSON starts with the default groups, then changes or extends them entry by entry.
 * SetFloat and GetFloat reach a group through its exposed parameter.
 */
#include "host/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "host/JsonFields.h"
#include "host/Log.h"

namespace host {

// At or below the mute level the gain is exactly 0; above it, each further 20 dB multiplies the
// gain by 10, up to the maximum.
float DecibelsToGain(float decibels) {
    if (!(decibels > kMuteDecibels)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kMuteDecibels;
    return std::clamp(20.0f * std::log10(gain), kMuteDecibels, kMaxDecibels);
}

std::string AudioMixerGroup::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // clamp would let NaN through, so the old volume is kept.
    if (std::isnan(decibels)) return;
    volumeDb_ = std::clamp(decibels, kMuteDecibels, kMaxDecibels);
}

// Gains multiply up to the root: 0.5 inside a parent of 0.5 gives 0.25, and a muted ancestor
// silences all below it.
float AudioMixerGroup::Gain() const {
    float g = DecibelsToGain(volumeDb_);
    return parent_ ? g * parent_->Gain() : g;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    auto master = std::make_unique<AudioMixerGroup>();
    master->mixer_ = this;
    master->name_ = "Master";
    groups_.push_back(std::move(master));
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_unique<AudioMixer>("Main");
    mixer->ExposeVolume(mixer->Master(), "MasterVolume");
    for (const char* name : {"UI", "ObjectSounds", "SFX", "BookText", "Dubbing"})
        mixer->ExposeVolume(mixer->AddGroup(name), std::string(name) + "Volume");
    return mixer;
}

// A broken document or group list gives null, while a bad entry is logged and skipped or keeps its
// valid parts. Without a list the default groups stand.
std::unique_ptr<AudioMixer> AudioMixer::FromJsonText(std::string_view text, std::string_view contextName) {
    auto json = ParseJson(text, contextName);
    if (!json) return nullptr;
    std::string context(contextName);
    if (!json->is_object()) {
        Log::Error(context + ": expected an object");
        return nullptr;
    }
    auto mixer = CreateDefault();
    if (auto n = json->find("name"); n != json->end() && n->is_string()) mixer->name_ = n->get<std::string>();
    auto groups = json->find("groups");
    if (groups == json->end()) return mixer;
    if (!groups->is_array()) {
        Log::Error(context + ": groups: expected a list");
        return nullptr;
    }
    for (size_t i = 0; i < groups->size(); ++i) {
        const Json& g = (*groups)[i];
        std::string where = context + ": groups[" + std::to_string(i) + "]";
        auto name = g.is_object() ? g.find("name") : g.end();
        if (!g.is_object() || name == g.end() || !name->is_string() || name->get<std::string>().empty()) {
            Log::Error(where + ": a group needs a name");
            continue;
        }
        AudioMixerGroup* parent = mixer->Master();
        // The search sees the default groups and the entries already read, so a parent must be
        // listed before its children.
        if (auto p = g.find("parent"); p != g.end()) {
            parent = p->is_string() ? mixer->FindGroup(p->get<std::string>()) : nullptr;
            if (!parent) {
                Log::Error(where + ": unknown parent group");
                continue;
            }
        }
        AudioMixerGroup* group = nullptr;
        // An entry with the name and parent of an existing group changes that group: one named
        // "SFX" without a parent adjusts the default SFX instead of adding a second.
        for (auto* existing : mixer->FindMatchingGroups(name->get<std::string>()))
            if (existing->Parent() == parent && existing->Name() == name->get<std::string>()) group = existing;
        if (!group) group = mixer->AddGroup(name->get<std::string>(), parent);
        if (auto v = g.find("volume"); v != g.end()) {
            float decibels = 0;
            std::string fault;
            if (detail::ReadJsonFloat(*v, decibels, fault)) group->SetVolumeDecibels(decibels);
            else Log::Error(where + ": volume: " + fault);
        }
        if (auto e = g.find("exposed"); e != g.end()) {
            if (e->is_string()) mixer->ExposeVolume(group, e->get<std::string>());
            else Log::Error(where + ": exposed: expected a string");
        }
    }
    return mixer;
}

// A null parent, or one from another mixer, is replaced by Master. The returned pointer stays
// valid while the list grows, since the list holds pointers to the groups.
AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->mixer_ = this;
    group->parent_ = parent && &parent->Mixer() == this ? parent : Master();
    group->name_ = std::move(name);
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

// A name already in use is moved to the new group, so parameter names stay unique; one group may
// have several.
void AudioMixer::ExposeVolume(AudioMixerGroup* group, std::string parameter) {
    if (!group || &group->Mixer() != this || parameter.empty()) return;
    for (auto& p : parameters_)
        if (p.name == parameter) {
            p.group = group;
            return;
        }
    parameters_.push_back({std::move(parameter), group});
}

// Lists a group before its children, and siblings in the order they were added.
void AudioMixer::CollectTree(AudioMixerGroup* group, std::vector<AudioMixerGroup*>& out) const {
    out.push_back(group);
    for (auto& g : groups_)
        if (g->parent_ == group) CollectTree(g.get(), out);
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<AudioMixerGroup*> out;
    CollectTree(Master(), out);
    return out;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    if (subPath.empty()) return out;
    for (auto* g : Groups()) {
        std::string path = g->Path();
        if (path == subPath) {
            out.push_back(g);
            continue;
        }
        // The match must begin at a path element: "SFX/Steps" finds "Master/SFX/Steps", but
        // "FX/Steps" does not, as the character before it is S.
        if (path.size() > subPath.size() && path.compare(path.size() - subPath.size(), subPath.size(), subPath) == 0 &&
            path[path.size() - subPath.size() - 1] == '/')
            out.push_back(g);
    }
    return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    auto found = FindMatchingGroups(nameOrPath);
    return found.empty() ? nullptr : found.front();
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// True tells that the parameter exists, even if the value was clamped or, being NaN, ignored.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    p->group->SetVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    decibels = p->group->VolumeDecibels();
    return true;
}

bool AudioMixer::HasParameter(std::string_view parameter) const { return FindParameter(parameter) != nullptr; }

std::vector<std::string> AudioMixer::ParameterNames() const {
    std::vector<std::string> out;
    for (auto& p : parameters_) out.push_back(p.name);
    return out;
}

}  // namespace host
