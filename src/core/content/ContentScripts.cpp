/*
 * Registers named scripts, conditions and tasks, runs them by name and keeps a record of running
 * tasks. Execute tries several sources for a name in turn and hands a found task to the shared
 * start routine, which records it until it reports its end or is cancelled. A recorded task can
 * hold the flow gate, and a timed wait holds both gates. Two flags make sure that the flow scripts
 * and the script tables are each registered once per facade, whichever call comes first.
 */
#include "core/content/Content.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/content/TaskAssets.h"
#include "host/Log.h"
#include "host/Time.h"
#include "host/audio/AudioClip.h"

namespace OrbelSystem {

using Scripting::Task;
using Scripting::TaskPtr;

// Both registering steps check their own flag, so whatever an earlier call or table access has
// done is not repeated.
void Content::RegisterScriptsOnce() {
    _ReportFlowScriptFaults();
    RegisterFlowScripts();
    FillScriptTables();
}

// Registers the flow scripts before the creation step. The tables made here stay without the
// entries of _RegisterScripts until FillScriptTables runs in that step.
void Content::RegisterFlowScriptsAhead() {
    if (flowScriptsRegistered_) return;
    // Made here so that making them does not run _RegisterScripts before the creation step.
    if (!_ActionScripts) _ActionScripts = std::make_unique<host::Registry<ActionScript>>();
    if (!_ConditionScripts) _ConditionScripts = std::make_unique<host::Registry<ContentConditionScript>>();
    if (!__ActionTasks) __ActionTasks = std::make_unique<host::Registry<TaskPtr>>();
    RegisterFlowScripts();
}

void Content::RegisterFlowScripts() {
    if (flowScriptsRegistered_) return;
    // Set before registering, so a call that leads back here in the meantime returns at once.
    flowScriptsRegistered_ = true;
    _RegisterFlowInstructions();
    _RegisterFlowConditions();
}

// The settings handlers subscribe here; running them once per facade keeps them from being subscribed
// several times (both tables and the creation step lead here).
void Content::FillScriptTables() {
    if (scriptsRegistered_) return;
    // Set first because filling can come back here: adding a task script goes through
    // ActionTasks(), which makes its table and calls FillScriptTables again.
    scriptsRegistered_ = true;
    _RegisterScripts();
}

host::Registry<Content::ActionScript>& Content::ActionScripts() {
    if (!_ActionScripts) {
        // The table has to exist before the filling starts, since scripts added during it reach
        // the table through this same accessor.
        _ActionScripts = std::make_unique<host::Registry<ActionScript>>();
        FillScriptTables();
    }
    return *_ActionScripts;
}

host::Registry<ContentConditionScript>& Content::ConditionScripts() {
    if (!_ConditionScripts) {
        _ConditionScripts = std::make_unique<host::Registry<ContentConditionScript>>();
        FillScriptTables();
    }
    return *_ConditionScripts;
}

host::Registry<TaskPtr>& Content::ActionTasks() {
    if (!__ActionTasks) {
        __ActionTasks = std::make_unique<host::Registry<TaskPtr>>();
        FillScriptTables();
    }
    return *__ActionTasks;
}

namespace {
// A taken name leaves the first entry in place and logs an error; a refused empty name is not
// logged.
template <class T>
void AddOnce(host::Registry<T>& table, std::string_view kind, std::string_view name, T value) {
    if (!table.Add(name, std::move(value)) && !name.empty())
        host::Log::Error(std::string(kind) + " '" + std::string(name) + "' is already registered; the first one is kept.");
}
}  // namespace

void Content::AddActionScript(std::string_view name, ActionScript script) {
    AddOnce(ActionScripts(), "Action script", name, std::move(script));
}

// Tasks have a table of their own, so a task may share its name with a script without an error;
// Execute then finds the script first.
void Content::AddActionScript(std::string_view name, TaskPtr task) {
    AddOnce(ActionTasks(), "Action task", name, std::move(task));
}

void Content::AddConditionScript(std::string_view name, ContentConditionScript script) {
    AddOnce(ConditionScripts(), "Condition script", name, std::move(script));
}

// An unknown key and an empty function both count as false.
bool Content::CheckFlowCondition(int key) {
    auto it = _FlowConditions.find(key);
    return it != _FlowConditions.end() && it->second && it->second();
}

void Content::RunFlowInstructions(int key) {
    auto it = _FlowInstructions.find(key);
    if (it != _FlowInstructions.end() && it->second) it->second();
}

// A condition script takes precedence over a record of the same name, and a name found in neither
// gives false without a log entry.
bool Content::Test(std::string_view name) {
    if (const ContentConditionScript* script = ConditionScripts().Find(name)) {
        ContentConditionScript run = *script;
        return run && run();
    }
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(name)) return record->IsOn();
    return false;
}

