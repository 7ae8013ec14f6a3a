/*
 * Keeps one story object's values in members and passes some of them on to the live entity, which
 * SceneSide looks up at each use and which may be absent. Plain setters only store; those for
 * position, enabling, state, relations and inventory also reach the entity, the connection tables
 * or a panel. VisitFields lists the same setters, so loading a record replays their effects in
 * field order.
 */
#pragma once
// The saved record of one story object: what the story keeps about it whether or not its room is
// loaded, and what the save game stores. Its parasites and icon are not saved.
#include <string>
#include <string_view>
#include <vector>

#include "core/AbstractEntityContent.h"

namespace OrbelSystem {

// IsEnabled, multipleRooms and allowedRooms work together: the after-placing subscription is
// wanted while both flags are set, and the room list decides whether the entity of an enabled
// record is active in the current room.
class EntityContent : public AbstractEntityContent {
public:
    EntityContent() = default;
    // Stores the name; registers nothing.
    explicit EntityContent(std::string_view entityName) : _name(entityName) {}

    // -- identity and registry
    AbstractEntityContent* currentValue() override { return this; }
    const AbstractEntityContent* currentValue() const override { return this; }
    // One entry in any case; for an unnamed record it is an empty string.
    std::vector<std::string> allowedEntityValues() const override { return {_name}; }
    std::string name() const override { return _name; }
    // Changes the member only. The registry entry and the connections are keyed by name and are
    // not moved here, so set the name before Register and before any relation.
    void name(std::string_view value) override { _name.assign(value); }
    bool HasName() const { return !_name.empty(); }  // without the copy name() makes
    // Only for a record owned by a shared pointer; an unnamed record registers nothing.
    void Register() override;

    // Looked up on every call and null when there is no entity, so test each result before use.
    IEntitySceneSide* entity() const override { return SceneSide::FindEntityOf(*this, _name); }
    // The record's own name is compared first; any other name counts only if it is a category that
    // contains this record.
    bool Is(std::string_view otherName) const override;
    // An unnamed record is not the player, even when the player's name is empty too.
    bool IsPlayer() const override;

    // -- plain stored values
    bool SuppressEvents() const override { return _SuppressEvents; }
    void SuppressEvents(bool v) override { _SuppressEvents = v; }
    bool shadowVisible() const override { return _shadowVisible; }
    void shadowVisible(bool v) override { _shadowVisible = v; }
    std::string SpawnedInScene() const override { return _SpawnedInScene; }
    void SpawnedInScene(std::string_view v) override { _SpawnedInScene.assign(v); }
    bool WalkToOnClick() const override { return _WalkToOnClick; }
    void WalkToOnClick(bool v) override { _WalkToOnClick = v; }
    std::string leadsTo() const override { return _leadsTo; }
    void leadsTo(std::string_view v) override { _leadsTo.assign(v); }
    bool multipleRooms() const override { return _multipleRooms; }
    // Renews the after-placing subscription but leaves the entity's active state alone; that is
    // worked out when IsEnabled is written.
    void multipleRooms(bool v) override;
    bool IsPowerSource() const override { return _IsPowerSource; }
    void IsPowerSource(bool v) override { _IsPowerSource = v; }
    bool IsOpen() const override { return _IsOpen; }
    void IsOpen(bool v) override { _IsOpen = v; }
    bool IsDefaultActionAllowed() const override { return _IsDefaultActionAllowed; }
    void IsDefaultActionAllowed(bool v) override { _IsDefaultActionAllowed = v; }
    bool FollowDepthSorting() const override { return _FollowDepthSorting; }
    void FollowDepthSorting(bool v) override { _FollowDepthSorting = v; }
    OrbelSystem::ClothStack* ClothStack() override { return &_ClothStack; }
    // Edits through this pointer have no effect by themselves: the list is read the next time
    // IsEnabled is written.
    std::vector<std::string>* allowedRooms() override { return &_allowedRooms; }
    const std::vector<std::string>* allowedRooms() const override { return &_allowedRooms; }

    // -- values with effects
    bool IsSwitchedOn() const override { return _IsSwitchedOn; }
    // Writing the present value does nothing; a real change is stored first and then raised, so
    // handlers already read the new value.
    void IsSwitchedOn(bool v) override;
    // Nothing is stored, so without an entity the order is lost.
    void SetSortingOrder(int order) override;

