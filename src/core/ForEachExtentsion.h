/*
 * Runs an action on each element in the sequence's own order, with one overload for sequences that
 * may be changed and one for const ones.
 */
#pragma once
// A for-each that logs instead of failing on a missing action.
#include <functional>

#include "host/Log.h"

namespace OrbelSystem {

struct ForEachExtentsion {
    template <class Sequence, class Element = typename Sequence::value_type>
    static void ForEach(Sequence& sequence, const std::function<void(Element&)>& action) {
        if (!action) {
            host::Log::Error("The Can not preform ForEach action, as action is null.");
            return;
        }
        // Elements are passed by reference, so changes reach the sequence; the action must not add
        // or remove elements where that invalidates iterators, as in a vector.
        for (auto& element : sequence) action(element);
    }
    template <class Sequence, class Element = typename Sequence::value_type>
    static void ForEach(const Sequence& sequence, const std::function<void(const Element&)>& action) {
        if (!action) {
            host::Log::Error("The Can not preform ForEach action, as action is null.");
            return;
        }
        for (const auto& element : sequence) action(element);
    }
};

}  // namespace OrbelSystem
