/*
 * Runs the named, scripted and logging tasks, with the facade looked up at run time, so a missing
 * facade turns the first two into no-ops.
 */
#include "story/ScriptTasks.h"

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Time.h"

namespace OrbelSystem::Scripting {

void RunExecute::DoAction() {
    if (Content* facade = Content::Instance()) facade->Execute(ExecuteToRun);
}

void ScriptedInstruction::DoAction() {
    Content* facade = Content::Instance();
    if (!facade) return;
    if (const auto* script = facade->ActionScripts().Find(ScriptId)) {
        // The copy keeps the function alive should the script change the table while it runs.
        Content::ActionScript run = *script;
        if (run) run();
    }
}

std::shared_ptr<Log> Log::Line(std::string_view text) {
    auto task = Task::Create<Log>();
    task->line = std::string(text);
    return task;
}

void Log::DoAction() { host::Log::Info(host::DoubleToText(host::Time::Now()) + ": " + line); }

}  // namespace OrbelSystem::Scripting
