#pragma once
// How records reach the scene: records never hold scene objects, they look them up by name at the moment
// of use, through the installed neighbour sides (core/Neighbours.h): entities and objects through the scene
// side, rooms through the world side, inventory panels through the interface side. While a side is not
// installed its lookups give none and records work on their data alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Neighbours.h"
#include "host/Math.h"

namespace OrbelSystem {

class AbstractEntityContent;
class RoomContent;

// Directions of a character's eyes.
enum class GazeDirectionKind { Forward = 0, Back = 1, Right = 2, Left = 3, Up = 4, Down = 5 };

// The walker of a character.
class IMovementSide {
public:
    virtual ~IMovementSide() = default;
    // Calls doAfter when the walk ends.
    virtual void MoveTo(host::Vec3 point, bool ignorePathfinding, DoAfter doAfter) = 0;
    virtual void PauseMovement() = 0;
    virtual void ResumeMovement() = 0;
    virtual void StopMovement() = 0;
    virtual bool movementAllowed() const = 0;
    virtual void movementAllowed(bool value) = 0;
    virtual bool running() const = 0;
    virtual void running(bool value) = 0;
    virtual void RecalculatePathfindingOfCurrentMoveTo() = 0;
    virtual bool IsWalking() const { return false; }
    virtual void Grab(class IEntitySceneSide& other, bool blocking, DoAfter onPeak, DoAfter onEnd) = 0;
    virtual void Give(class IEntitySceneSide& other, bool blocking, DoAfter onPeak, DoAfter onEnd) = 0;
};

// The skin changer of a dressable character.
class ISkinChangerSide {
public:
    virtual ~ISkinChangerSide() = default;
    virtual bool HasClothGroup(std::string_view group) const = 0;
    // The group's clothes in order; empty for an unknown group.
    virtual std::vector<std::string> Clothes(std::string_view group) const = 0;
    // Through the group's selection (activates the cloth and applies the group rules).
    virtual void SelectCloth(std::string_view group, int index) = 0;
    // Stores the index directly and activates the cloth, stacking, ignoring deactivation rules.
    virtual void ActivateClothDirectly(std::string_view group, int index, std::string_view cloth) = 0;
    // The cloth selected in the group; "" when the name is no group.
    virtual std::string CurrentCloth(std::string_view group) const = 0;
};

// The speech box of a speaking entity (the interface folder's DialogueBox), on its object or below it.
class IDialogueBoxSide {
public:
    virtual ~IDialogueBoxSide() = default;
};

// The scene object of an entity.
class IEntitySceneSide {
public:
    virtual ~IEntitySceneSide() = default;

    virtual bool activeSelf() const = 0;
    virtual void SetActive(bool active) = 0;

    virtual std::string Skin() const = 0;
    virtual void Skin(std::string_view skin) = 0;

    virtual host::Vec3 position() const = 0;  // world
    virtual void position(host::Vec3 value) = 0;
    virtual host::Quat rotation() const = 0;  // world
    virtual void rotation(host::Quat value) = 0;
    virtual host::Vec3 localPosition() const = 0;
    virtual void localPosition(host::Vec3 value) = 0;
    virtual host::Vec3 localEulerAngles() const = 0;  // degrees
    virtual void localEulerAngles(host::Vec3 value) = 0;
    virtual host::Vec3 localScale() const = 0;
    virtual void localScale(host::Vec3 value) = 0;
    // The designer flag that lets the record's saved transform be applied.
    virtual bool ApplySavedPosition() const = 0;

    virtual void LookAtPoint(host::Vec3 point) = 0;
    // Named after the drawing: turns the character to face -x.
    virtual void LookRight() = 0;
    virtual void SetGaze(GazeDirectionKind direction) = 0;  // nothing without a gaze component

    virtual void FadeIn(float duration) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void PlayAnimation(std::string_view name, DoAfter doAfter) = 0;
    virtual void AnimationTrigger(std::string_view name) = 0;
    virtual void AnimationBool(std::string_view name, bool value) = 0;

