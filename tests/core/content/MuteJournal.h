#pragma once
// The interface's mixer-volume muting as a journal: "mute SFX", "unmute SFX".
#include <string>
#include <vector>

#include "core/content/ContentFixture.h"

namespace contenttest {

class MuteJournal : public NoInterfaceSide {
public:
    void MuteMixerGroups(const std::vector<std::string>& groups, bool mute) override {
        for (const auto& g : groups) Note(std::string(mute ? "mute " : "unmute ") + g);
    }
};

}  // namespace contenttest
