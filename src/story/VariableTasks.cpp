/*
 * Implements the tasks that write saved booleans and integers. The builder methods store the
 * wanted change on the task and return it for chaining; DoAction looks the variable up by name at
 * run time and applies the change.
 */
#include "story/VariableTasks.h"

#include <algorithm>
#include <limits>

#include "core/SavedVariable.h"

namespace OrbelSystem::Scripting {

// Chaining relies on a shared_ptr owning the task; otherwise the returned pointer is null.
std::shared_ptr<SetSavedBoolean> SetSavedBoolean::setTrue() {
    setTo = true;
    return std::static_pointer_cast<SetSavedBoolean>(weak_from_this().lock());
}

std::shared_ptr<SetSavedBoolean> SetSavedBoolean::setFalse() {
    setTo = false;
    return std::static_pointer_cast<SetSavedBoolean>(weak_from_this().lock());
}

std::string SetSavedBoolean::description() const {
    return "Set '" + variable + "' " + (setTo ? "true" : "false") + ".";
}

void SetSavedBoolean::DoAction() {
    if (SavedVariable* v = SavedVariable::FromName(variable)) v->Boolean(setTo);
}

// set and add share mode and value, so the last call wins.
std::shared_ptr<SetSavedInteger> SetSavedInteger::set(int v) {
    mode = Mode::Set;
    value = v;
    return std::static_pointer_cast<SetSavedInteger>(weak_from_this().lock());
}

std::shared_ptr<SetSavedInteger> SetSavedInteger::add(int v) {
    mode = Mode::Add;
    value = v;
    return std::static_pointer_cast<SetSavedInteger>(weak_from_this().lock());
}

namespace {
// Sums stay inside the integer range: a counter at its end (read from a save, say) stays there.
int Saturated(long long v) {
    // The sum arrives as long long, so 2147483647 + 1 is still exact and is then cut back to
    // 2147483647.
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// Stored as an addition of the negated value: substract(5) becomes add(-5). Negating -2147483648
// needs the wider type and ends as 2147483647.
std::shared_ptr<SetSavedInteger> SetSavedInteger::substract(int v) { return add(Saturated(-static_cast<long long>(v))); }

std::string SetSavedInteger::description() const {
    if (mode == Mode::Add) return "Add " + std::to_string(value) + " to '" + variable + "'.";
    return "Set '" + variable + "' to " + std::to_string(value);
}

void SetSavedInteger::DoAction() {
    SavedVariable* v = SavedVariable::FromName(variable);
    if (!v) return;
    // Add reads the current value at this moment, so running the task twice adds twice.
    v->Integer(mode == Mode::Add ? Saturated(static_cast<long long>(v->Integer()) + value) : value);
}

}  // namespace OrbelSystem::Scripting
