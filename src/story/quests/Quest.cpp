#include "story/quests/Quest.h"

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "story/ModifyQuest.h"
#include "story/flow/EventListener.h"
#include "story/flow/FastForward.h"
#include "story/flow/FlowElement.h"

namespace OrbelSystem {

namespace {
host::Weak<Quest>& ActiveSlot() {
    static host::Weak<Quest> active;
    return active;
}
float TimePlayed() {
    Content* c = Content::Instance();
    return c ? c->timePlayed() : 0.0f;
}
}  // namespace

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

void Quest::ResetStatics() {
    ActiveSlot().Reset();
    ChangeQuest().Clear();
    SkipFunctions().clear();
}

std::string Quest::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

std::shared_ptr<Scripting::ModifyQuest> Quest::Do() const {
    auto task = Scripting::Task::Create<Scripting::ModifyQuest>();
    task->targetQuest = name();
    return task;
}

void Quest::OnCreate() { ByName().Register(name(), this); }

FlowElement* Quest::flowElement() const {
    if (!_flowElement && GetObject()) _flowElement = GetObject()->GetComponent<FlowElement>();
    return _flowElement.Get();
}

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
                if (!e || e->nestedness() <= depth) _listeners.emplace_back(l);
            }
        }
    }
    listenerView_.clear();
    for (auto& w : _listeners)
        if (EventListener* l = w.Get()) listenerView_.push_back(l);
    return listenerView_;
}

void Quest::active(bool value) {
    if (value) {
        if (!active()) Activate(false);
    } else if (active()) {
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
        previous->Deactivate();
    }
    ActiveSlot() = this;
    for (EventListener* l : listeners()) l->Enable();
    data.newQuest = ActiveQuest();
    ChangeQuest().Raise(data);
    if (startPlaying)
        if (FlowElement* e = flowElement(); e && !e->isPlaying()) e->Play({});
}

void Quest::Deactivate() {
    finished = true;
    finishedTime = TimePlayed();
    for (EventListener* l : listeners()) l->Disable();
    ActiveSlot().Reset();
}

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
            return;
        }
}

namespace {
struct QuestStops {
    static constexpr FastForwardRules rules{};
    static Quest* Current() { return Quest::ActiveQuest(); }
    static FlowElement* Leave(Quest& current) {
        FlowElement* element = current.flowElement();
        current.RunSkipFunction();
        current.Deactivate();
        return element;
    }
    static FlowElement* Origin() { return FlowStart::Instance() ? FlowStart::Instance()->flowElement() : nullptr; }
    static void Passed(Quest& quest) { quest.RunSkipFunction(); }
};
}  // namespace

bool Quest::SkipTill(std::function<bool(Quest*)> condition, std::function<void()> doAfter) {
    return FastForward<QuestStops>(condition, doAfter);
}

}  // namespace OrbelSystem
