#pragma once
// The fast-forward shared by chapters and quests: from where the story stands it walks the chain of stops
// (contexts or quests) that follow one another in the flow graph until a condition holds, with the sound
// muted. At a fork it takes the deepest way; a stop met twice ends the walk like the end of the flow.
// A target whose room is elsewhere is entered without fade and played once the screen has faded in; one in
// the current room is only reached, not played.
//
// A walk's clean-up (the skip mode ended, the volume given back) is one scope guard: every exit runs it
// before the caller's doAfter, except a room change, which ends the skip before doAfter and gives the volume
// back after the fade-in, so the new room is not heard before it is seen.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "story/flow/FlowElement.h"
#include "story/flow/FlowTraversal.h"

namespace OrbelSystem {

// What one kind of stop asks of the walk beyond the common steps.
struct FastForwardRules {
    bool assureSkipInstructions = false;  // the chapter's skip instructions are made sure of first
    bool forceSkip = false;               // the forced skip mode runs for the walk
};

// Mutes the game and, by the rules, runs the forced skip while alive.
class SkipSession {
public:
    explicit SkipSession(FastForwardRules rules);
    ~SkipSession();
    SkipSession(const SkipSession&) = delete;
    SkipSession& operator=(const SkipSession&) = delete;
    void EndSkip();

private:
    float volume_ = 1;
    bool skipping_ = false;
};

namespace fastforward {

// The stop's room is neither the current room nor its parent, and is known; an unknown one is logged.
bool NeedsRoomChange(const std::string& location);
// Enters the room without fade, then: onArrival, the records' room settings, doAfter, the skip ended, the
// fade-in, target played, and the session dropped.
void EnterRoomThenPlay(const std::string& location, std::shared_ptr<SkipSession> session, host::Weak<FlowElement> target,
                       std::function<void()> onArrival, std::function<void()> doAfter);
void WarnNotLinear(const std::vector<std::string>& names, const std::string& chosen);

}  // namespace fastforward

// Stops describes one kind of stop T (with name(), flowElement() and Location):
//   static constexpr FastForwardRules rules;
//   static T* Current();                      the stop the story stands at, or none
//   static FlowElement* Leave(T& current);    leaves it; the element the walk starts from
//   static FlowElement* Origin();             the element to start from when no stop is current
//   static void Passed(T& stop);              the walk has gone past a stop
template <class Stops, class T>
bool FastForward(const std::function<bool(T*)>& condition, const std::function<void()>& doAfter) {
    auto holds = [&](T* stop) { return condition && condition(stop); };
    auto runAfter = [&] {
        if (doAfter) doAfter();
    };
    if (Stops::rules.assureSkipInstructions)
        if (Content* content = Content::Instance()) content->AssureHasSkipInstructions();
    if (holds(Stops::Current())) {
        runAfter();
        return true;
    }
    auto session = std::make_shared<SkipSession>(Stops::rules);
    if (Content* content = Content::Instance()) {
        content->GameStartedWithSkip = true;
        content->AutoStartGame = false;
    }
    T* from = Stops::Current();
    FlowElement* current = from ? Stops::Leave(*from) : Stops::Origin();
    if (!current) return false;

    std::vector<host::Weak<T>> passed;
    auto passLast = [&] {
        if (!passed.empty())
            if (T* last = passed.back().Get()) Stops::Passed(*last);
    };
    auto finish = [&](bool reached) {
        session.reset();
        runAfter();
        return reached;
    };
    while (current) {
        const std::vector<T*> candidates = FlowTraversal::GetNext<T>(*current, {}, false);
        T* chosen = nullptr;
        int depth = -1;
        for (T* c : candidates) {
            const int d = c->flowElement() ? c->flowElement()->nestedness() : 0;
            if (d > depth) {
                depth = d;
                chosen = c;
            }
        }
        if (candidates.size() > 1) {
            std::vector<std::string> names;
            for (T* c : candidates) names.push_back(c->name());
            fastforward::WarnNotLinear(names, chosen->name());
        }
        const bool again =
            std::any_of(passed.begin(), passed.end(), [&](const host::Weak<T>& p) { return p.Get() == chosen; });
        if (!chosen || again) {
            session->EndSkip();
            host::Log::Error("Reached end of flow and quest was not found.");
            return finish(false);
        }
        host::Log::Info("Skipping Quest " + chosen->name());
        if (holds(chosen)) {
            if (fastforward::NeedsRoomChange(chosen->Location)) {
                host::Weak<T> last = passed.empty() ? host::Weak<T>() : passed.back();
                fastforward::EnterRoomThenPlay(chosen->Location, std::move(session), chosen->flowElement(), [last] {
                    if (T* l = last.Get()) Stops::Passed(*l);
                }, doAfter);
                return true;
            }
            passLast();
            return finish(true);
        }
        passLast();
        passed.emplace_back(chosen);
        current = chosen->flowElement();
    }
    return finish(false);
}

}  // namespace OrbelSystem
