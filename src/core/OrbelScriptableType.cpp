/*
 * Answers, for a plain text name, which kinds of record it denotes and what it currently stands
 * for, and lists the names that a set of kinds offers. The kinds are bit flags, so one argument
 * can ask for several. Both name lookups test one flag at a time through Has. Nothing is cached,
 * so the answers follow the registries as they are at the call.
 */
#include "core/OrbelScriptableType.h"

#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"

namespace OrbelSystem {

namespace {
// A variable of type String matches neither Int nor Bool, so neither lookup recognises it as a
// variable.
bool IsVariableOfType(std::string_view name, SavedVariable::Type type) {
    const SavedVariable* v = SavedVariable::FromName(name);
    return v && v->type() == type;
}
bool Has(std::string_view name, OrbelScriptableType kind) {
    // Expects a single flag: a combination such as Entity | Room (1 | 4 = 5) matches no case and
    // gives false.
    switch (kind) {
        case OrbelScriptableType::Entity: return AbstractEntityContent::ByName().Contains(name);
        case OrbelScriptableType::Category: return EntityCategory::ByName().Contains(name);
        case OrbelScriptableType::Room: return RoomContent::ByName().Contains(name);
        case OrbelScriptableType::Int: return IsVariableOfType(name, SavedVariable::Type::Integer);
        case OrbelScriptableType::Bool: return IsVariableOfType(name, SavedVariable::Type::Boolean);
    }
    return false;
}
}  // namespace

bool OrbelScriptableTypeExtensionMethods::DoesNameOrbelObject(std::string_view name, OrbelScriptableType kinds) {
    if (name.empty()) return false;
    for (auto kind : {OrbelScriptableType::Entity, OrbelScriptableType::Category, OrbelScriptableType::Room,
                      OrbelScriptableType::Int, OrbelScriptableType::Bool})
        if (HasKind(kinds, kind) && Has(name, kind)) return true;
    return false;
}

int OrbelScriptableTypeExtensionMethods::NamesOrbelObject(std::string_view name) {
    if (name.empty()) return 0;
    // The order decides for a name held by several registries: one that is both a category and a
    // room gives 2, not 4.
    for (auto kind : {OrbelScriptableType::Entity, OrbelScriptableType::Category, OrbelScriptableType::Room,
                      OrbelScriptableType::Bool, OrbelScriptableType::Int})
        if (Has(name, kind)) return static_cast<int>(kind);
    return 0;
}

std::string OrbelScriptableTypeExtensionMethods::CurrentValueInOrbelSystem(std::string_view name) {
    if (name.empty()) return {};
    // An entity wins over a variable of the same name; a record without a value falls through to
    // the variable test.
    if (const AbstractEntityContent* record = AbstractEntityContent::FromName(name);
        AbstractEntityContent::HasValue(record))
        return AbstractEntityContent::NameOf(record);
    if (const SavedVariable* v = SavedVariable::FromName(name)) {
        if (v->type() == SavedVariable::Type::Boolean) return v->Boolean() ? "True" : "False";
        if (v->type() == SavedVariable::Type::Integer) return std::to_string(v->Integer());
    }
    // A String variable also ends here and gives its name, not its text.
    return std::string(name);
}

std::vector<std::string> OrbelScriptableTypeExtensionMethods::ListPossibleManifestations(OrbelScriptableType kinds,
                                                                                         int minInt, int maxInt) {
    std::vector<std::string> names;
    // The kinds are appended one after another without merging, so a name in two requested
    // registries is listed twice.
    if (HasKind(kinds, OrbelScriptableType::Entity))
        for (const auto& [name, record] : AbstractEntityContent::ByName()) names.push_back(name);
    if (HasKind(kinds, OrbelScriptableType::Category))
        for (const auto& [name, category] : EntityCategory::ByName()) names.push_back(name);
    if (HasKind(kinds, OrbelScriptableType::Room))
        for (const auto& [name, room] : RoomContent::ByName()) names.push_back(name);
    if (HasKind(kinds, OrbelScriptableType::Bool)) {
        names.emplace_back("true");
        names.emplace_back("false");
    }
    // The upper bound is excluded: 2 and 5 give "2", "3", "4", and equal or reversed bounds add
    // nothing.
    if (HasKind(kinds, OrbelScriptableType::Int))
        for (long long i = minInt; i < maxInt; ++i) names.push_back(std::to_string(i));
    return names;
}

}  // namespace OrbelSystem
