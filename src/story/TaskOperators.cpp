/*
 * Builds sequences and parallels from operator expressions, creating a composite first and then
 * growing it in place.
 */
#include "story/TaskOperators.h"

namespace OrbelSystem::Scripting {

std::shared_ptr<Sequence> operator-(const TaskPtr& a, const TaskPtr& b) { return Sequence::Do({a, b}); }
std::shared_ptr<Sequence> operator-(const TaskPtr& a) { return Sequence::Do({a}); }

// Changes and returns the left operand. In a - b - c the first minus creates the sequence and the
// second adds c to that same object.
std::shared_ptr<Sequence> operator-(const std::shared_ptr<Sequence>& s, const TaskPtr& t) {
    s->Add(t);
    return s;
}

std::shared_ptr<Sequence> operator-(const std::shared_ptr<Sequence>& s, const std::shared_ptr<Sequence>& s2) {
    if (s == s2) return s;  // appending a sequence to itself would make it its own child
    for (const auto& child : s2->tasks) s->Add(child);
    return s;
}

std::shared_ptr<Parallel> operator+(const TaskPtr& a, const TaskPtr& b) { return Parallel::Do({a, b}); }
std::shared_ptr<Parallel> operator+(const TaskPtr& a) { return Parallel::Do({a}); }

std::shared_ptr<Parallel> operator+(const std::shared_ptr<Parallel>& p, const TaskPtr& t) {
    p->Add(t);
    return p;
}

std::shared_ptr<Parallel> operator+(const std::shared_ptr<Parallel>& p, const std::shared_ptr<Parallel>& p2) {
    // Without this check the loop below would add to the very list it is walking.
    if (p == p2) return p;
    for (const auto& child : p2->tasks) p->Add(child);
    return p;
}

}  // namespace OrbelSystem::Scripting
