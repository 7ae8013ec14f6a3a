/*
 * Holds a group of records in two forms: the shared pointers in authored order, which the loops
 * walk, and a list of addresses sorted for quick membership tests. Both are built in the
 * constructor and stay unchanged afterwards. Bulk operations and queries are thin wrappers that
 * pass a small function to Each, All or Any, so order, early stop and the answer for an empty
 * group are settled in those three. Lookups by name go through the registries first and then
 * compare addresses.
 */
#include "core/EntityCategory.h"

#include <algorithm>
#include <functional>

#include "core/Neighbours.h"

namespace OrbelSystem {

host::Registry<CategoryPtr>& EntityCategory::ByName() {
    static host::Registry<CategoryPtr> registry;
    return registry;
}

// The registry shares ownership with the caller. When a later Create replaces the name, a kept
// CategoryPtr still works, while a plain pointer from FromName lasts only as long as some owner
// does.
CategoryPtr EntityCategory::Create(std::string_view name, std::vector<EntityPtr> members) {
    auto category = std::make_shared<EntityCategory>(name, std::move(members));
    ByName().Register(name, category);
    return category;
}

EntityCategory::EntityCategory(std::string_view name, std::vector<EntityPtr> members)
    : _name(name), _entities(std::move(members)) {
    // Nulls go first, so the loops can dereference each member without a test.
    std::erase(_entities, nullptr);
    _members.reserve(_entities.size());
    for (const auto& member : _entities) _members.push_back(member.get());
    // std::less gives pointers to unrelated objects a total order, which plain < does not promise.
    // Contains must search with the same order.
    std::sort(_members.begin(), _members.end(), std::less<>());
    if (std::adjacent_find(_members.begin(), _members.end()) == _members.end()) return;
    // A member named twice keeps its first place (rare: authored lists name each once).
    _members.erase(std::unique(_members.begin(), _members.end()), _members.end());
    // The address list has lost the authored order, so repeats are found by a second walk: [B, A,
    // B] becomes [B, A]. The search is linear per member, a cost paid only when a repeat exists.
    std::vector<const AbstractEntityContent*> seen;
    std::erase_if(_entities, [&](const EntityPtr& member) {
        if (std::find(seen.begin(), seen.end(), member.get()) != seen.end()) return true;
        seen.push_back(member.get());
        return false;
    });
}

bool EntityCategory::Contains(const AbstractEntityContent* record) const {
    return record && std::binary_search(_members.begin(), _members.end(), record, std::less<>());
}

// The name is resolved to the record registered now, and that object must be the member. A
// different record that has since taken a member's name does not count.
bool EntityCategory::Contains(std::string_view entityName) const {
    const AbstractEntityContent* record = AbstractEntityContent::FromName(entityName);
    return record && !record->IsVariable() && Contains(record);
}

bool EntityCategory::DoesCategoryIncludeEntity(std::string_view categoryName, std::string_view entityName) {
    const EntityCategory* category = FromName(categoryName);
    return category && AbstractEntityContent::FromName(entityName) && category->Contains(entityName);
}

// One matching name is enough. Unknown names are passed over, and an empty list or an unknown
// category gives false.
bool EntityCategory::DoesCategoryIncludeAnyGivenEntity(std::string_view categoryName,
                                                       const std::vector<std::string>& entityNames) {
    const EntityCategory* category = FromName(categoryName);
    if (!category) return false;
    return std::any_of(entityNames.begin(), entityNames.end(),
                       [&](const std::string& n) { return category->Contains(n); });
}

// Runs in authored order. The member list is not altered after construction, so an action cannot
// upset the walk by changing a record. An empty function throws std::bad_function_call at the
// first member.
void EntityCategory::Each(const Action& action) const {
    for (const auto& member : _entities) action(*member);
}

// Stops at the first member that fails. A category without members gives true, so AllEnabled,
// AreAllInInventory and the other "all" queries hold for an empty group; test for members first
// where that matters.
bool EntityCategory::All(const Predicate& predicate) const {
    return std::all_of(_entities.begin(), _entities.end(), [&](const EntityPtr& m) { return predicate(*m); });
}

// Stops at the first match and gives false for an empty category, the opposite of All.
bool EntityCategory::Any(const Predicate& predicate) const {
    return std::any_of(_entities.begin(), _entities.end(), [&](const EntityPtr& m) { return predicate(*m); });
}

// ---- bulk operations

void EntityCategory::Enable() { Each([](AbstractEntityContent& e) { e.Enable(); }); }
void EntityCategory::Disable() { Each([](AbstractEntityContent& e) { e.Disable(); }); }
void EntityCategory::Disappear() { Each([](AbstractEntityContent& e) { e.Disappear(); }); }
void EntityCategory::AddToInventory() { Each([](AbstractEntityContent& e) { e.AddToInventory(); }); }
void EntityCategory::AddToInventory(IInventoryUI& panel) {
    Each([&](AbstractEntityContent& e) { e.AddToInventory(panel); });
}
void EntityCategory::Take() { Each([](AbstractEntityContent& e) { e.Take(); }); }
void EntityCategory::RemoveFromInventory() { Each([](AbstractEntityContent& e) { e.RemoveFromInventory(); }); }
void EntityCategory::AllowDefault() { Each([](AbstractEntityContent& e) { e.AllowDefault(); }); }
void EntityCategory::DenyDefault() { Each([](AbstractEntityContent& e) { e.DenyDefault(); }); }
void EntityCategory::Open() { Each([](AbstractEntityContent& e) { e.Open(); }); }
void EntityCategory::Close() { Each([](AbstractEntityContent& e) { e.Close(); }); }
void EntityCategory::ForceUnsnap() { Each([](AbstractEntityContent& e) { e.ForceUnsnap(); }); }
void EntityCategory::SuppressEventsOnAll(bool value) {
    Each([=](AbstractEntityContent& e) { e.SuppressEvents(value); });
}
// Only the view is captured, not the text, so the caller's string must stay valid and unchanged
// until the last member is set.
void EntityCategory::state(std::string_view value) { Each([=](AbstractEntityContent& e) { e.state(value); }); }

void EntityCategory::IsEnabled(bool value) { Each([=](AbstractEntityContent& e) { e.IsEnabled(value); }); }
void EntityCategory::IsDefaultActionAllowed(bool value) {
    Each([=](AbstractEntityContent& e) { e.IsDefaultActionAllowed(value); });
}
void EntityCategory::IsOpen(bool value) { Each([=](AbstractEntityContent& e) { e.IsOpen(value); }); }
void EntityCategory::IsSwitchedOn(bool value) { Each([=](AbstractEntityContent& e) { e.IsSwitchedOn(value); }); }

// ---- queries

bool EntityCategory::AnyEnabled() const { return Any([](const AbstractEntityContent& e) { return e.IsEnabled(); }); }
// Differs from the short IsEnabled() on a mixed group: with one member enabled and one disabled,
// IsEnabled() is true and this is false.
bool EntityCategory::AllEnabled() const { return All([](const AbstractEntityContent& e) { return e.IsEnabled(); }); }
bool EntityCategory::IsAnyInInventory() const {
    return Any([](const AbstractEntityContent& e) { return e.InInventory(); });
}
bool EntityCategory::AreAllInInventory() const {
    return All([](const AbstractEntityContent& e) { return e.InInventory(); });
}
bool EntityCategory::IsDefaultActionAllowedOnAny() const {
    return Any([](const AbstractEntityContent& e) { return e.IsDefaultActionAllowed(); });
}
bool EntityCategory::IsDefaultActionAllowedOnAll() const {
    return All([](const AbstractEntityContent& e) { return e.IsDefaultActionAllowed(); });
}
bool EntityCategory::IsAnyOpen() const { return Any([](const AbstractEntityContent& e) { return e.IsOpen(); }); }
bool EntityCategory::AreAllOpen() const { return All([](const AbstractEntityContent& e) { return e.IsOpen(); }); }
bool EntityCategory::IsAnySwitchedOn() const {
    return Any([](const AbstractEntityContent& e) { return e.IsSwitchedOn(); });
}
bool EntityCategory::AreAllSwitchedOn() const {
    return All([](const AbstractEntityContent& e) { return e.IsSwitchedOn(); });
}
bool EntityCategory::IsAnyPowered() const { return Any([](const AbstractEntityContent& e) { return e.IsPowered(); }); }
bool EntityCategory::AreAllPowered() const { return All([](const AbstractEntityContent& e) { return e.IsPowered(); }); }
bool EntityCategory::IsAnyOn() const { return Any([](const AbstractEntityContent& e) { return e.IsOn(); }); }
bool EntityCategory::AreAllOn() const { return All([](const AbstractEntityContent& e) { return e.IsOn(); }); }
bool EntityCategory::IsAnyInState(std::string_view s) const {
    return Any([=](const AbstractEntityContent& e) { return e.IsInState(s); });
}
bool EntityCategory::AreAllInState(std::string_view s) const {
    return All([=](const AbstractEntityContent& e) { return e.IsInState(s); });
}
// Compares each member's state text exactly with the list, whereas IsAnyInState leaves the
// decision to the record's own IsInState. An empty list matches nothing.
bool EntityCategory::IsAnyInStates(const std::vector<std::string>& states) const {
    return Any([&](const AbstractEntityContent& e) {
        return std::find(states.begin(), states.end(), e.state()) != states.end();
    });
}
// Members need not share one state: with states {"open", "broken"}, one open and one broken member
// give true. An empty list gives false unless the category is empty too.
bool EntityCategory::AreAllInStates(const std::vector<std::string>& states) const {
    return All([&](const AbstractEntityContent& e) {
        return std::find(states.begin(), states.end(), e.state()) != states.end();
    });
}

// Hands over the category's name, not its members, so the category should be registered under that
// name for a lookup to find it.
std::shared_ptr<Scripting::ModifyEntity> EntityCategory::Do() const {
    return Neighbours::Scene().ModifyEntityTask(_name);
}

}  // namespace OrbelSystem
