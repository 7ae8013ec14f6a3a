/*
 * Runs the life of quests: activation, timing, listener switching, saved state and skipping ahead.
 * The active quest sits in one shared slot, which Activate fills and Deactivate empties; the
 * change event and skip callbacks are shared statics too. SkipTill ends the active quest and walks
 * the flow from quest to quest, running skip callbacks on the way, until its condition holds or
 * the flow ends.
 */
#include "story/quests/Quest.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioSystem.h"
#include "story/flow/EventListener.h"
#include "story/flow/FlowElement.h"
#include "story/flow/FlowTraversal.h"

namespace OrbelSystem {

namespace {
host::Weak<Quest>& ActiveSlot() {
    static host::Weak<Quest> active;
    return active;
}
// Without a Content the clock reads 0, so times taken then are 0 as well.
float TimePlayed() {
    Content* c = Content::Instance();
    return c ? c->timePlayed() : 0.0f;
}
}  // namespace

// Matches by pointer instead of by name, so another quest's entry is not removed by mistake. Keys
// are gathered first because removing entries inside the loop would change the registry being
// iterated.
Quest::~Quest() {
    std::vector<std::string> mine;
    for (const auto& [key, value] : ByName())
        if (value == this) mine.push_back(key);
    for (const auto& key : mine) ByName().Remove(key);
}

host::Registry<Quest*>& Quest::ByName() {
    static host::Registry<Quest*> registry;
    return registry;
}

Quest* Quest::ActiveQuest() { return ActiveSlot().Get(); }

ChangeQuestEvent& Quest::ChangeQuest() {
    static ChangeQuestEvent e;
    return e;
}

std::vector<std::pair<host::Weak<Quest>, std::function<void()>>>& Quest::SkipFunctions() {
    static std::vector<std::pair<host::Weak<Quest>, std::function<void()>>> functions;
    return functions;
}

// ByName is not cleared here; each quest takes out its own entries when destroyed.
void Quest::ResetStatics() {
    ActiveSlot().Reset();
    ChangeQuest().Clear();
    SkipFunctions().clear();
}

std::string Quest::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

// The key is the name at creation; a later renaming of the object does not move the entry.
void Quest::OnCreate() { ByName().Register(name(), this); }

// The lookup is cached, and repeated for as long as the cache is empty.
FlowElement* Quest::flowElement() const {
    if (!_flowElement && GetObject()) _flowElement = GetObject()->GetComponent<FlowElement>();
    return _flowElement.Get();
}

// Collects once, on the first call with an object; listeners added later are not picked up.
// Sources are the direct children and the subtree of the parent flow element.
const std::vector<EventListener*>& Quest::listeners() {
    if (!listenersCollected_ && GetObject()) {
        listenersCollected_ = true;
        for (host::Object* child : GetObject()->Children())
            if (auto* l = child->GetComponent<EventListener>()) _listeners.emplace_back(l);
        FlowElement* own = flowElement();
        if (own && own->parent()) {
            const int depth = own->nestedness();
            for (auto* l : own->parent()->GetObject()->GetComponentsInChildren<EventListener>(true)) {
                FlowElement* e = l->flowElement();
                // Listeners nested deeper than this quest's element are left out. With a depth of
                // 2, elements at 1 or 2 pass and one at 3 does not; a listener without an element
                // passes too.
                if (!e || e->nestedness() <= depth) _listeners.emplace_back(l);
            }
        }
    }
    // Rebuilt on each call to leave out listeners that are gone, so a returned reference changes
    // with the next call.
    listenerView_.clear();
    for (auto& w : _listeners)
        if (EventListener* l = w.Get()) listenerView_.push_back(l);
    return listenerView_;
}

void Quest::active(bool value) {
    if (value) {
        if (!active()) Activate(false);
    } else if (active()) {
        // Only empties the slot: unlike Deactivate, it neither marks the quest finished nor
        // disables its listeners.
        ActiveSlot().Reset();
    }
}

void Quest::Activate(bool startPlaying) {
    if (active()) return;
    started = true;
    startTime = TimePlayed();
    ChangeQuestEventData data;
    if (Quest* previous = ActiveQuest()) {
        data.lastQuest = previous;
        // Must come before the slot is assigned, since Deactivate empties the slot and would
        // otherwise wipe out the new quest.
        previous->Deactivate();
    }
    ActiveSlot() = this;
    for (EventListener* l : listeners()) l->Enable();
    // Read back from the slot after the listeners were enabled, so the event names whichever quest
    // is active by then.
    data.newQuest = ActiveQuest();
    ChangeQuest().Raise(data);
    if (startPlaying)
        if (FlowElement* e = flowElement(); e && !e->isPlaying()) e->Play({});
}

// Meant for the active quest: the slot is emptied without checking who holds it. No ChangeQuest
// event is raised.
void Quest::Deactivate() {
    finished = true;
    finishedTime = TimePlayed();
    for (EventListener* l : listeners()) l->Disable();
    ActiveSlot().Reset();
}

// Started at 30 and finished at 75 gives 45; still unfinished at 50 it gives 20.
float Quest::timePlayed() const {
    if (!started) return 0;
    if (finished) return finishedTime - startTime;
    return TimePlayed() - startTime;
}

_QuestState Quest::state() const {
    _QuestState s;
    s.active = active();
    s.counter = counter;
    s.parasites.assign(parasites.items.begin(), parasites.items.end());
    s.started = started;
    s.startTime = startTime;
    s.finished = finished;
    s.finishedTime = finishedTime;
    s.relevantClicks = relevantClicks;
    return s;
}

void Quest::state(const _QuestState& value) {
    counter = value.counter;
    // May run Activate, which overwrites started and startTime, so the saved times are assigned
    // afterwards. With a saved start of 12 and a clock at 40, startTime becomes 40 here and 12
    // again below.
    active(value.active);
    parasites.items.assign(value.parasites.begin(), value.parasites.end());
    started = value.started;
    startTime = value.startTime;
    finished = value.finished;
    finishedTime = value.finishedTime;
    relevantClicks = value.relevantClicks;
}

void Quest::RunSkipFunction() const {
    for (auto& [quest, function] : SkipFunctions())
        if (quest.Get() == this && function) {
            function();
            // Only the first usable entry runs, and the list is not touched after the callback,
            // which may have changed it.
            return;
        }
}

// Returns true when a matching quest is found. At the end of the flow it returns false but still
// runs doAfter; without an element to start from, doAfter is not run.
bool Quest::SkipTill(std::function<bool(Quest*)> condition, std::function<void()> doAfter) {
    // An empty condition matches nothing. The condition is first asked about the active quest, so
    // it must accept null.
    auto holds = [&](Quest* q) { return condition && condition(q); };
    if (holds(ActiveQuest())) {
        if (doAfter) doAfter();
        return true;
    }
    const float volume = host::AudioListener::Volume();
    host::AudioListener::SetVolume(0);
    Content* content = Content::Instance();
    if (content) {
        content->GameStartedWithSkip = true;
        content->AutoStartGame = false;
    }
    FlowElement* current = nullptr;
    if (Quest* active = ActiveQuest()) {
        current = active->flowElement();
        // Runs before Deactivate, so the callback still finds its quest active.
        active->RunSkipFunction();
        active->Deactivate();
    } else if (FlowStart* start = FlowStart::Instance()) {
        current = start->flowElement();
    }
    if (!current) {
        host::AudioListener::SetVolume(volume);
        return false;
    }
    // The last quest passed. Its skip callback waits until the next quest is passed too, or until
    // the target's room has loaded.
    host::Weak<Quest> previous;
    // A cycle of quests would spin here for ever: a quest met twice ends the skip like the end of the flow.
    std::vector<const Quest*> passed;
    while (current) {
        auto candidates = FlowTraversal::GetNext<Quest>(*current, {}, false);
        Quest* chosen = nullptr;
        int depth = -1;
        // The most deeply nested candidate wins, and the first among equals: depths 1, 3, 3 choose
        // the second. Starting at -1 lets a quest at depth 0 be chosen.
        for (Quest* q : candidates) {
            const int d = q->flowElement() ? q->flowElement()->nestedness() : 0;
            if (d > depth) {
                depth = d;
                chosen = q;
            }
        }
        if (chosen && candidates.size() > 1) {
            std::string names;
            for (Quest* q : candidates) names += (names.empty() ? "" : ", ") + q->name();
            host::Log::Warning("More than one possible way to contiue. " + names + " Story is not linear. Choosed " +
                               chosen->name() + " to contiune with.");
        }
        // The starting quest is not in the list: from A in a cycle A, B, A, the walk passes B and
        // A once each and ends at the second B.
        if (chosen && std::find(passed.begin(), passed.end(), chosen) != passed.end()) chosen = nullptr;
        if (!chosen) {
            host::Log::Error("Reached end of flow and quest was not found.");
            if (doAfter) doAfter();
            host::AudioListener::SetVolume(volume);
            return false;
        }
        passed.push_back(chosen);
        host::Log::Info("Skipping Quest " + chosen->name());
        if (holds(chosen)) {
            const std::string& location = chosen->Location;
            const bool elsewhere = content && !location.empty() && location != content->CurrentRoomName() &&
                                   location != content->ParentRoomName();
            if (elsewhere && RoomContent::FromName(location)) {
                content->SuppressEvents = true;
                Neighbours::Interface().Black();
                // The callbacks can run after this function has returned, so they hold weak
                // handles and their own copies of the volume and fade time.
                host::Weak<Content> facade(content);
                host::Weak<Quest> target(chosen);
                const float fadeTime = content->SceneTransitionFadeTime;
                content->LoadScene(location, false, true, false, [facade, target, previous, doAfter, volume, fadeTime] {
                    // Runs while events are still suppressed; they are let through again only on
                    // the next line.
                    if (Quest* p = previous.Get()) p->RunSkipFunction();
                    if (Content* c = facade.Get()) c->SuppressEvents = false;
                    for (const auto& [name, record] : AbstractEntityContent::ByName())
                        if (record && record->IsPresent()) record->_CheckMultiroomSettings();
                    if (doAfter) doAfter();
                    Neighbours::Interface().FadeIn(fadeTime, [target, volume] {
                        if (Quest* t = target.Get())
                            if (FlowElement* e = t->flowElement()) e->Play({});
                        host::AudioListener::SetVolume(volume);
                    });
                }, DoAfter{});
                // Says that the target was found, not that the load or doAfter has finished.
                return true;
            }
            // An unknown room does not fail the skip: it is logged, and doAfter runs in the
            // present room.
            if (elsewhere) host::Log::Error("Tried to load unknown room " + location);
            host::AudioListener::SetVolume(volume);
            if (doAfter) doAfter();
            return true;
        }
        if (Quest* p = previous.Get()) p->RunSkipFunction();
        current = chosen->flowElement();
        previous = chosen;
    }
    // Reached when a passed quest has no flow element to continue from.
    if (doAfter) doAfter();
    host::AudioListener::SetVolume(volume);
    return false;
}

}  // namespace OrbelSystem
