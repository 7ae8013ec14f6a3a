#pragma once
// The volume of one mixer group, registered under the group's name: set from its value (0 to 1), muted
// and restored as a group, and kept in the save game as text.
#include <string>
#include <string_view>
#include <vector>

#include "core/Parasite.h"
#include "host/Component.h"
#include "host/Registry.h"

namespace OrbelSystem {

class HandleMixerGroupVolume : public host::Component {
public:
    std::string mixerGroup;
    float value = 1;

    static host::Registry<host::Weak<HandleMixerGroupVolume>>& ByName();
    // Registers under the group name, replacing an earlier one.
    void Register();
    // Sets the value and applies it to the group (unless muted).
    void SetValue(float v);
    void Mute();
    void UnMute();
    bool muted() const { return muted_; }

    static void MuteMixerGroups(const std::vector<std::string>& groups);
    static void UnMuteMixerGroups(const std::vector<std::string>& groups);
    // One pair per registered group (key = group name, value = its value as text), reusing pairs there.
    static void SaveMixerGroupVolumes(std::vector<Parasite>& mixerGroupVolumes);
    static void LoadMixerGroupVolumes(const std::vector<Parasite>& mixerGroupVolumes);

    template <class V>
    void VisitFields(V& v) {
        v("mixerGroup", mixerGroup);
        v("value", value);
    }

private:
    void Apply(float gain);
    bool muted_ = false;
};

}  // namespace OrbelSystem
