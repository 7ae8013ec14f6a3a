#pragma once
// Mixer volumes. HandleMixerGroupVolume is the volume slider of one mixer group, registered under the group's
// name: its value is in decibels on the main mixer's exposed parameter group + "Volume" (-80 dB is silent),
// it can be muted and restored by name from scripts and tasks, and the volumes are kept in the save game as
// invariant text that reads back exactly. MuteMixerGroup is an on/off toggle for one exposed parameter.
#include <string>
#include <string_view>
#include <vector>

#include "core/Parasite.h"
#include "host/Component.h"
#include "host/Registry.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"

namespace host {
class AudioMixer;
class Object;
}  // namespace host

namespace OrbelSystem {

class HandleMixerGroupVolume : public host::Component {
public:
    std::string mixerGroupName;
    host::Weak<host::Slider> _slider;  // found on the same object on first use when not set

    static host::Registry<host::Weak<HandleMixerGroupVolume>>& ByName();
    // The facade's mixer; none without a facade or audio system.
    static host::AudioMixer* MainMixer();

    // Registers under the group name (replacing an earlier entry) and listens to the slider.
    void Register();
    void HandleSliderChange(float value);

    float currentValue() const { return _currentValue; }
    // Stores the volume, moves the slider and writes the parameter (-80 while muted).
    void currentValue(float decibels);
    bool isMuted() const { return _isMuted; }
    // Writes the parameter (-80 or the volume); the slider cannot be moved while muted.
    void isMuted(bool muted);

    static void MuteMixerGroups(const std::vector<std::string>& muted);
    static void UnMuteMixerGroups(const std::vector<std::string>& muted);
    // Empties the list, then one pair per registered group in registry order: name and volume as text.
    static void SaveMixerGroupVolumes(std::vector<Parasite>& mixerGroupVolumes);
    // A value that does not read as a number becomes 0 dB; keys without a registered group are skipped.
    static void LoadMixerGroupVolumes(const std::vector<Parasite>& mixerGroupVolumes);

    template <class V>
    void VisitFields(V& v) {
        v("mixerGroupName", mixerGroupName);
        v("_slider", _slider);
    }

protected:
    void OnDestroy() override;

private:
    host::Slider* slider();
    void WriteParameter() const;

    bool inValueChange = false;
    bool _isMuted = false;
    float _currentValue = 0;
};

class MuteMixerGroup : public host::Component {
public:
    host::Weak<host::Toggle> _toggle;  // found on the same object on first use when not set
    std::string valueName;
    host::Weak<host::Object> inverseSprite;  // shown while the toggle is off

    void SetMixerGroup(bool value);
    // on: the sound is audible (0 dB), else -80 dB.
    void Mute(bool on);

    template <class V>
    void VisitFields(V& v) {
        v("_toggle", _toggle);
        v("valueName", valueName);
        v("inverseSprite", inverseSprite);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    host::Toggle* toggle();
};

}  // namespace OrbelSystem
