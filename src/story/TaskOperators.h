#pragma once
// Composing tasks in code: a - b builds a Sequence, a + b a Parallel; a sequence minus a task (or a
// parallel plus a task) appends to it, and appending a composite of the same kind appends its children.
#include "story/CompositeTask.h"

namespace OrbelSystem::Scripting {

std::shared_ptr<Sequence> operator-(const TaskPtr& a, const TaskPtr& b);
std::shared_ptr<Sequence> operator-(const TaskPtr& a);
std::shared_ptr<Sequence> operator-(const std::shared_ptr<Sequence>& s, const TaskPtr& t);
std::shared_ptr<Sequence> operator-(const std::shared_ptr<Sequence>& s, const std::shared_ptr<Sequence>& s2);

std::shared_ptr<Parallel> operator+(const TaskPtr& a, const TaskPtr& b);
std::shared_ptr<Parallel> operator+(const TaskPtr& a);
std::shared_ptr<Parallel> operator+(const std::shared_ptr<Parallel>& p, const TaskPtr& t);
std::shared_ptr<Parallel> operator+(const std::shared_ptr<Parallel>& p, const std::shared_ptr<Parallel>& p2);

// Overloads for the kinds' own pointer types, so that Block::All() - t needs no cast.
template <class A, class B>
    requires(std::is_base_of_v<Task, A> && std::is_base_of_v<Task, B> && !std::is_base_of_v<Sequence, A>)
std::shared_ptr<Sequence> operator-(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return TaskPtr(a) - TaskPtr(b);
}
template <class B>
    requires(std::is_base_of_v<Task, B> && !std::is_base_of_v<Sequence, B>)
std::shared_ptr<Sequence> operator-(const std::shared_ptr<Sequence>& s, const std::shared_ptr<B>& t) {
    return s - TaskPtr(t);
}
template <class A>
    requires(std::is_base_of_v<Task, A> && !std::is_same_v<Task, A>)
std::shared_ptr<Sequence> operator-(const std::shared_ptr<A>& a) {
    return -TaskPtr(a);
}
template <class A, class B>
    requires(std::is_base_of_v<Task, A> && std::is_base_of_v<Task, B> && !std::is_base_of_v<Parallel, A>)
std::shared_ptr<Parallel> operator+(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return TaskPtr(a) + TaskPtr(b);
}
template <class B>
    requires(std::is_base_of_v<Task, B> && !std::is_base_of_v<Parallel, B>)
std::shared_ptr<Parallel> operator+(const std::shared_ptr<Parallel>& p, const std::shared_ptr<B>& t) {
    return p + TaskPtr(t);
}
template <class A>
    requires(std::is_base_of_v<Task, A> && !std::is_same_v<Task, A>)
std::shared_ptr<Parallel> operator+(const std::shared_ptr<A>& a) {
    return +TaskPtr(a);
}

}  // namespace OrbelSystem::Scripting
