#include "core/EntityContent.h"

#include <algorithm>
#include <array>

#include "core/Connections.h"
#include "core/EntityCategory.h"
#include "host/Log.h"
#include "host/Regex.h"

namespace OrbelSystem {

namespace {
IRoomSide* CurrentRoom() { return SceneSide::content ? SceneSide::content->currentRoom() : nullptr; }
}  // namespace

void EntityContent::Register() {
    if (_name.empty()) return;
    EntityPtr self = weak_from_this().lock();
    if (!self) {
        host::Log::Error("Entity record " + _name + " is not owned by a shared pointer and cannot register.");
        return;
    }
    ByName().Register(_name, std::move(self));
}

bool EntityContent::Is(std::string_view otherName) const {
    if (otherName == _name) return true;
    const EntityCategory* category = EntityCategory::FromName(otherName);
    return category && category->Contains(_name);
}

bool EntityContent::IsPlayer() const {
    return SceneSide::content && !_name.empty() && SceneSide::content->PlayerName() == _name;
}

void EntityContent::multipleRooms(bool v) {
    _multipleRooms = v;
    // A loaded record reads IsEnabled before multipleRooms; subscribe here too so it is checked on entry.
    UpdateAfterPlacingSubscription();
}

void EntityContent::UpdateAfterPlacingSubscription() {
    IContentSide* content = SceneSide::content;
    if (!content) return;
    const bool wanted = _IsEnabled && _multipleRooms;
    if (wanted && !_afterPlacingSubscribed) content->SubscribeAfterPlacing(*this);
    if (!wanted && _afterPlacingSubscribed) content->UnsubscribeAfterPlacing(*this);
    _afterPlacingSubscribed = wanted;
}

void EntityContent::IsSwitchedOn(bool v) {
    if (v == _IsSwitchedOn) return;
    _IsSwitchedOn = v;
    OnSwitchChanged({this, v});
}

void EntityContent::SetSortingOrder(int order) {
    if (IEntitySceneSide* e = entity()) e->sortingOrder(order);
}

// ---- position

SavedTransform EntityContent::savedPosition() {
    SavePosition();
    return _savedPosition;
}

void EntityContent::savedPosition(const SavedTransform& value) {
    _savedPosition = value;
    ApplySavedPosition();
}

void EntityContent::SavePosition() {
    if (IEntitySceneSide* e = entity()) _savedPosition.CopyFrom(*e);
}

void EntityContent::ApplySavedPosition() {
    IEntitySceneSide* e = entity();
    if (e && e->ApplySavedPosition()) _savedPosition.ApplyTo(*e);
}

void EntityContent::SetPosition(host::Vec3 point) {
    if (IEntitySceneSide* e = entity()) e->position(point);
}

// ---- enabled and state

void EntityContent::IsEnabled(bool value) {
    _IsEnabled = value;
    IContentSide* content = SceneSide::content;
    if (IEntitySceneSide* e = entity()) {
        e->SetActive(value);
        if (content && !content->inMemoryOperation() && !content->IsChangingRoom())
            if (IRoomSide* room = content->currentRoom()) room->RemoveEntityIfPlaced(*this);
        if (_multipleRooms) {
            IRoomSide* room = CurrentRoom();
            const bool allowedHere =
                room && std::find(_allowedRooms.begin(), _allowedRooms.end(), room->name()) != _allowedRooms.end();
            e->SetActive(value && allowedHere);
        }
    }
    if (_multipleRooms) UpdateAfterPlacingSubscription();
    // Raised on every write, also when the value stays.
    if (_IsEnabled) RaiseEnabled();
    else RaiseDisabled();
}

void EntityContent::state(std::string_view value) {
    if (value == _state) return;
    const std::string previous = _state;
    _state.assign(value);
    _iconResolved = false;
    if (IEntitySceneSide* e = entity(); e && e->currentState() != _state) e->currentState(_state);
    OnChangeState(previous);
}

// ---- relations

void EntityContent::snappedTo(std::string_view value) {
    _snappedTo.assign(value);
    auto& table = SnappedToTable();
    if (value.empty()) table.DisconnectSource(_name);
    else if (!table.Connected(_name, value)) table.Connect(_name, value);
}

void EntityContent::poweredBy(std::string_view value) {
    _poweredBy.assign(value);
    auto& table = PoweredByTable();
    if (value.empty()) table.DisconnectSource(_name);
    else if (!table.Connected(_name, value)) table.Connect(_name, value);
}

bool EntityContent::HasAttachment(std::string_view otherName) const {
    const AbstractEntityContent* attached = FromName(SnappedToTable().SourceOf(_name));
    if (!HasValue(attached)) return false;
    return attached->name() == otherName || attached->Is(otherName);
}

bool EntityContent::IsAttachedTo(std::string_view otherName) const {
    // An empty name is never in the table, so nothing is attached to it.
    return !otherName.empty() && SnappedToTable().TargetOf(_name) == otherName;
}

bool EntityContent::IsAttached() const { return !SnappedToTable().TargetOf(_name).empty(); }

void EntityContent::ForceUnsnap() {
    SnappedToTable().DisconnectSource(_name);
    if (IEntitySceneSide* e = entity()) e->UnSnapWithoutTrigger();
}

// ---- inventory

void EntityContent::containingInventory(std::string_view value) {
    // Writing the panel it is in already (a panel confirming its Add) must not take it out again.
    if (InInventory() && _containingInventory != value)
        if (IInventoryUI* old = SceneSide::FindInventory(_containingInventory); old && old->Contains(*this))
            old->Remove(*this);
    _containingInventory.assign(value);
    if (!value.empty())
        if (IInventoryUI* panel = SceneSide::FindInventory(value); panel && !panel->Contains(*this)) panel->Add(*this);
}

void EntityContent::Disappear() {
    if (_IsEnabled) Disable();
    RemoveFromInventory();
}

void EntityContent::RemoveFromInventory() {
    if (SceneSide::content) SceneSide::content->RemoveFromInventory(*this, {});
    else containingInventory("");
}

void EntityContent::AddToInventory() {
    if (SceneSide::content) SceneSide::content->AddToInventory(*this, {});
}

void EntityContent::Take() {
    AddToInventory();
    Disable();
}

// ---- icon

namespace {
// What a byte is to ^(\w+\D)\d$ in a plain ASCII name; a byte past ASCII or a line break leaves the name to
// the pattern itself.
constexpr unsigned char kWord = 1, kDigit = 2, kNotPlain = 4;
constexpr std::array<unsigned char, 256> kNameBytes = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c >= '0' && c <= '9') table[c] = kWord | kDigit;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') table[c] = kWord;
        else if (c >= 0x80 || c == '\n') table[c] = kNotPlain;
    }
    return table;
}();

