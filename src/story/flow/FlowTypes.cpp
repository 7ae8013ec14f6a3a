/*
 * Registers the story component classes by name and installs the one object through which users of
 * IStorySide reach the flow, its contexts and the quests. The installed object keeps no state:
 * each call looks up the current flow, context or quest again and forwards to it.
 * RegisterFlowTypes ties this together and also hooks the clearing of the story's static state
 * into the core reset.
 */
#include <optional>

#include "core/CoreStatics.h"
#include "core/Neighbours.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "story/EnterRoom.h"
#include "story/StoryTypes.h"
#include "story/VariableTasks.h"
#include "story/flow/ActiveInRoom.h"
#include "story/flow/EventListener.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowDecisions.h"
#include "story/flow/FlowElement.h"
#include "story/quests/Quest.h"

namespace OrbelSystem {

namespace {
// What the facade and the save game reach of the story.
class InstalledStorySide final : public IStorySide {
public:
    bool FlowLoaded() override { return Flow::Instance() != nullptr; }
    host::Routine LoadFlow() override { return Flow::Load(); }
    void EnableRootListeners() override {
        Flow* root = Flow::Instance();
        if (!root) return;
        // Visits direct children only, so a listener deeper in the tree is left as it is.
        for (host::Object* child : root->GetObject()->Children())
            for (EventListener* l : child->GetComponents<EventListener>()) l->Enable();
    }
    bool IsFlowContext(std::string_view name) override { return FlowContext::FromName(name) != nullptr; }
    void SkipToContext(std::string_view name) override {
        if (FlowContext* c = FlowContext::FromName(name)) c->SkipTo({}, true);
    }
    void SkipTill(std::string_view name, DoAfter whenDone) override {
        // The predicate owns a copy of the name; capturing the view would tie it to the caller's
        // buffer for as long as the predicate is kept.
        const std::string target(name);
        Flow::SkipTill([target](FlowContext* c) { return c && c->name() == target; }, std::move(whenDone));
    }
    void ClearQuestListeners() override { Quest::ClearEventListeners(); }
    Quest* ActiveQuest() override { return Quest::ActiveQuest(); }
    bool QuestActive() override { return Quest::ActiveQuest() != nullptr; }
    // Null just ends the active quest, and passing the active quest changes nothing. The old quest
    // is ended before Activate runs, so the ChangeQuest event raised there carries a null
    // lastQuest.
    void SwitchQuest(Quest* quest) override {
        if (Quest* active = Quest::ActiveQuest(); active && active != quest) active->Deactivate();
        if (quest && !quest->active()) quest->Activate(true);
    }
    // Points into the quest itself: writes change its counter directly, and the pointer must not
    // be kept beyond the quest's life.
    int* ActiveQuestCounter() override {
        Quest* q = Quest::ActiveQuest();
        return q ? &q->counter : nullptr;
    }
    std::optional<std::string> ActiveContext() override {
        FlowContext* active = FlowContext::Active();
        if (!active) return std::nullopt;
        return active->name();
    }
    // False means that no context has this name; the result says nothing about whether playing
    // began.
    bool ActivateContext(std::string_view name, bool play) override {
        FlowContext* c = FlowContext::FromName(name);
        if (!c) return false;
        if (play) c->ActivateAndPlay();
        else c->Activate();
        return true;
    }
    // Only the variable name is filled in; the value to write is left to the caller.
    std::shared_ptr<Scripting::SetSavedBoolean> SetSavedBooleanTask(std::string_view variable) override {
        auto task = Scripting::Task::Create<Scripting::SetSavedBoolean>();
        task->variable = std::string(variable);
        return task;
    }
    std::shared_ptr<Scripting::SetSavedInteger> SetSavedIntegerTask(std::string_view variable) override {
        auto task = Scripting::Task::Create<Scripting::SetSavedInteger>();
        task->variable = std::string(variable);
        return task;
    }
    std::shared_ptr<Scripting::EnterRoom> EnterRoomTask(std::string_view room) override {
        return Scripting::EnterRoom::Room(room);
    }
};

void ResetStoryStatics() {
    FlowContext::ResetStatics();
    Quest::ResetStatics();
}
}  // namespace

void RegisterFlowTypes() {
    using Registry = host::TypeRegistry<host::Component>;
    Registry::Register<Flow>("Flow");
    Registry::Register<FlowElement>("FlowElement");
    Registry::Register<FlowContext>("FlowContext");
    Registry::Register<EventListener>("EventListener");
    Registry::Register<FlowStart>("FlowStart");
    Registry::Register<GeneratedBinaryFlowDecision>("GeneratedBinaryFlowDecision");
    Registry::Register<DecideRandom>("DecideRandom");
    Registry::Register<ActiveInRoom>("ActiveInRoom");
    Registry::Register<FlowInstructions>("FlowInstructions");
    Registry::Register<Quest>("Quest");
    RegisterStoryTypes();
    // A local static is initialised once, so a repeated call does not add the reset hook again.
    static const bool hooked = [] {
        CoreStatics::AddResetHook(&ResetStoryStatics);
        return true;
    }();
    (void)hooked;
    // Static because Install receives its address, which has to stay valid after this function
    // returns.
    static InstalledStorySide side;
    Neighbour<IStorySide>::Install(&side);
}

}  // namespace OrbelSystem
