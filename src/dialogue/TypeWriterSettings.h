#pragma once
// How much of a text is visible after some time: a default time per character with exceptions for
// characters matched by a text or pattern. Characters are code points.
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/TextOrRegex.h"

namespace OrbelSystem::TextMarkup {

struct TypeWriterSettings {
    struct TypeWriterCharacterSettings {
        TextOrRegex character;
        float WaitTime = 0;
    };

    float defaultWaitingTime = 0;
    std::vector<TypeWriterCharacterSettings> waitingTimes;

    // The part of text visible after seconds, the time that part uses, and whether all of it is visible.
    // A character shows once the time reaches the sum of the times up to and including it.
    bool SubStringAfter(std::string_view text, float seconds, std::string& renderedPart, float& passedTime) const;
    float WaitingTimeForString(std::string_view text) const;

private:
    float TimeOf(std::string_view character) const;
};

}  // namespace OrbelSystem::TextMarkup
