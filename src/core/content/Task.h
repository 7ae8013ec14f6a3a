#pragma once
// A scripted action of the story: performs its action at once and then reports success or failure once,
// at once or from a routine hosted by the component that runs it. Tasks are shared (a loaded asset is one
// object for all its users), so they are held by TaskPtr; a running routine keeps its task alive.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Identity.h"
#include "host/Routine.h"

namespace OrbelSystem::Scripting {

enum class TaskDurationType { Instant = 0, Fixed = 1, Undefined = 2 };

class Task;
using TaskPtr = std::shared_ptr<Task>;
// canContinue is true for success; task is the very task whose run is reported.
using TaskDoneCallback = std::function<void(bool canContinue, Task& task)>;

class Task : public host::Identity, public std::enable_shared_from_this<Task> {
public:
    Task() = default;
    ~Task() override = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // The asset's name ("" for a task built in code).
    std::string name;

    // The composite whose list holds this task; none for a top-level task (or once that composite is gone).
    Task* parent() const { return parent_.Get(); }
    void parent(Task* composite) { parent_ = composite; }
    // The topmost composite above this task, or the task itself.
    Task& root();

    virtual std::string ToString() const;
    virtual TaskDurationType timingType() const { return TaskDurationType::Instant; }
    virtual float duration() const { return 0; }
    virtual std::string description() const { return "example"; }

    // DoAction, then either the wait routine on context (which runs at once up to its first pause) or,
    // when nothing is to be waited for, done(true) before returning.
    void Run(host::Component& context, TaskDoneCallback done);

    virtual void DoAction() {}
    // Read after DoAction.
    virtual bool needsWaiting() const { return false; }
    virtual void Cancel() {}
    // Default: one frame, then success.
    virtual host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done);

    virtual void ApplyRecursive(const std::function<void(Task&)>& action) { action(*this); }
    virtual void ApplyRecursiveDepthFirst(const std::function<void(Task&)>& action) { action(*this); }

    // The creation step: runs when the task is loaded from an asset, or by the builders that make one.
    virtual void OnCreate() {}

    // Designer fields; kinds list their own.
    template <class V>
    void VisitFields(V&) {}

    // A routine that keeps the task alive until inner has ended.
    static host::Routine Hold(TaskPtr keep, host::Routine inner);

    // Sets up a task made in code: runs its creation step.
    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args) {
        auto task = std::make_shared<T>(std::forward<A>(args)...);
        task->OnCreate();
        return task;
    }

private:
    host::Weak<Task> parent_;
};

}  // namespace OrbelSystem::Scripting
