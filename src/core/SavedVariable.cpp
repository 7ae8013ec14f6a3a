/*
 * Lets integer, boolean and text variables be written in any of the three forms by converting to
 * the variable's own type. Changed is raised after the value is stored, so handlers read the new
 * one. Writing an integer to an integer variable, or a boolean to a boolean one, raises it only on
 * a real change; the other setters raise it at every write.
 */
#include "core/SavedVariable.h"

#include "core/Neighbours.h"
#include "core/TextConversions.h"

namespace OrbelSystem {

using namespace TextConversions;

namespace {
// A text as a boolean: the word when it is one, otherwise whether it is not empty.
bool TextAsBoolean(std::string_view s) {
    if (auto word = ParseBoolWord(s)) return *word;
    return !s.empty();
}
}  // namespace

host::Registry<SavedVariable*>& SavedVariable::ByName() {
    static host::Registry<SavedVariable*> registry;
    return registry;
}

SavedVariable::~SavedVariable() {
    // Leaves the entry alone when another variable has since taken the name.
    if (!_name.empty() && ByName().Get(_name) == this) ByName().Remove(_name);
}

void SavedVariable::name(std::string_view value) {
    if (!_name.empty()) ByName().Remove(_name);
    _name = std::string(value);
    if (!_name.empty()) ByName().Register(_name, this);
}

void SavedInteger::Integer(int v) {
    const bool changed = v != value;
    value = v;
    if (changed) OnChange();
}
void SavedInteger::Boolean(bool b) {
    // The old number is lost: a counter at 5 set to true becomes 1.
    value = b ? 1 : 0;
    OnChange();
}
std::string SavedInteger::String() const { return IntToDecimal(value); }
void SavedInteger::String(std::string_view s) {
    // Text that does not parse sets 0 instead of keeping the old number.
    value = ParseInt32(s).value_or(0);
    OnChange();
}

void SavedBoolean::Integer(int v) {
    // Only positive numbers are true: 3 is stored as true and reads back as 1, while -3 gives
    // false.
    value = v > 0;
    OnChange();
}
void SavedBoolean::Boolean(bool b) {
    const bool changed = b != value;
    value = b;
    if (changed) OnChange();
}
void SavedBoolean::String(std::string_view s) {
    value = TextAsBoolean(s);
    OnChange();
}

int SavedString::Integer() const { return ParseInt32(value).value_or(0); }
void SavedString::Integer(int v) {
    value = IntToDecimal(v);
    OnChange();
}
bool SavedString::Boolean() const { return TextAsBoolean(value); }
void SavedString::Boolean(bool b) {
    value = b ? "true" : "false";
    OnChange();
}
void SavedString::String(std::string_view s) {
    value = std::string(s);
    OnChange();
}

std::shared_ptr<Scripting::SetSavedInteger> SavedInteger::Do() const {
    return Neighbours::Story().SetSavedIntegerTask(name());
}

std::shared_ptr<Scripting::SetSavedBoolean> SavedBoolean::Do() const {
    return Neighbours::Story().SetSavedBooleanTask(name());
}

}  // namespace OrbelSystem
