#pragma once
// Base of the saved record of every story object: the one vocabulary through which flows, scripts,
// tasks and scene components read and change an entity. A record never holds its scene object; each
// operation looks it up by name (SceneSide) and has a defined result when there is none.
//
// Properties with read and write are overload pairs: state() reads, state(value) writes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ClothStack.h"
#include "core/EntityEvents.h"
#include "core/Parasite.h"
#include "core/RecordTasks.h"
#include "core/SavedTransform.h"
#include "core/SceneSide.h"
#include "host/Event.h"
#include "host/Identity.h"
#include "host/Registry.h"

namespace OrbelSystem {

class RoomContent;
class AbstractEntityContent;
using EntityPtr = std::shared_ptr<AbstractEntityContent>;

class AbstractEntityContent : public host::Identity,
                              public IParasiteHolder,
                              public std::enable_shared_from_this<AbstractEntityContent> {
public:
    using ChangedEvent = host::Event<const EntityContentChangedEventData&>;
    using SwitchEvent = host::Event<const SwitchChangeEventData&>;

    // Every entity record and entity variable by name; holds the records it names.
    static host::Registry<EntityPtr>& ByName();
    // The registered record of that name, or null (empty or unknown name).
    static AbstractEntityContent* FromName(std::string_view name);
    static EntityPtr SharedFromName(std::string_view name);
    // The record's name when it has a value; "" for a missing record or one without a value.
    static std::string NameOf(const AbstractEntityContent* record);
    // A record has a value when it exists and, through any chain of variables, stands for a record.
    static bool HasValue(const AbstractEntityContent* record) { return Resolve(record) != nullptr; }
    // The record at the end of a chain of variables; null when the chain ends empty.
    static const AbstractEntityContent* Resolve(const AbstractEntityContent* record);
    // Missing records and records without a value are all "nothing"; otherwise equal by identity of
    // what they stand for.
    static bool Equal(const AbstractEntityContent* a, const AbstractEntityContent* b);

    static ChangedEvent& AnyStateChange();
    static SwitchEvent& AnySwitchChanged();

    AbstractEntityContent(const AbstractEntityContent&) = delete;
    AbstractEntityContent& operator=(const AbstractEntityContent&) = delete;
    ~AbstractEntityContent() override = default;

    // -- identity and registry
    virtual bool IsVariable() const { return false; }
    virtual AbstractEntityContent* currentValue() = 0;
    virtual const AbstractEntityContent* currentValue() const = 0;
    virtual std::vector<std::string> allowedEntityValues() const = 0;
    virtual std::string name() const = 0;
    virtual void name(std::string_view value) = 0;
    virtual void Register() = 0;

    // -- presence
    virtual IEntitySceneSide* entity() const = 0;
    virtual bool Is(std::string_view name) const = 0;
    bool IsPresent() const;
    virtual bool IsPlayer() const = 0;
    virtual bool SuppressEvents() const = 0;
    virtual void SuppressEvents(bool value) = 0;
    // A new entity change task on this record's name; none without the scene side.
    std::shared_ptr<Scripting::ModifyEntity> Do() const;
    // Movement tasks of this record (none while the world side is missing). A give moves the giveaways
    // out of the inventory when this record is the player, into it when the target is.
    std::shared_ptr<Scripting::Move> DoMoveTo(std::string_view target) const;
    std::shared_ptr<Scripting::CharacterGrab> DoGrab(const AbstractEntityContent* other) const;
    std::shared_ptr<Scripting::CharacterGrab> DoGive(const AbstractEntityContent* target,
                                                     const std::vector<std::string>& giveaways) const;

    // -- look and outfit
    std::string Skin() const;
    void Skin(std::string_view skin);
    virtual bool shadowVisible() const = 0;
    virtual void shadowVisible(bool value) = 0;
    virtual void SetSortingOrder(int order) = 0;
    ISkinChangerSide* skinChanger() const;
    // The speech box of the scene object; none while the entity is not in a loaded room.
    IDialogueBoxSide* dialogueBox() const;
    // Null for an entity variable without a value.
    virtual OrbelSystem::ClothStack* ClothStack() = 0;
    void StackCloths();
    void UnStackCloths();
    bool IsClothSet(std::string_view group, std::string_view cloth);
    void SetCloth(std::string_view group, std::string_view cloth, bool ignoreDeactivate = false);
    void SetRandomCloth(std::string_view group, bool ignoreDeactivate = false);
    std::string CurrentClothOnGroup(std::string_view group) const;

    // -- position and rotation
    virtual SavedTransform savedPosition() = 0;
    virtual void savedPosition(const SavedTransform& value) = 0;
    host::Vec3 position() const;
    virtual std::string SpawnedInScene() const = 0;
    virtual void SpawnedInScene(std::string_view value) = 0;
    bool IsPlaced() const { return !SpawnedInScene().empty(); }
    virtual void SavePosition() = 0;
    virtual void ApplySavedPosition() = 0;
    virtual void SetPosition(host::Vec3 point) = 0;
    // World position, world rotation, then local position of the given transform.
    void CopyTransformValues(const IEntitySceneSide& transform);
    double rotation() const;  // z angle in degrees, 0 to 360
    void rotation(double degrees);
    void Rotate(double degrees) { rotation(rotation() + degrees); }
    void SetGaze(GazeDirectionKind direction);
    void LookAt(std::string_view name);
    void LookAt(host::Vec3 point);
    void LookLeft();
    void LookRight();

    // -- enabling and default action
    virtual bool IsEnabled() const = 0;
    virtual void IsEnabled(bool value) = 0;
    void Disable() { IsEnabled(false); }
    void Enable() { IsEnabled(true); }
    void FadeIn(float duration);
    void FadeOut(float duration);
    virtual bool IsDefaultActionAllowed() const = 0;
    virtual void IsDefaultActionAllowed(bool value) = 0;
    void AllowDefault() { IsDefaultActionAllowed(true); }
    void DenyDefault() { IsDefaultActionAllowed(false); }
    virtual std::string state() const = 0;
    virtual void state(std::string_view value) = 0;
    bool IsInState(std::string_view s) const { return state() == s; }
    virtual std::string leadsTo() const = 0;
    virtual void leadsTo(std::string_view value) = 0;

    // -- movement
    void PauseMovement();
    void ResumeMovement();
    void AllowGroupMovement(bool allow);
    virtual bool FollowDepthSorting() const = 0;
    virtual void FollowDepthSorting(bool value) = 0;
    IMovementSide* movement() const;
    virtual bool WalkToOnClick() const = 0;
    virtual void WalkToOnClick(bool value) = 0;
    void WalkTo();
    bool movementAllowed() const;
    void movementAllowed(bool value);
    bool running() const;
    void running(bool value);
    void MoveTo(host::Vec3 point, bool ignorePathfinding = false, DoAfter doAfter = {});
    // True when a walk was started; doAfter runs at once otherwise.
    bool MoveTo(std::string_view targetName, bool ignorePathfinding = false, DoAfter doAfter = {});
    bool MoveToGameObject(std::string_view targetName, bool ignorePathfinding = false, DoAfter doAfter = {});
    void TeleportTo(std::string_view targetName);
    void TeleportToGameObject(std::string_view targetName);
    void StopMovement();

    // -- snapping and hover
    virtual std::string snappedTo() const = 0;
    virtual void snappedTo(std::string_view value) = 0;
    void SetSnappedTo(std::string_view target) { snappedTo(target); }
    virtual bool HasAttachment(std::string_view otherName) const = 0;
    virtual bool IsAttachedTo(std::string_view otherName) const = 0;
    bool IsHooveredBy(const AbstractEntityContent* other) const;
    virtual bool IsNotAttached() const = 0;
    virtual bool IsAttached() const = 0;
    virtual void ForceUnsnap() = 0;

    // -- rooms of entities that live in several rooms
    virtual bool multipleRooms() const = 0;
    virtual void multipleRooms(bool value) = 0;
    // Null for an entity variable without a value.
    virtual std::vector<std::string>* allowedRooms() = 0;
    virtual const std::vector<std::string>* allowedRooms() const = 0;
    void AddAllowedRoom(std::string_view room);
    void RemoveAllowedRoom(std::string_view room);
    void CheckIfAllowedOnEnterRoom(const RoomContent* entered, const RoomContent* left);
    void _CheckMultiroomSettings();
    bool IsAllowedInRoom(std::string_view room) const;
    bool allowedInCurrentRoom() const;
    void allowedInCurrentRoom(bool value);

    // -- inventory
    virtual void Disappear() = 0;
    virtual void RemoveFromInventory() = 0;
    virtual void AddToInventory(IInventoryUI& panel) = 0;
    virtual void AddToInventory() = 0;
    virtual std::string containingInventory() const = 0;
    virtual void containingInventory(std::string_view value) = 0;
    bool InInventory() const { return !containingInventory().empty(); }
    void Grab(const AbstractEntityContent* other, DoAfter onPeak = {}, DoAfter onEnd = {});
    void Give(const AbstractEntityContent* other, DoAfter onPeak = {}, DoAfter onEnd = {});

    // -- switch and power
    virtual bool IsSwitchedOn() const = 0;
    virtual void IsSwitchedOn(bool value) = 0;
    void SwitchOn() { IsSwitchedOn(true); }
    void SwitchOff() { IsSwitchedOn(false); }
    virtual bool IsPowerSource() const = 0;
    virtual void IsPowerSource(bool value) = 0;
    virtual std::string poweredBy() const = 0;
    virtual void poweredBy(std::string_view value) = 0;
    // Walks the powered-by chain; a loop (through the start or not) powers nothing.
    bool IsPowered() const;
    void SetPoweredBy(std::string_view target) { poweredBy(target); }
    bool IsOn() const { return IsSwitchedOn() && IsPowered(); }

    // -- open flag, animation, icon
    virtual bool IsOpen() const = 0;
    virtual void IsOpen(bool value) = 0;
    void Open() { IsOpen(true); }
    void Close() { IsOpen(false); }
    void Animation(std::string_view animationName);
    void Animation(std::string_view animationName, DoAfter doAfter);
    void AnimationTrigger(std::string_view trigger);
    void AnimationBool(std::string_view parameter, bool value);
    virtual void Take() = 0;
    virtual std::string IconBaseName() = 0;
    virtual void IconBaseName(std::string_view value) = 0;
    // Resource path of the inventory icon; "" when neither picture exists.
    virtual std::string icon() = 0;

    ChangedEvent Enabled;
    ChangedEvent Disabled;
    ChangedEvent StateChange;
    SwitchEvent SwitchChanged;

protected:
    AbstractEntityContent() = default;

    void RaiseEnabled();
    void RaiseDisabled();
    void OnChangeState(const std::string& previousState);
    void OnSwitchChanged(const SwitchChangeEventData& data);

private:
    std::optional<host::Vec3> TargetPoint(std::string_view targetName) const;
};

}  // namespace OrbelSystem
