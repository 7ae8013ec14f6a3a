/*
 * Works out how much of a text fits into a given time, one code point after another.
 * SubStringAfter multiplies when all characters take equally long and otherwise adds up the times
 * from TimeOf until the next would exceed the limit. Both ways cut between characters only.
 */
#include "dialogue/TypeWriterSettings.h"

#include <cmath>

#include "dialogue/Utf8.h"

namespace OrbelSystem::TextMarkup {

float TypeWriterSettings::TimeOf(std::string_view character) const {
    // The first matching entry wins, so specific patterns belong before general ones.
    for (const auto& entry : waitingTimes) {
        if (entry.character.IsMatching(character)) return entry.WaitTime;
    }
    return defaultWaitingTime;
}

bool TypeWriterSettings::SubStringAfter(std::string_view text, float seconds, std::string& renderedPart,
                                        float& passedTime) const {
    if (text.empty()) {
        renderedPart.clear();
        passedTime = 0;
        return true;
    }
    if (waitingTimes.empty()) {
        const size_t length = Utf8::CountCodePoints(text);
        const float whole = defaultWaitingTime * static_cast<float>(length);
        // The test for zero also keeps the division below from dividing by zero.
        if (defaultWaitingTime == 0 || whole <= seconds) {
            renderedPart.assign(text);
            passedTime = whole;
            return true;
        }
        // With 0.5 seconds a character and 1.2 seconds, floor(2.4) shows 2 characters and reports
        // 1.0 seconds as used.
        float visible = seconds > 0 ? std::floor(seconds / defaultWaitingTime) : 0.f;
        // Clamped before the cast, since converting a float too large for size_t is undefined.
        size_t n = visible >= static_cast<float>(length) ? length : static_cast<size_t>(visible);
        renderedPart.assign(text.substr(0, Utf8::OffsetOfCharacter(text, n)));
        passedTime = defaultWaitingTime * static_cast<float>(n);
        return n == length;
    }
    float before = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = Utf8::SequenceLength(text, pos);
        const float after = before + TimeOf(text.substr(pos, length));
        if (after > seconds) {
            renderedPart.assign(text.substr(0, pos));
            passedTime = before;
            return false;
        }
        before = after;
        pos += length;
    }
    renderedPart.assign(text);
    passedTime = before;
    return true;
}

float TypeWriterSettings::WaitingTimeForString(std::string_view text) const {
    float total = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = Utf8::SequenceLength(text, pos);
        total += TimeOf(text.substr(pos, length));
        pos += length;
    }
    return total;
}

}  // namespace OrbelSystem::TextMarkup
