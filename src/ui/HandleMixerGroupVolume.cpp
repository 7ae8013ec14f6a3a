/*
 * Keeps mixer group volumes in decibels in step with their sliders, and lets other code mute, save
 * and load them by group name. Each handler enters itself in a shared table under its group name,
 * and the static methods find it there. Changes from a slider, a load or a mute all end in
 * WriteParameter. MuteMixerGroup works apart from that table: its toggle writes a mixer parameter
 * directly.
 */
#include "ui/HandleMixerGroupVolume.h"

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/audio/AudioMixer.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"

namespace OrbelSystem {

host::Registry<host::Weak<HandleMixerGroupVolume>>& HandleMixerGroupVolume::ByName() {
    static host::Registry<host::Weak<HandleMixerGroupVolume>> table;
    return table;
}

host::AudioMixer* HandleMixerGroupVolume::MainMixer() {
    Content* content = Content::Instance();
    return content ? content->MainMixer() : nullptr;
}

host::Slider* HandleMixerGroupVolume::slider() {
    if (!_slider) _slider = GetComponent<host::Slider>();
    return _slider.Get();
}

// Has to run before the static methods can reach this group by name. The listener is removed
// first, so registering again leaves just one.
void HandleMixerGroupVolume::Register() {
    ByName().Register(mixerGroupName, host::Weak<HandleMixerGroupVolume>(this));
    if (host::Slider* s = slider()) {
        s->onValueChanged.Remove(*this);
        s->onValueChanged.Add(*this, [this](float value) { HandleSliderChange(value); });
    }
}

void HandleMixerGroupVolume::HandleSliderChange(float value) {
    // Stops the echo: currentValue writes the slider, and a change notice from that write would
    // otherwise come back here and start over.
    if (inValueChange) return;
    inValueChange = true;
    currentValue(value);
    inValueChange = false;
}

void HandleMixerGroupVolume::WriteParameter() const {
    // Group "Music" writes the parameter "MusicVolume". Muting replaces only what the mixer gets;
    // _currentValue survives, so unmuting brings the former volume back.
    if (host::AudioMixer* mixer = MainMixer())
        mixer->SetFloat(mixerGroupName + "Volume", _isMuted ? host::kMuteDecibels : _currentValue);
}

void HandleMixerGroupVolume::currentValue(float decibels) {
    _currentValue = decibels;
    if (host::Slider* s = slider()) {
        // The earlier flag is restored, not cleared, because HandleSliderChange may already have
        // set it and still needs it after this call.
        const bool was = inValueChange;
        inValueChange = true;
        s->value(decibels);
        inValueChange = was;
    }
    WriteParameter();
}

void HandleMixerGroupVolume::isMuted(bool muted) {
    _isMuted = muted;
    WriteParameter();
    if (host::Slider* s = slider()) s->interactable = !muted;
}

void HandleMixerGroupVolume::MuteMixerGroups(const std::vector<std::string>& muted) {
    for (const auto& name : muted) {
        // An unknown name is logged and the remaining groups are still muted.
        if (HandleMixerGroupVolume* handler = ByName().Get(name).Get()) handler->isMuted(true);
        else host::Log::Error("Could not mute unknown MixerGroup " + name);
    }
}

void HandleMixerGroupVolume::UnMuteMixerGroups(const std::vector<std::string>& muted) {
    for (const auto& name : muted) {
        if (HandleMixerGroupVolume* handler = ByName().Get(name).Get()) handler->isMuted(false);
        else host::Log::Error("Could not unmute unknown MixerGroup " + name);
    }
}

void HandleMixerGroupVolume::SaveMixerGroupVolumes(std::vector<Parasite>& volumes) {
    volumes.clear();
    // The volume is saved even for a muted group, as its own value and not the mute level; the
    // mute state itself isn't stored.
    for (const auto& [name, weak] : ByName())
        if (HandleMixerGroupVolume* handler = weak.Get())
            volumes.push_back(Parasite{name, host::FloatToText(handler->currentValue())});
}

void HandleMixerGroupVolume::LoadMixerGroupVolumes(const std::vector<Parasite>& volumes) {
    for (const Parasite& pair : volumes) {
        HandleMixerGroupVolume* handler = ByName().Get(pair.Key).Get();
        if (!handler) continue;
        // A missing or unreadable value loads as 0 decibels, while an entry whose group has no
        // living handler is skipped.
        const std::optional<float> value = pair.Value ? host::ParseFloat(*pair.Value) : std::nullopt;
        handler->currentValue(value.value_or(0.0f));
    }
}

void HandleMixerGroupVolume::OnDestroy() { ByName().Remove(mixerGroupName); }

// --- MuteMixerGroup --------------------------------------------------------------------------------------

host::Toggle* MuteMixerGroup::toggle() {
    if (!_toggle) _toggle = GetComponent<host::Toggle>();
    return _toggle.Get();
}

void MuteMixerGroup::OnCreate() {
    float value = 0;
    if (host::AudioMixer* mixer = HandleMixerGroupVolume::MainMixer()) mixer->GetFloat(valueName, value);
    host::Toggle* t = toggle();
    if (!t) {
        host::Log::Error("MuteMixerGroup on " + GetObject()->HierarchyPath() + " has no toggle");
        return;
    }
    // Set without notice, so that taking over the mixer's level doesn't write back to it. Any
    // level above the mute level shows as on.
    t->SetIsOnWithoutNotify(value > host::kMuteDecibels);
    t->onValueChanged.Remove(*this);
    t->onValueChanged.Add(*this, [this](bool on) { SetMixerGroup(on); });
}

// Each enabling pushes the toggle's state into the mixer again, replacing whatever level the
// parameter had.
void MuteMixerGroup::OnEnable() {
    if (host::Toggle* t = toggle()) SetMixerGroup(t->isOn());
}

void MuteMixerGroup::SetMixerGroup(bool value) {
    Mute(value);
    if (host::Object* sprite = inverseSprite.Get()) sprite->SetActive(!value);
}

// Here on means audible: true writes 0 decibels and false the mute level.
void MuteMixerGroup::Mute(bool on) {
    if (host::AudioMixer* mixer = HandleMixerGroupVolume::MainMixer())
        mixer->SetFloat(valueName, on ? 0.0f : host::kMuteDecibels);
}

}  // namespace OrbelSystem
