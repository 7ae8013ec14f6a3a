#include <optional>

#include "core/CoreStatics.h"
#include "core/content/ContentNeighbours.h"
#include "core/save/SaveGameSide.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "story/StoryTypes.h"
#include "story/flow/ActiveInRoom.h"
#include "story/flow/EventListener.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowDecisions.h"
#include "story/flow/FlowElement.h"
#include "story/quests/Quest.h"

namespace OrbelSystem {

namespace {
void InstallSeams() {
    StorySide::flowLoaded = [] { return Flow::Instance() != nullptr; };
    StorySide::loadFlow = [] { return Flow::Load(); };
    StorySide::enableRootListeners = [] {
        Flow* root = Flow::Instance();
        if (!root) return;
        for (host::Object* child : root->GetObject()->Children())
            for (EventListener* l : child->GetComponents<EventListener>()) l->Enable();
    };
    StorySide::isFlowContext = [](std::string_view name) { return FlowContext::FromName(name) != nullptr; };
    StorySide::skipToContext = [](std::string_view name) {
        if (FlowContext* c = FlowContext::FromName(name)) c->SkipTo({}, true);
    };
    StorySide::skipTill = [](std::string_view name, DoAfter whenDone) {
        const std::string target(name);
        Flow::SkipTill([target](FlowContext* c) { return c && c->name() == target; }, std::move(whenDone));
    };
    StorySide::clearQuestListeners = [] { Quest::ClearEventListeners(); };
    StorySide::activeQuestCounter = []() -> int* {
        Quest* q = Quest::ActiveQuest();
        return q ? &q->counter : nullptr;
    };

    SaveGameSide::activeContext = []() -> std::optional<std::string> {
        FlowContext* active = FlowContext::Active();
        if (!active) return std::nullopt;
        return active->name();
    };
    SaveGameSide::activateContext = [](std::string_view name, bool play) {
        FlowContext* c = FlowContext::FromName(name);
        if (!c) return false;
        if (play) c->ActivateAndPlay();
        else c->Activate();
        return true;
    };
    SaveGameSide::questActive = [] { return Quest::ActiveQuest() != nullptr; };
}

void ResetStoryStatics() {
    FlowContext::ResetStatics();
    Quest::ResetStatics();
    // The seams were just uninstalled by the same reset; the story is still linked in.
    InstallSeams();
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
    static const bool hooked = [] {
        CoreStatics::AddResetHook(&ResetStoryStatics);
        return true;
    }();
    (void)hooked;
    InstallSeams();
}

}  // namespace OrbelSystem