// Looks for the name among action scripts, then registered tasks, then task assets, then sounds.
// After a script doAfter runs straight away, without waiting for anything the script has started;
// after a task it runs when the task ends.
void Content::Execute(std::string_view name, DoAfter doAfter) {
    const std::string key(name);
    if (const ActionScript* script = ActionScripts().Find(key)) {
        ActionScript run = *script;  // the script may change the table
        if (run) run();
        if (doAfter) doAfter();
        return;
    }
    TaskPtr task = ActionTasks().Get(key);
    if (!task) task = Scripting::TaskAssets::Load(key);
    if (task) {
        Await(task, std::move(doAfter));
        return;
    }
    if (host::AudioClip::Exists("AudioEffects/" + key)) {
        // In skip mode the sound counts as found but stays silent, so no error is logged.
        if (!InSkipMode()) PlaySound(key, "ObjectSounds");
        return;
    }
    host::Log::Error("Could not execute " + key);
}

// Tasks are told apart by their pointer. A task that is still recorded is not started again, and
// the later call's doAfter does not run.
void Content::RunAwaited(const TaskPtr& task, bool blockFlow, const char* warningSuffix, DoAfter doAfter) {
    if (!task) return;
    auto running = std::find_if(_RunningTasks.begin(), _RunningTasks.end(),
                                [&](const auto& entry) { return entry.first == task; });
    if (running != _RunningTasks.end()) {
        host::Log::Warning("Task " + task->name + warningSuffix);
        return;
    }
    auto info = std::make_shared<AwaitedTaskInformation>(blockFlow, false, std::move(doAfter));
    // The record itself is the blocker, so every waiting task holds a block of its own: with two
    // tasks under WaitFor, the end of the first leaves the gate closed for the second.
    if (blockFlow) FlowLock().Block(*info);
    // Recorded before Run, because a task may end inside that call and _HandleEndOfTask has to
    // find its entry.
    _RunningTasks.emplace_back(task, info);
    host::Weak<Content> self(this);
    task->Run(*this, [self](bool, Task& ended) {
        if (Content* c = self.Get()) c->_HandleEndOfTask(ended);
    });
}

void Content::Await(const TaskPtr& task, DoAfter doAfter) {
    RunAwaited(task, false, " is allready running.", std::move(doAfter));
}

void Content::WaitFor(const TaskPtr& task, DoAfter doAfter) {
    RunAwaited(task, true, " allready running.", std::move(doAfter));
}

void Content::ReleaseGates(const AwaitedTaskInformation& info) {
    if (info.blockFlow) FlowLock().Unblock(info);
    if (info.blockInteraction) InteractionLock().Unblock(info);
}

void Content::_HandleEndOfTask(Task& task) {
    auto it = std::find_if(_RunningTasks.begin(), _RunningTasks.end(),
                           [&](const auto& entry) { return entry.first.get() == &task; });
    if (it == _RunningTasks.end()) return;
    // Info and task are held by copies, since doAfter may start or cancel tasks and so make the
    // iterator invalid.
    const std::shared_ptr<AwaitedTaskInformation> info = it->second;
    const TaskPtr keep = it->first;
    ReleaseGates(*info);
    if (info->doAfter) info->doAfter();
    // Found again by its record instead of the old iterator. Until this line the task still counts
    // as running, so doAfter cannot start the same task anew.
    std::erase_if(_RunningTasks, [&](const auto& entry) { return entry.second == info; });
}

void Content::_DebugRunningTasks(
    const std::function<void(Scripting::Task&, bool blockFlow, bool blockInteraction)>& cb) const {
    if (!cb) return;
    // A copy, so the callback may start or cancel tasks during the loop.
    const auto running = _RunningTasks;
    for (const auto& [task, info] : running) cb(*task, info->blockFlow, info->blockInteraction);
}

void Content::CancelRunningTasks() {
    // Emptied first: a task that reports while it is cancelled finds no record, so no doAfter runs.
    auto running = std::move(_RunningTasks);
    _RunningTasks.clear();
    for (auto& [task, info] : running) {
        task->Cancel();
        // Released here because _HandleEndOfTask no longer finds an entry and would leave the
        // gates blocked.
        ReleaseGates(*info);
    }
}

host::Routine Content::DelayedRoutine(double delay, DoAfter task) {
    co_await host::Seconds(static_cast<float>(delay));
    if (task) task();
}

void Content::Delayed(double delay, DoAfter task) { StartRoutine(DelayedRoutine(delay, std::move(task))); }

void Content::Delayed(double delay, std::string_view task) {
    host::Weak<Content> self(this);
    // The name is copied, as the caller's view may be gone when the delay ends.
    Delayed(delay, [self, name = std::string(task)] {
        if (Content* c = self.Get()) c->Execute(name);
    });
}

// One new id blocks both gates, so overlapping waits do not release each other. Skip mode ends the
// wait at the next check.
host::Routine Content::WaitRoutine(double time) {
    const host::InstanceId blocker = FlowLock().Block();
    InteractionLock().Block(blocker);
    double waited = 0;
    bool pausedBefore = gamePaused();
    while (waited < time && !InSkipMode()) {
        co_await host::NextFrame{};
        // A frame's time counts if the game was not paused at the previous check. With frames of
        // 0.02 seconds, a wait of 0.05 ends after the third one; frames spent paused add nothing.
        if (!pausedBefore) waited += host::Time::DeltaTime();
        pausedBefore = gamePaused();
    }
    FlowLock().Unblock(blocker);
    InteractionLock().Unblock(blocker);
}

void Content::Wait(double time) {
    if (InSkipMode()) return;
    StartRoutine(WaitRoutine(time));
}

}  // namespace OrbelSystem
