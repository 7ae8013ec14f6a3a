#pragma once
// The scene objects of the later folders as the facade drives them: a loaded room, its mini game, an
// inventory panel. The folders themselves are reached through their installed sides (core/Neighbours.h).
#include <string>
#include <string_view>

#include "core/Neighbours.h"
#include "core/SceneSide.h"

namespace host {
class Camera;
}

namespace OrbelSystem {

// The mini game of a room.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;
    virtual int FailCounter() const = 0;
    virtual int SuccessCounter() const = 0;
    virtual int CurrentLevel() const = 0;
    virtual void StartGame(bool reset) = 0;
};

// A loaded room as the facade drives it.
class IContentRoom : public IRoomSide {
public:
    virtual bool SuspendIdleTimer() const = 0;
    // The parent room's name of a close-up; "" otherwise.
    virtual std::string CloseUpOf() const = 0;
    virtual void Enter() = 0;
    // RoomPortal.Enter on every portal of the room, in order.
    virtual void EnterPortals(std::string_view enterFrom) = 0;
    virtual void ActivateCamera() = 0;
    // The room camera's drawing camera; none without one.
    virtual host::Camera* camera() { return nullptr; }
    virtual bool RemovedSpawned() = 0;
    virtual void ResetAnimations() = 0;
    virtual IMiniGame* miniGame() = 0;
    // Seconds the screen stays black before the fade-in of a room change into this room; 0 for none.
    virtual float BlackScreenDelay() const { return 0; }
    // The auto-save at the end of a room change into this room is left out.
    virtual bool PreventsSavingOnRoomChange() const { return false; }
    // The strength the global light takes when this room is entered.
    virtual float SunStrength() const { return 1; }
};

// A group of lights the facade dims: the global light, set to each entered room's sun strength.
class ILightStrength {
public:
    virtual ~ILightStrength() = default;
    virtual void SetStrength(float strength) = 0;
};

// An inventory panel of the interface.
class IInventoryPanel : public IInventoryUI {
public:
    virtual std::string name() const = 0;
    virtual bool hasCapacity() const = 0;
    // How many items fit; 0 for a panel that sets no limit.
    virtual int capacity() const { return 0; }
    virtual AbstractEntityContent* selected() const = 0;
    virtual void selected(AbstractEntityContent*) {}
    // Drops every entry, the selection and the badge count, leaving the records as they are: the facade
    // refills the panels from the records' `containingInventory`.
    virtual void Empty() {}
    // A new, empty inventory change task; none while the scene side is not installed.
    std::shared_ptr<Scripting::ChangeInvetory> Do() const { return Neighbours::Scene().ChangeInventoryTask(); }
};

}  // namespace OrbelSystem