// The base name is the start of the name: all of it, or all but the last digit.
std::string_view BaseNameIn(std::string_view entityName) {
    // The first save asks this of every record: plain ASCII names (all of them in practice) are tested
    // character by character: one digit last, a non-digit before it, and at least one word character before
    // that. Others go to the pattern, whose word characters and digits are Unicode's and whose end may
    // stand before a final line break.
    const size_t n = entityName.size();
    const auto kind = [&](size_t i) { return kNameBytes[static_cast<unsigned char>(entityName[i])]; };
    unsigned char all = kWord, seen = 0;
    for (size_t i = 0; i + 2 < n; ++i) all &= kind(i), seen |= kind(i);
    for (size_t i = n >= 2 ? n - 2 : 0; i < n; ++i) seen |= kind(i);
    if (seen & kNotPlain) {
        const host::Regex& pattern = host::Regex::Cached(R"(^(\w+\D)\d$)");
        if (auto match = pattern.Match(entityName)) return entityName.substr(0, match->End(1));
        return entityName;
    }
    const bool numbered = n >= 3 && (all & kWord) && (kind(n - 1) & kDigit) && !(kind(n - 2) & kDigit);
    return numbered ? entityName.substr(0, n - 1) : entityName;
}
}  // namespace

std::string EntityContent::BaseNameOf(std::string_view entityName) { return std::string(BaseNameIn(entityName)); }

std::string EntityContent::IconPath(std::string_view baseName, std::string_view state) {
    std::string path = "InventoryIcons/";
    path.append(baseName);
    if (!state.empty()) path.append("_").append(state);
    return path.append("_Inventory");
}

std::string EntityContent::IconBaseName() { return StoredIconBaseName(); }

const std::string& EntityContent::StoredIconBaseName() {
    if (_IconBaseName.empty()) _IconBaseName.assign(BaseNameIn(_name));
    return _IconBaseName;
}

void EntityContent::IconBaseName(std::string_view value) {
    _IconBaseName.assign(value);
    _iconResolved = false;
}

void EntityContent::ReloadIcon() {
    _iconResolved = true;
    const std::string base = IconBaseName();
    const std::string withState = IconPath(base, _state);
    if (SceneSide::SpriteExists(withState)) {
        _icon = withState;
        return;
    }
    const std::string plain = IconPath(base, {});
    _icon = SceneSide::SpriteExists(plain) ? plain : std::string();
}

// Resolved when first asked for (drawn) rather than on every state change: a load sets the state of every
// record, and each resolution asks the resource folder.
std::string EntityContent::icon() {
    if (!_iconResolved) ReloadIcon();
    return _icon;
}

}  // namespace OrbelSystem
