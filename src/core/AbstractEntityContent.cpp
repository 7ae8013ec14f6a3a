/*
 * Implements what entity records have in common: look, position, movement, rooms, power and
 * events. A record is data; most visible operations are passed to the scene side returned by
 * entity() and are skipped or answered with a default when there is none. Movement, grab, give and
 * animation calls run their callbacks at once when the action cannot start, so whatever waits on
 * them goes on. Records find one another by name through one shared registry. State and switch
 * changes are raised on the record first and then on the events shared by all records.
 */
#include "core/AbstractEntityContent.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>

#include "core/Neighbours.h"
#include "core/RoomContent.h"
#include "host/Log.h"

namespace OrbelSystem {

namespace {
// Cloth picks have a generator of their own, seeded from the system's random device, so they do
// not draw from or follow the game's random source.
std::mt19937& ClothRandom() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
}  // namespace

host::Registry<EntityPtr>& AbstractEntityContent::ByName() {
    static host::Registry<EntityPtr> registry;
    return registry;
}

// The pointer is borrowed from the registry's shared one and does not keep the record alive;
// SharedFromName is for callers that need to hold on to it.
AbstractEntityContent* AbstractEntityContent::FromName(std::string_view name) {
    const EntityPtr* p = ByName().Find(name);
    return p ? p->get() : nullptr;
}

EntityPtr AbstractEntityContent::SharedFromName(std::string_view name) { return ByName().Get(name); }

std::string AbstractEntityContent::NameOf(const AbstractEntityContent* record) {
    return HasValue(record) ? record->name() : std::string();
}

// Follows variables to the record they stand for at the moment. Null comes out for a null input,
// or when a variable on the way has null as its current value.
const AbstractEntityContent* AbstractEntityContent::Resolve(const AbstractEntityContent* record) {
    // Variables refuse values that lead back to themselves, so the chain ends.
    while (record && record->IsVariable()) record = record->currentValue();
    return record;
}

// Compares what the arguments resolve to: a variable equals the record it holds, and two arguments
// that both resolve to null are equal as well.
bool AbstractEntityContent::Equal(const AbstractEntityContent* a, const AbstractEntityContent* b) {
    return Resolve(a) == Resolve(b);
}

AbstractEntityContent::ChangedEvent& AbstractEntityContent::AnyStateChange() {
    static ChangedEvent event;
    return event;
}

AbstractEntityContent::SwitchEvent& AbstractEntityContent::AnySwitchChanged() {
    static SwitchEvent event;
    return event;
}

// ---- presence

bool AbstractEntityContent::IsPresent() const {
    // An enabled record that is allowed here still does not count as present until a scene object
    // stands for it.
    return IsEnabled() && allowedInCurrentRoom() && entity() != nullptr;
}

// ---- look and outfit

std::string AbstractEntityContent::Skin() const {
    IEntitySceneSide* e = entity();
    return e ? e->Skin() : std::string();
}

void AbstractEntityContent::Skin(std::string_view skin) {
    if (IEntitySceneSide* e = entity()) e->Skin(skin);
}

ISkinChangerSide* AbstractEntityContent::skinChanger() const {
    IEntitySceneSide* e = entity();
    return e ? e->skinChanger() : nullptr;
}

IDialogueBoxSide* AbstractEntityContent::dialogueBox() const {
    IEntitySceneSide* e = entity();
    return e ? e->dialogueBox() : nullptr;
}

void AbstractEntityContent::StackCloths() {
    if (auto* stack = ClothStack()) stack->Stack();
}

void AbstractEntityContent::UnStackCloths() {
    if (auto* stack = ClothStack()) stack->UnStack();
}

bool AbstractEntityContent::IsClothSet(std::string_view group, std::string_view cloth) {
    auto* stack = ClothStack();
    if (!stack) return false;
    // The stack shows an empty group by having no slot for it, so asking for kEmptyCloth is true
    // exactly when the slot is absent. Without a stack the answer is false even for that question.
    if (cloth == kEmptyCloth) return !stack->HasSlot(group);
    return stack->HasSlot(group) && stack->Get(group) == cloth;
}

// With a skin changer in the scene the name is turned into an index of the group and the changer
// does the work. Without one the choice is written to the cloth stack, so it is kept although
// nothing is on show.
void AbstractEntityContent::SetCloth(std::string_view group, std::string_view cloth, bool ignoreDeactivate) {
    ISkinChangerSide* changer = skinChanger();
    if (!changer) {
        if (auto* stack = ClothStack()) stack->Set(group, cloth);
        return;
    }
    if (!changer->HasClothGroup(group)) return;
    const auto clothes = changer->Clothes(group);
    // Index 0 stands until a name matches: in a group of none, red and blue, "blue" gives 2, while
    // an unlisted name leaves 0, the first cloth.
    int index = 0;
    for (size_t i = 0; i < clothes.size(); ++i)
        if (clothes[i] == cloth) {
            index = static_cast<int>(i);
            break;
        }
    if (ignoreDeactivate) changer->ActivateClothDirectly(group, index, cloth);
    else changer->SelectCloth(group, index);
}

void AbstractEntityContent::SetRandomCloth(std::string_view group, bool ignoreDeactivate) {
    ISkinChangerSide* changer = skinChanger();
    if (!changer || !changer->HasClothGroup(group)) return;
    const auto clothes = changer->Clothes(group);
    // With index 0 left out, a group of fewer than two clothes has nothing to pick. The check also
    // keeps the range valid, since size() - 1 would wrap around for an empty group.
    if (clothes.size() < 2) return;
    // The first cloth of a group is never picked.
    std::uniform_int_distribution<size_t> pick(1, clothes.size() - 1);
    SetCloth(group, clothes[pick(ClothRandom())], ignoreDeactivate);
}

std::string AbstractEntityContent::CurrentClothOnGroup(std::string_view group) const {
    ISkinChangerSide* changer = skinChanger();
    return changer ? changer->CurrentCloth(group) : std::string();
}

// ---- position and rotation

host::Vec3 AbstractEntityContent::position() const {
    IEntitySceneSide* e = entity();
    return e ? e->position() : host::Vec3{};
}

void AbstractEntityContent::CopyTransformValues(const IEntitySceneSide& transform) {
    IEntitySceneSide* e = entity();
    if (!e) return;
    e->position(transform.position());
    e->rotation(transform.rotation());
    // The local position is written last, so it has the final say where it and the position set
    // above disagree.
    e->localPosition(transform.localPosition());
}

double AbstractEntityContent::rotation() const {
    IEntitySceneSide* e = entity();
    if (!e) return 0.0;
    // fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -450
    // gives -90 and then 270. The result is at least 0 and below 360.
    double z = std::fmod(static_cast<double>(e->localEulerAngles().z), 360.0);
    if (z < 0) z += 360.0;
    return z;
}

void AbstractEntityContent::rotation(double degrees) {
    IEntitySceneSide* e = entity();
    if (!e) return;
    // The angles are read first so that x and y go back unchanged and only z is replaced.
    host::Vec3 euler = e->localEulerAngles();
    euler.z = static_cast<float>(degrees);
    e->localEulerAngles(euler);
}

void AbstractEntityContent::SetGaze(GazeDirectionKind direction) {
    if (IEntitySceneSide* e = entity()) e->SetGaze(direction);
}

void AbstractEntityContent::LookAt(std::string_view targetName) {
    IEntitySceneSide* e = entity();
    if (!e) return;
    // A registered record takes precedence over a scene object of the same name.
    if (const AbstractEntityContent* target = FromName(targetName); HasValue(target)) {
        e->LookAtPoint(target->position());
        return;
    }
    if (auto point = SceneSide::FindObjectPosition(targetName)) e->LookAtPoint(*point);
}

void AbstractEntityContent::LookAt(host::Vec3 point) {
    if (IEntitySceneSide* e = entity()) e->LookAtPoint(point);
}

void AbstractEntityContent::LookLeft() {
    // The scene object's facing operations are named after the drawing, not the world direction.
    if (IEntitySceneSide* e = entity()) e->LookRight();
}

void AbstractEntityContent::LookRight() {
    // Aims at a point one unit along x from the entity: standing at x = 3 it looks at x = 4.
    // Without a scene object position() would be the zero vector, hence the check.
    if (entity()) LookAt(position() + host::Vec3{1, 0, 0});
}

// ---- enabling

void AbstractEntityContent::FadeIn(float duration) {
    if (IEntitySceneSide* e = entity()) e->FadeIn(duration);
    else IsEnabled(true);
}

void AbstractEntityContent::FadeOut(float duration) {
    if (IEntitySceneSide* e = entity()) e->FadeOut(duration);
    else IsEnabled(false);
}

// ---- movement

IMovementSide* AbstractEntityContent::movement() const {
    IEntitySceneSide* e = entity();
    return e ? SceneSide::MovementOf(*e) : nullptr;
}

void AbstractEntityContent::PauseMovement() {
    if (auto* m = movement()) m->PauseMovement();
}
void AbstractEntityContent::ResumeMovement() {
    if (auto* m = movement()) m->ResumeMovement();
}
void AbstractEntityContent::StopMovement() {
    if (auto* m = movement()) m->StopMovement();
}
void AbstractEntityContent::AllowGroupMovement(bool allow) {
    if (IEntitySceneSide* e = entity()) e->AllowGroupMovement(allow);
}
void AbstractEntityContent::WalkTo() {
    if (IEntitySceneSide* e = entity()) e->WalkTo();
}

bool AbstractEntityContent::movementAllowed() const {
    // Without a movement side the getters answer false and the setters do nothing.
    auto* m = movement();
    return m && m->movementAllowed();
}
void AbstractEntityContent::movementAllowed(bool value) {
    if (auto* m = movement()) m->movementAllowed(value);
}
bool AbstractEntityContent::running() const {
    auto* m = movement();
    return m && m->running();
}
void AbstractEntityContent::running(bool value) {
    if (auto* m = movement()) m->running(value);
}

void AbstractEntityContent::MoveTo(host::Vec3 point, bool ignorePathfinding, DoAfter doAfter) {
    if (auto* m = movement()) {
        m->MoveTo(point, ignorePathfinding, std::move(doAfter));
        return;
    }
    host::Log::Warning(name() + " is missing a Movement component to walk to position.");
    // The walk cannot happen, but the callback still runs, or a sequence waiting for the arrival
    // would stop here.
    if (doAfter) doAfter();
}

// Tries three places in order: a marker on the target, the target's own position, and a scene
// object of that name when no record has it. The marker is looked up under this record's name, so
// different walkers can be sent to different spots at the same target.
std::optional<host::Vec3> AbstractEntityContent::TargetPoint(std::string_view targetName) const {
    if (const AbstractEntityContent* target = FromName(targetName); HasValue(target)) {
        if (IEntitySceneSide* e = target->entity())
            if (auto marker = e->MarkerPosition(name())) return marker;
        return target->position();
    }
    return SceneSide::FindObjectPosition(targetName);
}

// Returns true only when a walk was handed to the movement side. Whenever it returns false,
// doAfter has already run, so the caller must not run it again.
bool AbstractEntityContent::MoveTo(std::string_view targetName, bool ignorePathfinding, DoAfter doAfter) {
    IMovementSide* m = movement();
    if (!m) {
        host::Log::Warning("Tried to move '" + name() + "' to '" + std::string(targetName) +
                           "' but movement Component is missing.");
        if (doAfter) doAfter();
        return false;
    }
    // An empty target means there is nowhere to go. It is no mistake worth a warning, but the
    // callback still runs.
    if (targetName.empty()) {
        if (doAfter) doAfter();
        return false;
    }
    if (auto point = TargetPoint(targetName)) {
        m->MoveTo(*point, ignorePathfinding, std::move(doAfter));
        return true;
    }
    host::Log::Warning("Could not determine Taget of Move To '" + std::string(targetName) + "'.");
    if (doAfter) doAfter();
    return false;
}

bool AbstractEntityContent::MoveToGameObject(std::string_view targetName, bool ignorePathfinding,
                                             DoAfter doAfter) {
    host::Log::Warning(
        "The MoveToGameObject function is obsolete, use MoveTo as this will now determine the target "
        "automatically");
    return MoveTo(targetName, ignorePathfinding, std::move(doAfter));
}

void AbstractEntityContent::TeleportTo(std::string_view targetName) {
    IEntitySceneSide* e = entity();
    if (targetName.empty() || !e) return;
    auto point = TargetPoint(targetName);
    if (!point) {
        host::Log::Warning("Could not determine Taget of Move To '" + std::string(targetName) + "'.");
        return;
    }
    e->position(*point);
    if (IMovementSide* m = e->movement()) {
        // A walk still under way was planned from the old place, so its path is worked out again.
        // This has to follow the change of position above.
        m->RecalculatePathfindingOfCurrentMoveTo();
        IRoomSide* room = SceneSide::content ? SceneSide::content->currentRoom() : nullptr;
        // Depth is applied for the new place too, except in a close-up, where it is left alone.
        if (room && !room->IsCloseUp()) room->ApplyDepth(*m);
    }
}

void AbstractEntityContent::TeleportToGameObject(std::string_view targetName) {
    host::Log::Warning(
        "The TeleportToGameObject function is obsolete, use TeleportTo as this will now determine the "
        "target automatically");
    TeleportTo(targetName);
}

// Needs a movement side on this record and a scene object for the other. If either is lacking,
// both callbacks run at once, peak before end, so whatever hangs on them still happens in the
// usual order.
void AbstractEntityContent::Grab(const AbstractEntityContent* other, DoAfter onPeak, DoAfter onEnd) {
    IMovementSide* m = movement();
    IEntitySceneSide* target = HasValue(other) ? other->entity() : nullptr;
    if (m && target) {
        m->Grab(*target, true, std::move(onPeak), std::move(onEnd));
        return;
    }
    if (onPeak) onPeak();
    if (onEnd) onEnd();
}

// Takes the same path as Grab, with the same immediate callbacks when one side is not in the
// scene.
void AbstractEntityContent::Give(const AbstractEntityContent* other, DoAfter onPeak, DoAfter onEnd) {
    IMovementSide* m = movement();
    IEntitySceneSide* target = HasValue(other) ? other->entity() : nullptr;
    if (m && target) {
        m->Give(*target, true, std::move(onPeak), std::move(onEnd));
        return;
    }
    if (onPeak) onPeak();
    if (onEnd) onEnd();
}

// ---- snapping and hover

bool AbstractEntityContent::IsHooveredBy(const AbstractEntityContent* other) const {
    IEntitySceneSide* self = entity();
    if (!self || !self->IsHooveredDropArea() || !HasValue(other)) return false;
    IEntitySceneSide* dragged = other->entity();
    // A hovered drop area alone is not enough: the other entity must be the one being dragged at
    // that moment.
    return dragged && dragged->IsCurrentlyDragged();
}

// ---- rooms

bool AbstractEntityContent::IsAllowedInRoom(std::string_view room) const {
    // Without the multiple-rooms setting the list is ignored and every room is allowed. With it, a
    // missing or empty list allows none.
    if (!multipleRooms()) return true;
    const auto* rooms = allowedRooms();
    return rooms && std::find(rooms->begin(), rooms->end(), room) != rooms->end();
}

bool AbstractEntityContent::allowedInCurrentRoom() const {
    IRoomSide* room = SceneSide::CurrentRoom();
    // Most records live in every room: their answer needs no copy of the room's name.
    return room && (!multipleRooms() || IsAllowedInRoom(room->name()));
}

void AbstractEntityContent::allowedInCurrentRoom(bool value) {
    // The list has no effect without the multiple-rooms setting, so it is not touched then.
    // Otherwise the current room's name is added or removed; with no current room nothing happens.
    if (!multipleRooms()) return;
    IRoomSide* room = SceneSide::content ? SceneSide::content->currentRoom() : nullptr;
    if (!room) return;
    if (value) AddAllowedRoom(room->name());
    else RemoveAllowedRoom(room->name());
}

void AbstractEntityContent::AddAllowedRoom(std::string_view room) {
    auto* rooms = allowedRooms();
    // Adding a room twice leaves one entry. That matters because RemoveAllowedRoom erases just the
    // first match.
    if (rooms && std::find(rooms->begin(), rooms->end(), room) == rooms->end()) rooms->emplace_back(room);
}

void AbstractEntityContent::RemoveAllowedRoom(std::string_view room) {
    auto* rooms = allowedRooms();
    if (!rooms) return;
    if (auto it = std::find(rooms->begin(), rooms->end(), room); it != rooms->end()) rooms->erase(it);
}

void AbstractEntityContent::CheckIfAllowedOnEnterRoom(const RoomContent* entered, const RoomContent* left) {
    // Going into or out of a close-up does not count as changing rooms, so the scene object keeps
    // its active state.
    if ((entered && entered->IsCloseUp()) || (left && left->IsCloseUp())) return;
    IEntitySceneSide* e = entity();
    if (!e) return;
    const std::string enteredName = entered ? entered->name() : std::string();
    if (multipleRooms() && IsAllowedInRoom(enteredName) && IsEnabled()) {
        e->ReactiveState();
        e->SetActive(true);
    } else {
        e->SetActive(false);
    }
}

// Applies the answer for the current room to the scene object straight away. Records without the
// multiple-rooms setting are left as they are, and the enabled flag is not consulted here.
void AbstractEntityContent::_CheckMultiroomSettings() {
    IEntitySceneSide* e = entity();
    if (!multipleRooms() || !e) return;
    if (allowedInCurrentRoom()) {
        e->ReactiveState();
        e->SetActive(true);
    } else {
        e->SetActive(false);
    }
}

// ---- power

bool AbstractEntityContent::IsPowered() const {
    // Follows the poweredBy names upwards until a power source is found; each record on the way,
    // the source included, must be switched on. For a lamp fed by a socket fed by a generator,
    // both socket and generator must be on. The lamp's own switch is not asked, and a record that
    // is itself a source counts as powered at once.
    if (IsPowerSource()) return true;
    // The set holds resolved records, so a variable and the record it stands for count as one stop
    // in the chain.
    std::unordered_set<const AbstractEntityContent*> visited{Resolve(this)};
    const AbstractEntityContent* current = this;
    while (true) {
        const AbstractEntityContent* next = FromName(current->poweredBy());
        // The chain ends without power when the name leads to no record or back to the start.
        if (!HasValue(next) || Equal(next, this)) return false;
        // Tested before the source check, so a source that is switched off gives no power.
        if (!next->IsSwitchedOn()) return false;
        if (next->IsPowerSource()) return true;
        // A loop that does not pass through the start would otherwise never end.
        if (!visited.insert(Resolve(next)).second) return false;
        current = next;
    }
}

// ---- animation

void AbstractEntityContent::Animation(std::string_view animationName) {
    if (SceneSide::content && SceneSide::content->InSkipMode()) return;
    if (IEntitySceneSide* e = entity()) e->PlayAnimation(animationName, {});
}

void AbstractEntityContent::Animation(std::string_view animationName, DoAfter doAfter) {
    IEntitySceneSide* e = entity();
    // In skip mode nothing is played, and the callback runs at once so that a skipped sequence
    // does not wait for an animation.
    if ((SceneSide::content && SceneSide::content->InSkipMode()) || !e) {
        if (doAfter) doAfter();
        return;
    }
    e->PlayAnimation(animationName, std::move(doAfter));
}

void AbstractEntityContent::AnimationTrigger(std::string_view trigger) {
    if (IEntitySceneSide* e = entity()) e->AnimationTrigger(trigger);
}

void AbstractEntityContent::AnimationBool(std::string_view parameter, bool value) {
    if (IEntitySceneSide* e = entity()) e->AnimationBool(parameter, value);
}

// ---- events

void AbstractEntityContent::RaiseEnabled() {
    Enabled.Raise({EntityContentChangedEventData::Type::Enable, this, {}, {}});
}

void AbstractEntityContent::RaiseDisabled() {
    Disabled.Raise({EntityContentChangedEventData::Type::Disable, this, {}, {}});
}

void AbstractEntityContent::OnChangeState(const std::string& previousState) {
    // Without a listener on either event the data is not built and state() is not asked.
    if (StateChange.Empty() && AnyStateChange().Empty()) return;
    const EntityContentChangedEventData data{EntityContentChangedEventData::Type::ChangedState, this,
                                             previousState, state()};
    // The record's own listeners hear of the change before the shared ones, and both receive the
    // same data object.
    StateChange.Raise(data);
    AnyStateChange().Raise(data);
}

void AbstractEntityContent::OnSwitchChanged(const SwitchChangeEventData& data) {
    SwitchChanged.Raise(data);
    AnySwitchChanged().Raise(data);
}

std::shared_ptr<Scripting::ModifyEntity> AbstractEntityContent::Do() const {
    // The task is given this record's name, not a pointer to it; the move, grab and give tasks
    // below work the same way.
    return Neighbours::Scene().ModifyEntityTask(name());
}

std::shared_ptr<Scripting::Move> AbstractEntityContent::DoMoveTo(std::string_view target) const {
    return Neighbours::World().MoveTask(name(), target);
}

std::shared_ptr<Scripting::CharacterGrab> AbstractEntityContent::DoGrab(const AbstractEntityContent* other) const {
    return Neighbours::World().GrabTask(name(), other ? other->name() : std::string());
}

std::shared_ptr<Scripting::CharacterGrab> AbstractEntityContent::DoGive(const AbstractEntityContent* target,
                                                                       const std::vector<std::string>& giveaways) const {
    // The giveaways go into at most one of the last two arguments. The player giving a key to Anna
    // sends the key in the first of them, and Anna giving it to the player sends it in the second.
    // When neither is the player both lists are empty. Ruling out the player as giver here keeps
    // both from being filled when giver and target are the same.
    const bool toPlayer = !IsPlayer() && target && target->IsPlayer();
    return Neighbours::World().GiveTask(name(), target ? target->name() : std::string(),
                                        IsPlayer() ? giveaways : std::vector<std::string>{},
                                        toPlayer ? giveaways : std::vector<std::string>{});
}

}  // namespace OrbelSystem