    // Not const, because it first refreshes the stored transform from the entity; without one it
    // gives the last stored transform.
    SavedTransform savedPosition() override;
    void savedPosition(const SavedTransform& value) override;
    void SavePosition() override;
    // The entity's own ApplySavedPosition() decides whether the stored transform is written to it.
    void ApplySavedPosition() override;
    // Moves the entity only; the stored transform follows at the next SavePosition.
    void SetPosition(host::Vec3 point) override;

    bool IsEnabled() const override { return _IsEnabled; }
    // The event comes last and reports the stored flag, not what is visible. With multipleRooms
    // set, rooms {"Hall"} and current room "Attic", writing true calls SetActive(true), then
    // SetActive(false), and still raises the enable event.
    void IsEnabled(bool value) override;
    std::string state() const override { return _state; }
    // An equal value returns at once, so an entity writing the same state back ends there. A
    // change marks the icon unresolved before the event is raised with the previous state.
    void state(std::string_view value) override;

    std::string snappedTo() const override { return _snappedTo; }
    // This record is the source and the value the target in the table. Empty disconnects; a pair
    // already connected is not connected again.
    void snappedTo(std::string_view value) override;
    std::string poweredBy() const override { return _poweredBy; }
    void poweredBy(std::string_view value) override;
    // Looks the other way from IsAttachedTo: with "Cup" snapped to "Tray",
    // Tray.HasAttachment("Cup") and Cup.IsAttachedTo("Tray") are true. Both ask the table, not
    // _snappedTo.
    bool HasAttachment(std::string_view otherName) const override;
    bool IsAttachedTo(std::string_view otherName) const override;
    bool IsNotAttached() const override { return !IsAttached(); }
    bool IsAttached() const override;
    void ForceUnsnap() override;

    std::string containingInventory() const override { return _containingInventory; }
    // Leaves the old panel before joining the new one. A name for which no panel is found is still
    // stored.
    void containingInventory(std::string_view value) override;
    // Disable is skipped on a record already disabled, but the inventory removal runs either way.
    void Disappear() override;
    // Goes through the content side; without one the stored panel name is cleared directly.
    void RemoveFromInventory() override;
    void AddToInventory(IInventoryUI& panel) override { panel.Add(*this); }
    void AddToInventory() override;
    void Take() override;

    // -- parasites (not saved)
    Parasite* GetOrAddParasite(std::string_view key) override { return _Parasites.GetOrAddParasite(key); }
    bool HasParasite(std::string_view key) const override { return _Parasites.HasParasite(key); }
    void SetString(std::string_view key, std::string_view value) override { _Parasites.SetString(key, value); }
    void SetFloat(std::string_view key, float value) override { _Parasites.SetFloat(key, value); }
    std::string GetString(std::string_view key) const override { return _Parasites.GetString(key); }
    float GetFloat(std::string_view key) const override { return _Parasites.GetFloat(key); }
    const ParasiteList& Parasites() const { return _Parasites; }

    // -- icon
    std::string IconBaseName() override;
    // An empty value makes the next read derive the base from the name again.
    void IconBaseName(std::string_view value) override;
    // With base "Berry" and state "Ripe" it tries "InventoryIcons/Berry_Ripe_Inventory", then
    // "InventoryIcons/Berry_Inventory", and is empty if neither sprite exists.
    std::string icon() override;
    // "InventoryIcons/" + base + ("_" + state) + "_Inventory".
    static std::string IconPath(std::string_view baseName, std::string_view state);
    // The name without a single final digit that follows a non-digit ("Berry3" -> "Berry").
    static std::string BaseNameOf(std::string_view entityName);

    // Save-game members in element order (base-class properties first).
    template <class V>
    void VisitFields(V& v);

    OrbelSystem::ClothStack _ClothStack;

private:
    // Derives the base once and keeps it. "Berry12" stays whole, since its last digit follows
    // another digit.
    const std::string& StoredIconBaseName();
    // Marks the icon resolved even when no sprite is found, so a missing one is not searched for
    // at every draw.
    void ReloadIcon();
    // Acts only when the wanted subscription differs from the current one, so repeated calls do
    // not subscribe twice.
    void UpdateAfterPlacingSubscription();

