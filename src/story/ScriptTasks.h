#pragma once
// Tasks that run code: a function given in code, a name through the facade's Execute, a generated
// instruction script by its key, and a log line.
#include <functional>
#include <string>

#include "core/content/Task.h"

namespace OrbelSystem::Scripting {

class RunFunction : public Task {
public:
    std::function<void()> FunctionToRun;
    void DoAction() override {
        if (FunctionToRun) FunctionToRun();
    }
};

class RunExecute : public Task {
public:
    std::string ExecuteToRun;
    std::string description() const override { return "Execute: " + ExecuteToRun; }
    // Does not wait for what the name starts.
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("ExecuteToRun", ExecuteToRun);
    }
};

class ScriptedInstruction : public Task {
public:
    std::string ScriptId;  // eight upper-case hexadecimal digits
    std::string description() const override { return "Scripted Instructions"; }
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("ScriptId", ScriptId);
    }
};

// Named after its menu entry; not the host's log.
class Log : public Task {
public:
    std::string line;
    static std::shared_ptr<Log> Line(std::string_view text);
    std::string description() const override { return "log: '" + line + "'"; }
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("line", line);
    }
};

}  // namespace OrbelSystem::Scripting
