/*
 * Stands in for another record: calls on a variable go on to the record it holds, which may be a
 * variable itself and pass them further. The value is set by record or by name, and both ways
 * refuse a chain that leads back here. Without a value, plain reads quietly give an empty answer,
 * while writes and the keyed reads at the end go through Target, which logs a warning.
 */
#include "core/VariableEntityContent.h"

#include "core/MatchUtil.h"
#include "host/Log.h"

namespace OrbelSystem {

namespace {
void WarnNotSet() { host::Log::Warning("Trying to set value of Variable Entity not set."); }
}  // namespace

std::vector<std::string> VariableEntityContent::allowedEntityValues() const {
    return MatchUtil::ListAsEntities(AllowedValues);
}

std::string VariableEntityContent::name() const {
    // While a value is held the variable answers with that record's name. Code that needs the
    // variable's own name has to use _name or ownName.
    return HasValue(_currentValue.get()) ? _currentValue->name() : _name;
}

void VariableEntityContent::name(std::string_view value) {
    if (_currentValue) {
        // Renames the held record, not the variable; _name changes only while nothing is held.
        _currentValue->name(value);
        return;
    }
    _name = std::string(value);
    host::Log::Warning("Setting name of variable entity.");
}

void VariableEntityContent::Register() {
    if (_name.empty()) return;
    // The lock gives null unless a shared_ptr already owns this object, so Register cannot work
    // from a constructor or on a stack object.
    EntityPtr self = weak_from_this().lock();
    if (!self) {
        host::Log::Error("Entity variable " + _name + " is not owned by a shared pointer and cannot register.");
        return;
    }
    // Registers under _name, since name() could give the held record's name and file the variable
    // under that.
    ByName().Register(_name, std::move(self));
}

bool VariableEntityContent::IsAllowedValue(const AbstractEntityContent* record) const {
    // Nothing is never allowed, not even through a blank entry of the allowed list.
    const std::string recordName = NameOf(record);
    return !recordName.empty() && MatchUtil::EntityMatchesAny(recordName, AllowedValues);
}

bool VariableEntityContent::LeadsBackToSelf(const AbstractEntityContent* record) const {
    // Follows the chain of held values from the candidate. If A holds B and B is to be set to A,
    // the walk goes from A to B, meets this and returns true. Both setters ask here before
    // storing, and the walk relies on that to reach an end.
    for (const AbstractEntityContent* r = record; r; r = r->IsVariable() ? r->currentValue() : nullptr)
        if (r == this) return true;
    return false;
}

void VariableEntityContent::RefuseValue(std::string_view valueName) const {
    // name() gives the held record's name when there is one, so the message may show that instead
    // of the variable's own.
    host::Log::Error("Can not set '" + name() + "' to value '" + std::string(valueName) + "'.");
}

void VariableEntityContent::SetCurrentValue(EntityPtr record) {
    // The list is checked against the record that the name finds, not the pointer passed in. A
    // record that HasValue turns down skips the check; a null that gets past here is stored and so
    // clears the variable.
    if (HasValue(record.get()) && !IsAllowedValue(FromName(NameOf(record.get())))) {
        RefuseValue(NameOf(record.get()));
        return;
    }
    // A variable standing for itself, directly or through others, would forward for ever.
    if (LeadsBackToSelf(record.get())) {
        // record cannot be null here, as LeadsBackToSelf is true only for a real record. A
        // variable is reported by its own name because its name() would forward to the value it
        // holds. The cast needs every record whose IsVariable is true to be of this class.
        RefuseValue(record->IsVariable() ? static_cast<VariableEntityContent&>(*record).ownName() : record->name());
        return;
    }
    // Reached only after both checks, so a refused record leaves the earlier value in place.
    _currentValue = std::move(record);
}

std::string VariableEntityContent::currentValueName() const {
    return _currentValue ? _currentValue->name() : std::string();
}

void VariableEntityContent::currentValueName(std::string_view value) {
    EntityPtr record = SharedFromName(value);
    // Stricter than SetCurrentValue: the allowed check always runs, so a lookup that finds no
    // record is refused and the old value stays. This setter therefore cannot clear the variable.
    if (!IsAllowedValue(record.get()) || LeadsBackToSelf(record.get())) {
        RefuseValue(value);
        return;
    }
    _currentValue = std::move(record);
}

// The way for calls that should not pass unnoticed without a value: it warns once per call and
// returns null, so callers must test the result. If this variable holds another one that is empty,
// the pointer here is good and the warning comes from the inner variable's own Target.
AbstractEntityContent* VariableEntityContent::Target() const {
    if (!_currentValue) WarnNotSet();
    return _currentValue.get();
}

// ---- reads without a value give none or false

IEntitySceneSide* VariableEntityContent::entity() const { return _currentValue ? _currentValue->entity() : nullptr; }
// Only the held record is asked; the variable's own name is not compared.
bool VariableEntityContent::Is(std::string_view n) const { return _currentValue && _currentValue->Is(n); }
bool VariableEntityContent::IsPlayer() const { return _currentValue && _currentValue->IsPlayer(); }
bool VariableEntityContent::SuppressEvents() const { return _currentValue && _currentValue->SuppressEvents(); }
bool VariableEntityContent::shadowVisible() const { return _currentValue && _currentValue->shadowVisible(); }
ClothStack* VariableEntityContent::ClothStack() { return _currentValue ? _currentValue->ClothStack() : nullptr; }
// Without a value the caller gets a default-built SavedTransform, which by itself does not tell
// that no record was there.
SavedTransform VariableEntityContent::savedPosition() {
    return _currentValue ? _currentValue->savedPosition() : SavedTransform{};
}
std::string VariableEntityContent::SpawnedInScene() const {
    return _currentValue ? _currentValue->SpawnedInScene() : std::string();
}
bool VariableEntityContent::IsEnabled() const { return _currentValue && _currentValue->IsEnabled(); }
bool VariableEntityContent::IsDefaultActionAllowed() const {
    return _currentValue && _currentValue->IsDefaultActionAllowed();
}
std::string VariableEntityContent::state() const { return _currentValue ? _currentValue->state() : std::string(); }
std::string VariableEntityContent::leadsTo() const { return _currentValue ? _currentValue->leadsTo() : std::string(); }
bool VariableEntityContent::FollowDepthSorting() const { return _currentValue && _currentValue->FollowDepthSorting(); }
bool VariableEntityContent::WalkToOnClick() const { return _currentValue && _currentValue->WalkToOnClick(); }
std::string VariableEntityContent::snappedTo() const {
    return _currentValue ? _currentValue->snappedTo() : std::string();
}
bool VariableEntityContent::HasAttachment(std::string_view n) const {
    return _currentValue && _currentValue->HasAttachment(n);
}
bool VariableEntityContent::IsAttachedTo(std::string_view n) const {
    return _currentValue && _currentValue->IsAttachedTo(n);
}
// Without a value both this and IsAttached are false, so neither may be replaced by the negation
// of the other.
bool VariableEntityContent::IsNotAttached() const { return _currentValue && _currentValue->IsNotAttached(); }
bool VariableEntityContent::IsAttached() const { return _currentValue && _currentValue->IsAttached(); }
bool VariableEntityContent::multipleRooms() const { return _currentValue && _currentValue->multipleRooms(); }
std::vector<std::string>* VariableEntityContent::allowedRooms() {
    // Hands on the held record's own pointer. Changes made through it reach that record, and after
    // the variable is given another value it still refers to the earlier record's list.
    return _currentValue ? _currentValue->allowedRooms() : nullptr;
}
const std::vector<std::string>* VariableEntityContent::allowedRooms() const {
    // A const shared pointer still gives a non-const record, so the cast is needed to pick the
    // const overload of allowedRooms.
    return _currentValue ? static_cast<const AbstractEntityContent&>(*_currentValue).allowedRooms() : nullptr;
}
std::string VariableEntityContent::containingInventory() const {
    return _currentValue ? _currentValue->containingInventory() : std::string();
}
bool VariableEntityContent::IsSwitchedOn() const { return _currentValue && _currentValue->IsSwitchedOn(); }
bool VariableEntityContent::IsPowerSource() const { return _currentValue && _currentValue->IsPowerSource(); }
std::string VariableEntityContent::poweredBy() const {
    return _currentValue ? _currentValue->poweredBy() : std::string();
}
bool VariableEntityContent::IsOpen() const { return _currentValue && _currentValue->IsOpen(); }
std::string VariableEntityContent::IconBaseName() {
    return _currentValue ? _currentValue->IconBaseName() : std::string();
}
std::string VariableEntityContent::icon() { return _currentValue ? _currentValue->icon() : std::string(); }

// ---- silent without a value

void VariableEntityContent::SetSortingOrder(int order) {
    // Tests the pointer directly instead of calling Target, which would log a warning for an empty
    // variable.
    if (_currentValue) _currentValue->SetSortingOrder(order);
}
void VariableEntityContent::ForceUnsnap() {
    if (_currentValue) _currentValue->ForceUnsnap();
}

// ---- writes without a value warn

void VariableEntityContent::SuppressEvents(bool v) { if (auto* t = Target()) t->SuppressEvents(v); }
void VariableEntityContent::shadowVisible(bool v) { if (auto* t = Target()) t->shadowVisible(v); }
// Target is called once and its result kept in t, so an empty variable gives one warning and the
// write is dropped.
void VariableEntityContent::savedPosition(const SavedTransform& v) { if (auto* t = Target()) t->savedPosition(v); }
void VariableEntityContent::SpawnedInScene(std::string_view v) { if (auto* t = Target()) t->SpawnedInScene(v); }
void VariableEntityContent::SavePosition() { if (auto* t = Target()) t->SavePosition(); }
void VariableEntityContent::ApplySavedPosition() { if (auto* t = Target()) t->ApplySavedPosition(); }
void VariableEntityContent::SetPosition(host::Vec3 p) { if (auto* t = Target()) t->SetPosition(p); }
void VariableEntityContent::IsEnabled(bool v) { if (auto* t = Target()) t->IsEnabled(v); }
void VariableEntityContent::IsDefaultActionAllowed(bool v) { if (auto* t = Target()) t->IsDefaultActionAllowed(v); }
void VariableEntityContent::state(std::string_view v) { if (auto* t = Target()) t->state(v); }
void VariableEntityContent::leadsTo(std::string_view v) { if (auto* t = Target()) t->leadsTo(v); }
void VariableEntityContent::FollowDepthSorting(bool v) { if (auto* t = Target()) t->FollowDepthSorting(v); }
void VariableEntityContent::WalkToOnClick(bool v) { if (auto* t = Target()) t->WalkToOnClick(v); }
void VariableEntityContent::snappedTo(std::string_view v) { if (auto* t = Target()) t->snappedTo(v); }
void VariableEntityContent::multipleRooms(bool v) { if (auto* t = Target()) t->multipleRooms(v); }
void VariableEntityContent::Disappear() { if (auto* t = Target()) t->Disappear(); }
void VariableEntityContent::RemoveFromInventory() { if (auto* t = Target()) t->RemoveFromInventory(); }
// The held record adds itself to the panel, so the panel deals with that record and not with the
// variable.
void VariableEntityContent::AddToInventory(IInventoryUI& panel) { if (auto* t = Target()) t->AddToInventory(panel); }
void VariableEntityContent::AddToInventory() { if (auto* t = Target()) t->AddToInventory(); }
void VariableEntityContent::containingInventory(std::string_view v) { if (auto* t = Target()) t->containingInventory(v); }
void VariableEntityContent::IsSwitchedOn(bool v) { if (auto* t = Target()) t->IsSwitchedOn(v); }
void VariableEntityContent::IsPowerSource(bool v) { if (auto* t = Target()) t->IsPowerSource(v); }
void VariableEntityContent::poweredBy(std::string_view v) { if (auto* t = Target()) t->poweredBy(v); }
void VariableEntityContent::IsOpen(bool v) { if (auto* t = Target()) t->IsOpen(v); }
void VariableEntityContent::Take() { if (auto* t = Target()) t->Take(); }
void VariableEntityContent::IconBaseName(std::string_view v) { if (auto* t = Target()) t->IconBaseName(v); }
void VariableEntityContent::SetString(std::string_view k, std::string_view v) { if (auto* t = Target()) t->SetString(k, v); }
void VariableEntityContent::SetFloat(std::string_view k, float v) { if (auto* t = Target()) t->SetFloat(k, v); }

Parasite* VariableEntityContent::GetOrAddParasite(std::string_view key) {
    // Null has to be handled by the caller: an empty variable has no record to keep a parasite on,
    // and none is made on the variable itself.
    auto* t = Target();
    return t ? t->GetOrAddParasite(key) : nullptr;
}
bool VariableEntityContent::HasParasite(std::string_view key) const {
    // Unlike the plain reads above, the keyed reads from here on use Target, so even a question
    // put to an empty variable leaves a warning in the log.
    auto* t = Target();
    return t && t->HasParasite(key);
}
std::string VariableEntityContent::GetString(std::string_view key) const {
    auto* t = Target();
    // An empty text can mean an empty variable or come from the held record itself; only the
    // warning tells them apart.
    return t ? t->GetString(key) : std::string();
}
float VariableEntityContent::GetFloat(std::string_view key) const {
    auto* t = Target();
    // 0 stands in when nothing is held, so the number alone does not show whether a record
    // answered.
    return t ? t->GetFloat(key) : 0.0f;
}

}  // namespace OrbelSystem
