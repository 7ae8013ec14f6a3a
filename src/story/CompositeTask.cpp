/*
 * Runs child tasks in order or side by side and turns their reports into one result. A Sequence
 * starts its children inside WaitForFinish, since each must wait for the one before. A Parallel
 * starts them in DoAction and only waits in WaitForFinish, so DoAction has to come first. Both
 * walk a copy of the child list, and both skip empty slots.
 */
#include "story/CompositeTask.h"

#include <algorithm>

#include "host/Log.h"

namespace OrbelSystem::Scripting {

void CompositeTask::OnCreate() {
    for (auto& child : tasks) {
        if (!child) {
            host::Log::Warning("Empty task in Composite");
            continue;
        }
        child->parent(this);
    }
}

void CompositeTask::Add(TaskPtr task) {
    if (task) task->parent(this);
    tasks.push_back(std::move(task));
}

// --- Sequence -------------------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::Start() { return Task::Create<Sequence>(); }

std::shared_ptr<Sequence> Sequence::Do(std::initializer_list<TaskPtr> children) {
    auto s = Start();
    for (const auto& c : children) s->Add(c);
    return s;
}

// One Undefined child makes the whole sequence Undefined; otherwise a single Fixed child makes it
// Fixed. Instant, Fixed, Instant gives Fixed, and an empty list gives Instant.
TaskDurationType Sequence::timingType() const {
    bool fixed = false;
    for (const auto& c : tasks) {
        if (!c) continue;
        TaskDurationType t = c->timingType();
        if (t == TaskDurationType::Undefined) return TaskDurationType::Undefined;
        fixed = fixed || t == TaskDurationType::Fixed;
    }
    return fixed ? TaskDurationType::Fixed : TaskDurationType::Instant;
}

// Reaches only the child in progress; how that child then reports decides whether the sequence
// goes on.
void Sequence::Cancel() {
    if (runningTask_) runningTask_->Cancel();
}

host::Routine Sequence::WaitForFinish(host::Component& context, TaskDoneCallback done) {
    // The copy keeps the children alive while they run, also if the list is changed meanwhile.
    const std::vector<TaskPtr> children = tasks;
    for (const TaskPtr& child : children) {
        if (!child) continue;
        runningTask_ = child;
        child->DoAction();
        if (!child->needsWaiting()) continue;
        // Stays true if the child's routine ends without calling back, so only an explicit failure
        // counts as one.
        bool succeeded = true;
        co_await child->WaitForFinish(context, [&succeeded](bool ok, Task&) { succeeded = ok; });
        if (!succeeded && done) {
            done(false, *this);
            co_return;
        }
    }
    runningTask_.reset();
    if (done) done(true, *this);
}

// --- Parallel -------------------------------------------------------------------------------------------

std::shared_ptr<Parallel> Parallel::Start() { return Task::Create<Parallel>(); }

std::shared_ptr<Parallel> Parallel::Do(std::initializer_list<TaskPtr> children) {
    auto p = Start();
    for (const auto& c : children) p->Add(c);
    return p;
}

void Parallel::DoAction() {
    const std::vector<TaskPtr> children = tasks;
    for (const auto& c : children)
        if (c) c->DoAction();
}

bool Parallel::needsWaiting() const {
    return std::any_of(tasks.begin(), tasks.end(), [](const TaskPtr& c) { return c && c->needsWaiting(); });
}

void Parallel::Forget(const Task* child) {
    auto it = std::find_if(runningTasks_.begin(), runningTasks_.end(),
                           [child](const Running& r) { return r.task.get() == child; });
    if (it != runningTasks_.end()) runningTasks_.erase(it);
}

void Parallel::Cancel() {
    // The list is moved out first because a child may report from within its Cancel, and Forget
    // would then erase from the vector being looped over. The emptied list also ends the wait in
    // WaitForFinish.
    auto running = std::move(runningTasks_);
    runningTasks_.clear();
    for (auto& r : running) r.task->Cancel();
}

host::Routine Parallel::WaitForFinish(host::Component& context, TaskDoneCallback done) {
    failed_ = false;
    runningTasks_.clear();
    const std::vector<TaskPtr> children = tasks;
    // Handlers hold the composite weakly, so a child that reports after it is gone does nothing.
    host::Weak<Parallel> self(this);
    for (const TaskPtr& child : children) {
        if (!child || !child->needsWaiting()) continue;
        // Entered before the start, so a child that reports within its start is already known.
        runningTasks_.push_back({child, {}});
        auto handler = [self, reporter = child.get()](bool ok, Task&) {
            Parallel* p = self.Get();
            if (!p) return;
            if (!ok) p->failed_ = true;
            p->Forget(reporter);
        };
        host::RoutineHandle h = context.StartRoutine(Hold(child, child->WaitForFinish(context, handler)));
        // The entry is searched for again because a child that reported during its start has
        // already been removed by Forget, and then there is no place to store the handle.
        for (auto& r : runningTasks_)
            if (r.task == child) r.routine = h;
    }
    while (!runningTasks_.empty() && !failed_) co_await host::NextFrame{};
    if (!failed_) {
        if (done) done(true, *this);
        co_return;
    }
    // The failed child has already removed itself, so only its unfinished siblings are left here.
    // Their routines are stopped without a call to Cancel.
    auto left = std::move(runningTasks_);
    runningTasks_.clear();
    for (auto& r : left) context.StopRoutine(r.routine);
    if (done) done(false, *this);
}

}  // namespace OrbelSystem::Scripting
