#pragma once
// What the child's taps do to a running line: each tap applies one more step of the box's skip behaviour,
// and the effects in force are the OR of the steps taken so far. The record of an offered line.
#include <memory>
#include <vector>

#include "dialogue/IDialogueUI.h"
#include "host/Fields.h"

namespace OrbelSystem {

enum class SkipLineState : int {
    None = 0,
    SkipTextFadeIn = 1,
    SkipAudio = 2,
    SkipTypewriter = 4,  // part of the default step; nothing tests it beyond SkipText
    SkipText = 8,
    Confirm = 16,
    SkipTextFadeOut = 32,
    WaitAfter = 64,
};
HOST_FLAGS(SkipLineState, None, SkipTextFadeIn, SkipAudio, SkipTypewriter, SkipText, Confirm, SkipTextFadeOut,
           WaitAfter);
constexpr SkipLineState operator|(SkipLineState a, SkipLineState b) {
    return static_cast<SkipLineState>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Shares(SkipLineState a, SkipLineState b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }
// What skip mode forces on every line: all but SkipTypewriter and WaitAfter.
constexpr SkipLineState kSkipModeState = static_cast<SkipLineState>(59);

struct SkipLineBehaviour {
    std::vector<SkipLineState> steps;

    // The OR of the first count steps (of all of them when count exceeds their number).
    SkipLineState SkipedAfterInputs(int count) const {
        int state = 0;
        for (int i = 0; i < count && i < static_cast<int>(steps.size()); ++i) state |= static_cast<int>(steps[i]);
        return static_cast<SkipLineState>(state);
    }
    // One step that does everything but WaitAfter.
    static SkipLineBehaviour Default() { return {{static_cast<SkipLineState>(63)}}; }

    template <class V>
    void VisitFields(V& v) {
        v("steps", steps);
    }
};

struct DialogueOption {
    LinePtr line;
    DialogueDisplaySettings displaySettings;
    LineCallback cb;
};

}  // namespace OrbelSystem
