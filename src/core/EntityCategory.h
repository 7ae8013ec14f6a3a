#pragma once
// A named, fixed set of entity records, for acting on a group of story objects at once and for naming a
// group in game-event patterns. Membership is by record identity, in the order given at construction.
// Short properties (IsEnabled, IsOpen, ...) read as "any member" and write to every member.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AbstractEntityContent.h"
#include "core/RecordTasks.h"
#include "host/Registry.h"

namespace OrbelSystem {

class EntityCategory;
using CategoryPtr = std::shared_ptr<EntityCategory>;

class EntityCategory {
public:
    using Action = std::function<void(AbstractEntityContent&)>;
    using Predicate = std::function<bool(const AbstractEntityContent&)>;

    static host::Registry<CategoryPtr>& ByName();
    // Builds the category and registers it, replacing an earlier one of that name.
    static CategoryPtr Create(std::string_view name, std::vector<EntityPtr> members);
    static EntityCategory* FromName(std::string_view name) { return ByName().Get(name).get(); }
    static std::string NameOf(const EntityCategory* category) { return category ? category->name() : std::string(); }

    // Not registered; Create registers. Null members are skipped, repeated ones keep their first place.
    EntityCategory(std::string_view name, std::vector<EntityPtr> members);
    EntityCategory(const EntityCategory&) = delete;
    EntityCategory& operator=(const EntityCategory&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<EntityPtr>& entities() const { return _entities; }
    // A new entity change task on every member (the category's name); none without the scene side.
    std::shared_ptr<Scripting::ModifyEntity> Do() const;

    // The registered record of the name is a member. False for an entity variable's name.
    bool Contains(std::string_view entityName) const;
    bool Contains(const AbstractEntityContent* record) const;
    static bool DoesCategoryIncludeEntity(std::string_view categoryName, std::string_view entityName);
    static bool DoesCategoryIncludeAnyGivenEntity(std::string_view categoryName,
                                                  const std::vector<std::string>& entityNames);

    void Each(const Action& action) const;
    bool All(const Predicate& predicate) const;
    bool Any(const Predicate& predicate) const;

    // -- bulk operations
    void Enable();
    void Disable();
    void Disappear();
    void AddToInventory();
    void AddToInventory(IInventoryUI& panel);
    void Take();
    void RemoveFromInventory();
    void AllowDefault();
    void DenyDefault();
    void Open();
    void Close();
    void ForceUnsnap();
    void SuppressEventsOnAll(bool value);
    void state(std::string_view value);

    // -- queries (reads) and writes to all
    bool IsEnabled() const { return AnyEnabled(); }
    void IsEnabled(bool value);
    bool AnyEnabled() const;
    bool AllEnabled() const;
    void AllEnabled(bool value) { IsEnabled(value); }

    bool InInventory() const { return IsAnyInInventory(); }
    bool IsAnyInInventory() const;
    bool AreAllInInventory() const;

    bool IsDefaultActionAllowed() const { return IsDefaultActionAllowedOnAny(); }
    void IsDefaultActionAllowed(bool value);
    bool IsDefaultActionAllowedOnAny() const;
    bool IsDefaultActionAllowedOnAll() const;
    void IsDefaultActionAllowedOnAll(bool value) { IsDefaultActionAllowed(value); }

    bool IsOpen() const { return IsAnyOpen(); }
    void IsOpen(bool value);
    bool IsAnyOpen() const;
    bool AreAllOpen() const;
    void AreAllOpen(bool value) { IsOpen(value); }

    bool IsSwitchedOn() const { return IsAnySwitchedOn(); }
    void IsSwitchedOn(bool value);
    bool IsAnySwitchedOn() const;
    bool AreAllSwitchedOn() const;
    void AreAllSwitchedOn(bool value) { IsSwitchedOn(value); }

    bool IsAnyPowered() const;
    bool AreAllPowered() const;
    bool IsAnyOn() const;
    bool AreAllOn() const;
    bool IsAnyInState(std::string_view s) const;
    bool AreAllInState(std::string_view s) const;
    bool IsAnyInStates(const std::vector<std::string>& states) const;
    bool AreAllInStates(const std::vector<std::string>& states) const;

private:
    std::string _name;
    std::vector<EntityPtr> _entities;
    std::vector<const AbstractEntityContent*> _members;  // sorted by address: one block, not a node per member
};

}  // namespace OrbelSystem
