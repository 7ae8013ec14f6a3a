/*
 * Lets code written against AbstractEntityContent work on an entity that is chosen at run time.
 * SetCurrentValue() puts a record into _currentValue once it passes the allowed check and the loop
 * check; reads are then answered from that record, and a write gets its record from Target(). The
 * own name lives apart in _name, so ownName() still identifies the variable while it is empty or
 * after its value changes.
 */
#pragma once
// An entity record that stands for one entity out of an allowed set (entity or category names) and
// forwards everything to it. Without a current value reads give none, false or zero and writes are
// refused with a warning. Not saved.
#include <string>
#include <string_view>
#include <vector>

#include "core/AbstractEntityContent.h"

namespace OrbelSystem {

class VariableEntityContent : public AbstractEntityContent {
public:
    VariableEntityContent() = default;
    // Only the own name and the list are set here; _currentValue starts empty, so a variable made
    // with "target" and {"Key", "Lamp"} reports the name "target" until a value is set.
    explicit VariableEntityContent(std::string_view ownName, std::vector<std::string> allowed = {})
        : _name(ownName), AllowedValues(std::move(allowed)) {}

    // Tells a variable from a plain record behind a base pointer. The variable and its value are
    // different objects, so comparing their addresses never matches; go through currentValue()
    // first.
    bool IsVariable() const override { return true; }
    // Borrowed from _currentValue and null while that is empty; fetch it again after a change of
    // value instead of keeping it.
    AbstractEntityContent* currentValue() override { return _currentValue.get(); }
    const AbstractEntityContent* currentValue() const override { return _currentValue.get(); }
    std::vector<std::string> allowedEntityValues() const override;
    // The current value's name when there is one, else the own name.
    std::string name() const override;
    void name(std::string_view value) override;
    const std::string& ownName() const { return _name; }
    void Register() override;

    bool IsAllowedValue(const AbstractEntityContent* record) const;
    // Refused (logged) when not allowed or when the value leads back to this variable.
    void SetCurrentValue(EntityPtr record);
    std::string currentValueName() const;
    void currentValueName(std::string_view value);

    IEntitySceneSide* entity() const override;
    bool Is(std::string_view otherName) const override;
    bool IsPlayer() const override;
    bool SuppressEvents() const override;
    void SuppressEvents(bool v) override;
    bool shadowVisible() const override;
    void shadowVisible(bool v) override;
    void SetSortingOrder(int order) override;
    // The return type is qualified because the method has the same name as the type and hides it
    // inside the class.
    OrbelSystem::ClothStack* ClothStack() override;
    SavedTransform savedPosition() override;
    void savedPosition(const SavedTransform& value) override;
    std::string SpawnedInScene() const override;
    void SpawnedInScene(std::string_view v) override;
    void SavePosition() override;
    void ApplySavedPosition() override;
    void SetPosition(host::Vec3 point) override;
    bool IsEnabled() const override;
    void IsEnabled(bool v) override;
    bool IsDefaultActionAllowed() const override;
    void IsDefaultActionAllowed(bool v) override;
    std::string state() const override;
    void state(std::string_view v) override;
    std::string leadsTo() const override;
    void leadsTo(std::string_view v) override;
    bool FollowDepthSorting() const override;
    void FollowDepthSorting(bool v) override;
    bool WalkToOnClick() const override;
    void WalkToOnClick(bool v) override;
    std::string snappedTo() const override;
    void snappedTo(std::string_view v) override;
    bool HasAttachment(std::string_view otherName) const override;
    bool IsAttachedTo(std::string_view otherName) const override;
    bool IsNotAttached() const override;
    bool IsAttached() const override;
    void ForceUnsnap() override;
    bool multipleRooms() const override;
    void multipleRooms(bool v) override;
    // A pointer lets null mean "no list", which differs from an empty list. Edits made through it
    // run no code of this class.
    std::vector<std::string>* allowedRooms() override;
    const std::vector<std::string>* allowedRooms() const override;
    void Disappear() override;
    void RemoveFromInventory() override;
    void AddToInventory(IInventoryUI& panel) override;
    void AddToInventory() override;
    std::string containingInventory() const override;
    void containingInventory(std::string_view v) override;
    bool IsSwitchedOn() const override;
    void IsSwitchedOn(bool v) override;
    bool IsPowerSource() const override;
    void IsPowerSource(bool v) override;
    std::string poweredBy() const override;
    void poweredBy(std::string_view v) override;
    bool IsOpen() const override;
    void IsOpen(bool v) override;
    void Take() override;
    std::string IconBaseName() override;
    void IconBaseName(std::string_view v) override;
    std::string icon() override;

    // Keyed data belongs to the current value, not to the variable: set "heat" to 2 while Lamp is
    // current, switch to Key, and "heat" is then looked up on Key.
    Parasite* GetOrAddParasite(std::string_view key) override;
    bool HasParasite(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;

private:
    // Guards forwarding against endless recursion: if A held B and B held A, A.name() would ask
    // B.name(), which would ask A.name() again.
    bool LeadsBackToSelf(const AbstractEntityContent* record) const;
    void RefuseValue(std::string_view valueName) const;
    // The current value for a write; null (after the warning) without one.
    AbstractEntityContent* Target() const;

    std::string _name;

public:
    // A plain list, so editing it checks nothing: removing a name here leaves a value already held
    // in _currentValue in place.
    std::vector<std::string> AllowedValues;

private:
    EntityPtr _currentValue;
};

}  // namespace OrbelSystem
