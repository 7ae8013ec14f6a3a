// The books' scripts: the tables of every book file that exists, compiled once per content while its scene is
// built (else in its creation step); the instruction and condition scripts register under their keys in increasing key order, the
// scene set-ups attach to their contexts in the tables' order when the content first needs them.
#include <string>

#include "books/content/BooksContent.h"
#include "books/content/scripts/ScriptTables.h"
#include "host/Log.h"
#include "story/flow/FlowContext.h"

namespace OrbelSystem {

BooksContent::BooksContent() = default;

BooksContent::~BooksContent() { DetachSetUps(); }

// Logged by the creation step, also when the scripts were registered while the game's scene was built.
const BookScripts::ScriptTables& BooksContent::LoadedScripts() {
    if (!scripts_) scripts_ = BookScripts::LoadScriptTables(ScriptNames(), {.logFaults = false});
    return *scripts_;
}

void BooksContent::PrepareBuilt() { RegisterFlowScriptsAhead(); }

void BooksContent::_ReportFlowScriptFaults() {
    for (const std::string& fault : LoadedScripts().faults) host::Log::Error(fault);
}

void BooksContent::_RegisterFlowInstructions() {
    const auto& instructions = LoadedScripts().instructions;
    ActionScripts().Reserve(ActionScripts().Size() + instructions.size());
    for (const auto& [key, program] : instructions)
        AddActionScript(key, [this, program = program] { BookScripts::RunProgram(*program, *this); });
}

void BooksContent::_RegisterFlowConditions() {
    const auto& conditions = LoadedScripts().conditions;
    ConditionScripts().Reserve(ConditionScripts().Size() + conditions.size());
    for (const auto& [key, condition] : conditions)
        AddConditionScript(key, [this, condition = condition] { return BookScripts::TestCondition(*condition, *this); });
}

void BooksContent::_SetSkipInstructions() {
    std::uintptr_t tag = 0;
    for (const auto& [context, program] : LoadedScripts().setUps) {
        ++tag;
        FlowContext* target = FlowContext::ByName().Get(context);
        if (!target) {
            host::Log::Warning("The scene set-up of " + context + " is left out: the flow has no such context.");
            continue;
        }
        target->WhenActivated.Add(*this, [this, program = program] { BookScripts::RunProgram(*program, *this); }, tag);
        setUpContexts_.emplace_back(target);
    }
}

// The flow outlives a quit to the library: its contexts must not keep handlers of this content.
void BooksContent::DetachSetUps() {
    for (const host::Weak<FlowContext>& context : setUpContexts_)
        if (FlowContext* c = context.Get()) c->WhenActivated.RemoveAll(GetInstanceId());
    setUpContexts_.clear();
}

void BooksContent::OnDestroy() {
    DetachSetUps();
    SavingContent::OnDestroy();
}

}  // namespace OrbelSystem
