#pragma once
// Tasks that wait: for a number of seconds, for a state of the screen fader, for the end of a dialogue.
#include <string>
#include <vector>

#include "core/content/Task.h"
#include "host/Event.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class Wait : public Task {
public:
    float secs = 1;  // "Numer of seconds to wait."

    static std::shared_ptr<Wait> Seconds(float s);

    TaskDurationType timingType() const override { return TaskDurationType::Fixed; }
    float duration() const override { return secs; }
    std::string description() const override;
    bool needsWaiting() const override { return true; }
    // Ends at once in skip mode; counts the host's frame time, also while the game is paused.
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("secs", secs);
    }
};

class WaitForEndOfDialogue;

class When : public Task {
public:
    enum class WaitForState { FadedIn = 0, FadedOut = 1 };
    std::vector<WaitForState> statesToAwait;  // "List of states that should be awaited."

    static std::shared_ptr<When> Is();
    static std::shared_ptr<WaitForEndOfDialogue> EndOfDialogue();
    std::shared_ptr<When> fadedIn();
    std::shared_ptr<When> fadedOut();

    TaskDurationType timingType() const override { return TaskDurationType::Undefined; }
    bool needsWaiting() const override { return true; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("statesToAwait", statesToAwait);
    }

private:
    bool Holds() const;
};
HOST_ENUM(When::WaitForState, FadedIn, FadedOut);

class WaitForEndOfDialogue : public Task {
public:
    TaskDurationType timingType() const override { return TaskDurationType::Undefined; }
    std::string description() const override { return "Wait For End Of Dialogue"; }
    void DoAction() override;
    bool needsWaiting() const override { return true; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

private:
    bool isWaiting = false;
};

}  // namespace OrbelSystem::Scripting
