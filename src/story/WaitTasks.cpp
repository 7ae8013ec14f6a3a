/*
 * Implements waiting as coroutines that check a condition once per frame and then report to the
 * done callback. Wait adds up frame time, When polls the screen fader, and WaitForEndOfDialogue
 * watches a flag that an event handler clears. For the dialogue task DoAction has to run before
 * WaitForFinish, because it sets that flag.
 */
#include "story/WaitTasks.h"

#include <algorithm>

#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Time.h"

namespace OrbelSystem::Scripting {

// --- Wait ------------------------------------------------------------------------------------------------

std::shared_ptr<Wait> Wait::Seconds(float s) {
    auto task = Task::Create<Wait>();
    task->secs = s;
    return task;
}

std::string Wait::description() const { return "wait: " + host::FloatToText(secs) + " s."; }

host::Routine Wait::WaitForFinish(host::Component&, TaskDoneCallback done) {
    float total = 0;
    // Skip mode is checked again each frame, so turning it on also ends a wait in progress. A zero
    // or negative secs finishes without yielding.
    while (!Content::InSkipMode() && total < secs) {
        // The current frame's time counts before the first yield. With secs = 1 and frames of 0.4
        // s, total goes 0.4, 0.8, 1.2 and the wait ends after three yields.
        total += host::Time::DeltaTime();
        co_await host::NextFrame{};
    }
    if (done) done(true, *this);
}

// --- When ------------------------------------------------------------------------------------------------

std::shared_ptr<When> When::Is() { return Task::Create<When>(); }
std::shared_ptr<WaitForEndOfDialogue> When::EndOfDialogue() { return Task::Create<WaitForEndOfDialogue>(); }

std::shared_ptr<When> When::fadedIn() {
    statesToAwait.push_back(WaitForState::FadedIn);
    return std::static_pointer_cast<When>(weak_from_this().lock());
}

std::shared_ptr<When> When::fadedOut() {
    statesToAwait.push_back(WaitForState::FadedOut);
    return std::static_pointer_cast<When>(weak_from_this().lock());
}

// Without a fader neither state ever comes, and a screen is never faded in and out at once: such a wait
// would hold its flow step for ever, so it ends at once, or with either state when both are listed.
bool When::Holds() const {
    if (!Neighbours::Interface().FaderExists()) return true;
    const auto has = [this](WaitForState s) {
        return std::find(statesToAwait.begin(), statesToAwait.end(), s) != statesToAwait.end();
    };
    const bool in = has(WaitForState::FadedIn), out = has(WaitForState::FadedOut);
    if (in && out) return Neighbours::Interface().IsFadedIn() || Neighbours::Interface().IsFadedOut();
    // A state that is not listed makes its half true, so a lone FadedIn depends on IsFadedIn
    // alone. An empty list holds at once.
    return (!in || Neighbours::Interface().IsFadedIn()) && (!out || Neighbours::Interface().IsFadedOut());
}

host::Routine When::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (!Holds()) co_await host::NextFrame{};
    if (done) done(true, *this);
}

// --- WaitForEndOfDialogue --------------------------------------------------------------------------------

void WaitForEndOfDialogue::DoAction() {
    auto& ended = Neighbours::DialogueEnded();
    if (Neighbours::Interface().DialogueRunning()) {
        // Drops a registration left from an earlier run of this task before adding the new one.
        ended.Remove(*this);
        ended.Add(*this, [this] {
            isWaiting = false;
            // The handler removes itself, so later dialogues do not call it until DoAction
            // registers it again.
            Neighbours::DialogueEnded().Remove(*this);
        });
        isWaiting = true;
    } else {
        // Clears a flag that an earlier run may have left set, so WaitForFinish ends at once.
        isWaiting = false;
    }
}

host::Routine WaitForEndOfDialogue::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (isWaiting) co_await host::NextFrame{};
    if (done) done(true, *this);
}

}  // namespace OrbelSystem::Scripting
