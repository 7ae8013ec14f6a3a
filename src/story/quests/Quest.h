/*
 * Declares the quest component, the record of its saved progress and the data of the change event.
 * Callers start a quest with Activate and end it with Deactivate, while subscribers to ChangeQuest
 * hear of each activation. The two state overloads carry progress out and back in through
 * _QuestState, whereas Quest::VisitFields lists the fields set on the component itself. Entry
 * access from IParasiteHolder is passed on to the parasites list.
 */
#pragma once
// A story step marked on a flow element: key/value entries, a counter, times, and the event listeners
// that belong to it. At most one quest is active; activating one switches its listeners on and the
// previous quest's off.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Parasite.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Registry.h"

namespace OrbelSystem {

namespace Scripting {
class ModifyQuest;
}

class EventListener;
class FlowElement;
class Quest;

// lastQuest is null when no quest was active at the moment of activation.
struct ChangeQuestEventData {
    Quest* lastQuest = nullptr;
    Quest* newQuest = nullptr;
};
using ChangeQuestEvent = host::Event<const ChangeQuestEventData&>;

// Holds progress only; Location, Points and the interaction lists are not part of it.
struct _QuestState {
    bool active = false;
    int counter = 0;
    std::vector<Parasite> parasites;
    bool started = false;
    float startTime = 0;
    bool finished = false;
    float finishedTime = 0;
    int relevantClicks = 0;

    template <class V>
    void VisitFields(V& v) {
        v("active", active);
        v("counter", counter);
        v("parasites", parasites, host::FieldOpts{.item = "Parasite"});
        v("started", started);
        v("startTime", startTime);
        v("finished", finished);
        v("finishedTime", finishedTime);
        v("relevantClicks", relevantClicks);
    }
};

class Quest : public host::Component, public IParasiteHolder {
public:
    // Both times are readings of Content's play clock; they mean something only once started or
    // finished, respectively, is set.
    float startTime = 0;
    float finishedTime = 0;
    bool started = false;
    bool finished = false;
    int relevantClicks = 0;
    ParasiteList parasites;
    std::string Location;
    std::vector<std::string> allowInteraction;
    std::vector<std::string> denyInteraction;
    // Visited both here and in _QuestState, so restoring a state replaces the value set on the
    // component.
    int counter = 0;
    int Points = 0;
    std::string SkipInstructions;

    ~Quest() override;

    // Holds plain pointers without owning them; the destructor removes a quest's entries.
    static host::Registry<Quest*>& ByName();
    static Quest* ActiveQuest();
    static ChangeQuestEvent& ChangeQuest();
    // Searched in order, and the first entry with a callback for the quest wins. A quest's
    // destructor leaves its entries in place.
    static std::vector<std::pair<host::Weak<Quest>, std::function<void()>>>& SkipFunctions();
    // Drops every ChangeQuest subscriber; the EventListener components of quests are not affected.
    static void ClearEventListeners() { ChangeQuest().Clear(); }
    static void ResetStatics();
    static bool SkipTill(std::function<bool(Quest*)> condition, std::function<void()> doAfter);

    FlowElement* flowElement() const;
    // Not const, because it collects on first use and refills listenerView_ on each call.
    const std::vector<EventListener*>& listeners();
    // Derived from the shared slot instead of a flag, so two quests cannot both be active.
    bool active() const { return ActiveQuest() == this; }
    void active(bool value);
    bool isRunning() const { return active(); }
    void Activate(bool startPlaying);
    void Deactivate();
    float timePlayed() const;
    _QuestState state() const;
    void state(const _QuestState& value);
    std::string name() const;
    // Runs the callback registered for this quest in SkipFunctions, if any.
    void RunSkipFunction() const;
    // A new task writing entries to this quest, for building scripts.
    std::shared_ptr<Scripting::ModifyQuest> Do() const;

    Parasite* GetOrAddParasite(std::string_view key) override { return parasites.GetOrAddParasite(key); }
    bool HasParasite(std::string_view key) const override { return parasites.HasParasite(key); }
    void SetString(std::string_view key, std::string_view value) override { parasites.SetString(key, value); }
    void SetFloat(std::string_view key, float value) override { parasites.SetFloat(key, value); }
    std::string GetString(std::string_view key) const override { return parasites.GetString(key); }
    float GetFloat(std::string_view key) const override { return parasites.GetFloat(key); }

    template <class V>
    void VisitFields(V& v) {
        v("Location", Location);
        v("allowInteraction", allowInteraction);
        v("denyInteraction", denyInteraction);
        v("counter", counter);
        v("Points", Points);
        v("SkipInstructions", SkipInstructions);
    }

protected:
    void OnCreate() override;

private:

    // The lasting collection, held weakly; listenerView_ is merely the list of those still alive
    // at the last call.
    std::vector<host::Weak<EventListener>> _listeners;
    std::vector<EventListener*> listenerView_;
    bool listenersCollected_ = false;
    // Mutable so that the const flowElement() can fill it on demand.
    mutable host::Weak<FlowElement> _flowElement;
};

}  // namespace OrbelSystem
