#include "core/content/Task.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OrbelSystem::Scripting {

Task& Task::root() {
    Task* t = this;
    // A composite listed (by mistake) under itself or its own descendant makes a ring of parents, also
    // above this task; stop where the walk comes back to a task it has passed.
    std::vector<const Task*> passed{this};
    while (Task* p = t->parent()) {
        if (std::find(passed.begin(), passed.end(), p) != passed.end()) break;
        passed.push_back(p);
        t = p;
    }
    return *t;
}

std::string Task::ToString() const { return "[Task: " + description() + "]"; }

host::Routine Task::Hold(TaskPtr keep, host::Routine inner) {
    co_await inner;
    (void)keep;
}

void Task::Run(host::Component& context, TaskDoneCallback done) {
    TaskPtr keep = weak_from_this().lock();
    DoAction();
    if (needsWaiting()) {
        host::Routine routine = WaitForFinish(context, std::move(done));
        context.StartRoutine(keep ? Hold(keep, std::move(routine)) : std::move(routine));
        return;
    }
    if (done) done(true, *this);
}

host::Routine Task::WaitForFinish(host::Component&, TaskDoneCallback done) {
    co_await host::NextFrame{};
    if (done) done(true, *this);
}

}  // namespace OrbelSystem::Scripting