    std::string _name;
    bool _SuppressEvents = false;
    bool _shadowVisible = false;
    std::string _SpawnedInScene;
    SavedTransform _savedPosition;
    bool _IsEnabled = true;
    bool _IsDefaultActionAllowed = true;
    std::string _state;
    bool _WalkToOnClick = true;
    bool _FollowDepthSorting = false;
    std::string _leadsTo;
    std::string _snappedTo;
    bool _multipleRooms = false;
    std::vector<std::string> _allowedRooms;
    std::string _containingInventory;
    bool _IsSwitchedOn = false;
    bool _IsPowerSource = false;
    std::string _poweredBy;
    ParasiteList _Parasites;
    bool _IsOpen = false;
    std::string _icon;
    // Needed beside _icon because an empty path is also a valid result.
    bool _iconResolved = false;  // _icon follows the state and base name
    // Empty means not derived yet.
    std::string _IconBaseName;
    bool _afterPlacingSubscribed = false;
};

// The stored texts are read in place, not copied: a save reads every record.
template <class V>
void EntityContent::VisitFields(V& v) {
    v.Property("Skin", [this] { return Skin(); }, [this](std::string_view s) { Skin(s); });
    v.Property("rotation", [this] { return rotation(); }, [this](double d) { rotation(d); });
    v.Property("movementAllowed", [this] { return movementAllowed(); }, [this](bool b) { movementAllowed(b); });
    v.Property("running", [this] { return running(); }, [this](bool b) { running(b); });
    v.Property("allowedInCurrentRoom", [this] { return allowedInCurrentRoom(); },
               [this](bool b) { allowedInCurrentRoom(b); });
    v("_ClothStack", _ClothStack);
    // Has to come before snappedTo and poweredBy, whose setters use the name as their table key.
    v.Property("name", [this]() -> const std::string& { return _name; }, [this](std::string_view s) { name(s); });
    v.Property("SuppressEvents", [this] { return SuppressEvents(); }, [this](bool b) { SuppressEvents(b); });
    v.Property("shadowVisible", [this] { return shadowVisible(); }, [this](bool b) { shadowVisible(b); });
    v.Property("SpawnedInScene", [this]() -> const std::string& { return _SpawnedInScene; },
               [this](std::string_view s) { SpawnedInScene(s); });
    // Reading refreshes from the entity, so a save gets its present place.
    v.Property("savedPosition", [this] { return savedPosition(); },
               [this](const SavedTransform& t) { savedPosition(t); });
    // Comes before multipleRooms and allowedRooms, so on a fresh record the room limit does not
    // apply yet when this is loaded.
    v.Property("IsEnabled", [this] { return IsEnabled(); }, [this](bool b) { IsEnabled(b); });
    v.Property("IsDefaultActionAllowed", [this] { return IsDefaultActionAllowed(); },
               [this](bool b) { IsDefaultActionAllowed(b); });
    v.Property("state", [this]() -> const std::string& { return _state; }, [this](std::string_view s) { state(s); });
    v.Property("WalkToOnClick", [this] { return WalkToOnClick(); }, [this](bool b) { WalkToOnClick(b); });
    v.Property("FollowDepthSorting", [this] { return FollowDepthSorting(); },
               [this](bool b) { FollowDepthSorting(b); });
    v.Property("leadsTo", [this]() -> const std::string& { return _leadsTo; }, [this](std::string_view s) { leadsTo(s); });
    v.Property("snappedTo", [this]() -> const std::string& { return _snappedTo; }, [this](std::string_view s) { snappedTo(s); });
    v.Property("multipleRooms", [this] { return multipleRooms(); }, [this](bool b) { multipleRooms(b); });
    v("allowedRooms", _allowedRooms);
    v.Property("containingInventory", [this]() -> const std::string& { return _containingInventory; },
               [this](std::string_view s) { containingInventory(s); });
    v.Property("IsSwitchedOn", [this] { return IsSwitchedOn(); }, [this](bool b) { IsSwitchedOn(b); });
    v.Property("IsPowerSource", [this] { return IsPowerSource(); }, [this](bool b) { IsPowerSource(b); });
    v.Property("poweredBy", [this]() -> const std::string& { return _poweredBy; }, [this](std::string_view s) { poweredBy(s); });
    v.Property("IsOpen", [this] { return IsOpen(); }, [this](bool b) { IsOpen(b); });
    // Reading fills an empty base name first, so the derived name is what gets saved.
    v.Property("IconBaseName", [this]() -> const std::string& { return StoredIconBaseName(); },
               [this](std::string_view s) { IconBaseName(s); });
}

}  // namespace OrbelSystem
