#pragma once
// Short builders used by the generated scripts: Seconds.Wait(2), Run.Execute("Name"), Run.Function(f).
#include <functional>
#include <string_view>

#include "story/ScriptTasks.h"
#include "story/WaitTasks.h"

namespace OrbelSystem::Scripting {

struct Seconds {
    static std::shared_ptr<Scripting::Wait> Wait(double t) { return Scripting::Wait::Seconds(static_cast<float>(t)); }
};

struct Run {
    static std::shared_ptr<RunExecute> Execute(std::string_view name) {
        auto task = Task::Create<RunExecute>();
        task->ExecuteToRun = std::string(name);
        return task;
    }
    static std::shared_ptr<RunFunction> Function(std::function<void()> f) {
        auto task = Task::Create<RunFunction>();
        task->FunctionToRun = std::move(f);
        return task;
    }
};

}  // namespace OrbelSystem::Scripting
