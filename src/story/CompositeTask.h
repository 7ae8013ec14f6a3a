#pragma once
// Tasks made of tasks: a Sequence runs its children one after another, a Parallel starts them all and
// waits for every one that waits. Children are shared; each knows its composite as parent.
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/content/Task.h"
#include "host/JsonFields.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem::Scripting {

class CompositeTask : public Task {
public:
    // Entries may be empty slots (skipped, with a warning at set-up).
    std::vector<TaskPtr> tasks;

    // Sets every child's parent to this composite; warns "Empty task in Composite" for empty slots.
    void OnCreate() override;
    // Appends and adopts (an empty task is kept as an empty slot).
    void Add(TaskPtr task);

    template <class V>
    void VisitFields(V& v);
};

class Sequence : public CompositeTask {
public:
    static std::shared_ptr<Sequence> Start();
    static std::shared_ptr<Sequence> Do(std::initializer_list<TaskPtr> children);

    TaskDurationType timingType() const override;
    bool needsWaiting() const override { return true; }
    void Cancel() override;
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    const TaskPtr& RunningTask() const { return runningTask_; }

private:
    TaskPtr runningTask_;
};

class Parallel : public CompositeTask {
public:
    static std::shared_ptr<Parallel> Start();
    static std::shared_ptr<Parallel> Do(std::initializer_list<TaskPtr> children);

    void DoAction() override;
    bool needsWaiting() const override;
    void Cancel() override;
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    size_t runningCount() const { return runningTasks_.size(); }

private:
    struct Running {
        TaskPtr task;
        host::RoutineHandle routine;
    };
    void Forget(const Task* child);

    std::vector<Running> runningTasks_;
    bool failed_ = false;
};

// Only the JSON of task assets carries children; other visitors have no use for them.
template <class V>
void CompositeTask::VisitFields(V& v) {
    if constexpr (std::is_same_v<V, host::JsonReader>) {
        std::vector<std::unique_ptr<Task>> read;
        v("tasks", read);
        if (!v.Object().contains("tasks")) return;
        tasks.clear();
        for (auto& child : read) {
            if (child) child->OnCreate();
            tasks.push_back(TaskPtr(std::move(child)));
        }
    } else if constexpr (std::is_same_v<V, host::JsonWriter>) {
        host::Json list = host::Json::array();
        for (const auto& child : tasks) {
            const auto* entry = child ? host::TypeRegistry<Task>::FindFor(*child) : nullptr;
            if (!entry) {
                list.push_back(nullptr);
                continue;
            }
            host::Json item = host::Json::object();
            item["type"] = entry->name;
            host::JsonWriter sub(v.Context(), item);
            entry->writeJson(*child, sub);
            list.push_back(std::move(item));
        }
        v.Object()["tasks"] = std::move(list);
    }
}

}  // namespace OrbelSystem::Scripting