    virtual std::optional<host::Vec3> MarkerPosition(std::string_view markerName) const = 0;
    virtual void ReactiveState() = 0;
    virtual std::string currentState() const = 0;
    virtual void currentState(std::string_view state) = 0;
    virtual void sortingOrder(int order) = 0;
    virtual void WalkTo() = 0;
    // The snapping component's unsnap without triggering; nothing without one.
    virtual void UnSnapWithoutTrigger() = 0;
    virtual void AllowGroupMovement(bool allow) = 0;
    // Its drop area is the hovered one / its drag component is the dragged one.
    virtual bool IsHooveredDropArea() const = 0;
    virtual bool IsCurrentlyDragged() const = 0;

    virtual IMovementSide* movement() = 0;
    virtual ISkinChangerSide* skinChanger() = 0;
    virtual IDialogueBoxSide* dialogueBox() { return nullptr; }
};

// A loaded room scene object.
class IRoomSide {
public:
    virtual ~IRoomSide() = default;
    virtual std::string name() const = 0;
    virtual bool IsCloseUp() const = 0;
    virtual void RemoveEntityIfPlaced(AbstractEntityContent& record) = 0;
    virtual void ApplyDepth(IMovementSide& walker) = 0;
};

// An inventory panel.
class IInventoryUI {
public:
    virtual ~IInventoryUI() = default;
    virtual void Add(AbstractEntityContent& record) = 0;
    virtual void Remove(AbstractEntityContent& record) = 0;
    virtual bool Contains(const AbstractEntityContent& record) const = 0;
};

// The parts of the running facade that records use.
class IContentSide {
public:
    virtual ~IContentSide() = default;
    virtual bool InSkipMode() const = 0;
    virtual std::string PlayerName() const = 0;
    virtual IRoomSide* currentRoom() = 0;
    virtual bool inMemoryOperation() const = 0;
    virtual bool IsChangingRoom() const = 0;
    virtual void AddToInventory(AbstractEntityContent& record, std::string_view panel) = 0;
    virtual void RemoveFromInventory(AbstractEntityContent& record, std::string_view panel) = 0;
    // Subscribes the record's CheckIfAllowedOnEnterRoom to the after-placing room-change phase. Must
    // remove an earlier subscription of the same record before adding (one subscription per record).
    virtual void SubscribeAfterPlacing(AbstractEntityContent& record) = 0;
    virtual void UnsubscribeAfterPlacing(AbstractEntityContent& record) = 0;
    // A room change; whenDone runs when it is done.
    virtual void LoadScene(std::string_view room, bool fade, bool moveToStartPoint, bool triggerEvent,
                           DoAfter whenDone) = 0;
};

// Lookups by name through the installed sides; an empty name finds nothing.
struct SceneSide {
    // Whether a sprite resource exists at the path; default asks the resource folder for a picture.
    static std::function<bool(std::string_view resourcePath)> spriteExists;
    // The running facade, set by the facade itself; none without a game.
    static IContentSide* content;

    static IEntitySceneSide* FindEntity(std::string_view name);
    // The same for a record's own name: within a LookupMemo the record's last answer is known by the record
    // alone, without comparing the name again.
    static IEntitySceneSide* FindEntityOf(const AbstractEntityContent& record, std::string_view name);
    static std::optional<host::Vec3> FindObjectPosition(std::string_view name);
    static IRoomSide* FindRoom(std::string_view name);
    // The running facade's current room; none without a game or a room.
    static IRoomSide* CurrentRoom();
    // The entity's movement, if it has one.
    static IMovementSide* MovementOf(IEntitySceneSide& entity);
    static IInventoryUI* FindInventory(std::string_view name);
    static bool SpriteExists(std::string_view path);
    static void Reset();

    // While one lives, FindEntity, CurrentRoom and MovementOf remember their last answer: for a stretch of reads in
    // which no entity, record or room comes or goes and no record is renamed, such as a save's walk
    // over every record, whose getters each look their record's entity up again. Held within one call, never
    // across frames.
    class LookupMemo {
    public:
        LookupMemo();
        ~LookupMemo();
        LookupMemo(const LookupMemo&) = delete;
        LookupMemo& operator=(const LookupMemo&) = delete;
    };
};

}  // namespace OrbelSystem
