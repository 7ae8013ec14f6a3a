#pragma once
// The folders built after the core, one interface each: the core calls them without including them. Each
// folder implements its side and installs it when it registers itself (Neighbour<Side>::Install); the
// start function of the app (books/Start.h) registers every folder. Each side has a "No..." form that
// answers "nothing there": it is what a call gets while the side is not installed (the first such call
// logs a warning naming the interface), and what a test of a lower folder derives its stand-ins from.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Neighbour.h"
#include "core/RecordTasks.h"
#include "host/Event.h"
#include "host/Math.h"
#include "host/Routine.h"

namespace host {
class Camera;
class Object;
}  // namespace host

namespace OrbelSystem {

using DoAfter = std::function<void()>;

class IEntitySceneSide;
class IRoomSide;
class IInventoryUI;
class IInventoryPanel;
class IInterfaceElement;
class IDialogueUI;
class Quest;
struct Parasite;
struct _CameraState;

// The scene entities (story/scene folder): the scene object of a record, any scene object's position.
class ISceneSide {
public:
    static constexpr const char* kName = "The scene side (ISceneSide)";
    static ISceneSide& Absent();
    virtual ~ISceneSide() = default;
    virtual IEntitySceneSide* FindEntity(std::string_view entityName) = 0;
    // World position of any loaded scene object of that name.
    virtual std::optional<host::Vec3> FindObjectPosition(std::string_view objectName) = 0;
    // A new entity change task on a record's or a category's name (the records' Do).
    virtual std::shared_ptr<Scripting::ModifyEntity> ModifyEntityTask(std::string_view target) = 0;
    // A new, empty inventory change task (an inventory panel's Do).
    virtual std::shared_ptr<Scripting::ChangeInvetory> ChangeInventoryTask() = 0;
};

// The flow graph, its contexts and quests.
class IStorySide {
public:
    static constexpr const char* kName = "The story side (IStorySide)";
    static IStorySide& Absent();
    virtual ~IStorySide() = default;
    virtual bool FlowLoaded() = 0;
    virtual host::Routine LoadFlow() = 0;  // finishes when the flow scene is there
    virtual void EnableRootListeners() = 0;  // the listeners on the flow root's direct children
    virtual bool IsFlowContext(std::string_view name) = 0;
    // Skips to the context (no callback, room loading forced).
    virtual void SkipToContext(std::string_view name) = 0;
    // Skips the flow forward until the context of that object name; whenDone after the skip.
    virtual void SkipTill(std::string_view name, DoAfter whenDone) = 0;
    virtual void ClearQuestListeners() = 0;
    virtual Quest* ActiveQuest() = 0;
    virtual bool QuestActive() = 0;
    // Deactivates the active quest (if another) and activates the given one (if any).
    virtual void SwitchQuest(Quest* quest) = 0;
    virtual int* ActiveQuestCounter() = 0;  // none without an active quest
    virtual std::optional<std::string> ActiveContext() = 0;
    // Activates (and with play, plays) the registered context; false when the name is unknown.
    virtual bool ActivateContext(std::string_view name, bool play) = 0;
    // New tasks on a saved variable's or a room's name (the records' Do and Enter).
    virtual std::shared_ptr<Scripting::SetSavedBoolean> SetSavedBooleanTask(std::string_view variable) = 0;
    virtual std::shared_ptr<Scripting::SetSavedInteger> SetSavedIntegerTask(std::string_view variable) = 0;
    virtual std::shared_ptr<Scripting::EnterRoom> EnterRoomTask(std::string_view room) = 0;
};

// Rooms, shared entities and the room camera.
class IWorldSide {
public:
    static constexpr const char* kName = "The world side (IWorldSide)";
    static IWorldSide& Absent();
    virtual ~IWorldSide() = default;
    virtual IRoomSide* FindRoom(std::string_view roomName) = 0;  // loaded rooms only
    virtual host::Routine LoadGlobalEntities() = 0;
    virtual void ClearAreaListeners() = 0;  // the walkable areas' tap handlers
    // The current room camera's state; false without one.
    virtual bool CameraState(_CameraState& out) = 0;
    virtual void SetCameraState(const _CameraState& state) = 0;
    // The current room camera goes to the player (after a room change the story made by itself).
    virtual void FocusPlayer() = 0;
    // A PNG picture of the room camera; empty when none could be taken.
    virtual std::vector<std::uint8_t> TakeScreenShot() = 0;
    // The current room camera is being dragged across the scene: a pointer release then ends the drag,
    // not a tap.
    virtual bool InSceneDrag() = 0;
    // New movement tasks for the records' DoMoveTo, DoGrab and DoGive. A give's giveaways leave the
    // inventory (given by the player) or enter it (given to the player).
    virtual std::shared_ptr<Scripting::Move> MoveTask(std::string_view moved, std::string_view target) = 0;
    virtual std::shared_ptr<Scripting::CharacterGrab> GrabTask(std::string_view character, std::string_view target) = 0;
    virtual std::shared_ptr<Scripting::CharacterGrab> GiveTask(std::string_view character, std::string_view target,
                                                               const std::vector<std::string>& leaveInventory,
                                                               const std::vector<std::string>& enterInventory) = 0;
};

// The line table.
class IDialogueSide {
public:
    static constexpr const char* kName = "The dialogue side (IDialogueSide)";
    static IDialogueSide& Absent();
    virtual ~IDialogueSide() = default;
    // Replaces the lines with those of the language's table.
    virtual void LoadLines(std::string_view language) = 0;
};

// The interface scene: presenters, elements, inventory panels, mixer volumes and the screen fader.
class IInterfaceSide {
public:
    static constexpr const char* kName = "The interface side (IInterfaceSide)";
    static IInterfaceSide& Absent();
    virtual ~IInterfaceSide() = default;

    virtual bool AnyDialoguePlaying() = 0;
    virtual bool DialogueRunning() = 0;  // the speaker presenter runs a dialogue; DialogueEnded() follows
    virtual bool DialoguePreventsSaving() = 0;
    virtual IDialogueUI* DialogueUI(std::string_view name) = 0;  // registered or default presenter
    virtual void AbortAllDialogues() = 0;

    virtual host::Routine LoadUserInterface() = 0;
    virtual IInterfaceElement* InterfaceElement(std::string_view name) = 0;
    virtual void ClearInterfaceListeners() = 0;
    virtual void HideOnRoomChange() = 0;  // every element marked to hide on room changes
    virtual std::vector<IInventoryPanel*> InventoryPanels() = 0;  // registry order
    virtual IInventoryUI* FindInventory(std::string_view panelName) = 0;
    // New interface tasks (the elements' DoShow/DoHide, the facade's HelpPointer).
    virtual std::shared_ptr<Scripting::ChangeUIElement> ChangeUIElementTask(std::string_view element, bool show) = 0;
    virtual std::shared_ptr<Scripting::PointerHelp> PointerHelpTask() = 0;

    virtual void RegisterMixerVolumes(host::Object& facade) = 0;
    virtual void MuteMixerGroups(const std::vector<std::string>& groups, bool mute) = 0;
    virtual void SaveMixerGroupVolumes(std::vector<Parasite>& volumes) = 0;
    virtual void LoadMixerGroupVolumes(const std::vector<Parasite>& volumes) = 0;

    virtual bool FaderExists() = 0;
    virtual bool IsFadedIn() = 0;
    virtual bool IsFadedOut() = 0;
    virtual void Black() = 0;
    virtual void Show() = 0;
    virtual void FadeOut(float seconds, DoAfter doAfter) = 0;
    virtual void FadeIn(float seconds, DoAfter doAfter) = 0;
};

class NoSceneSide : public ISceneSide {
public:
    IEntitySceneSide* FindEntity(std::string_view) override { return nullptr; }
    std::optional<host::Vec3> FindObjectPosition(std::string_view) override { return std::nullopt; }
    std::shared_ptr<Scripting::ModifyEntity> ModifyEntityTask(std::string_view) override { return nullptr; }
    std::shared_ptr<Scripting::ChangeInvetory> ChangeInventoryTask() override { return nullptr; }
};

class NoStorySide : public IStorySide {
public:
    bool FlowLoaded() override { return false; }
    host::Routine LoadFlow() override { co_return; }
    void EnableRootListeners() override {}
    bool IsFlowContext(std::string_view) override { return false; }
    void SkipToContext(std::string_view) override {}
    void SkipTill(std::string_view, DoAfter) override {}
    void ClearQuestListeners() override {}
    Quest* ActiveQuest() override { return nullptr; }
    bool QuestActive() override { return false; }
    void SwitchQuest(Quest*) override {}
    int* ActiveQuestCounter() override { return nullptr; }
    std::optional<std::string> ActiveContext() override { return std::nullopt; }
    bool ActivateContext(std::string_view, bool) override { return false; }
    std::shared_ptr<Scripting::SetSavedBoolean> SetSavedBooleanTask(std::string_view) override { return nullptr; }
    std::shared_ptr<Scripting::SetSavedInteger> SetSavedIntegerTask(std::string_view) override { return nullptr; }
    std::shared_ptr<Scripting::EnterRoom> EnterRoomTask(std::string_view) override { return nullptr; }
};

class NoWorldSide : public IWorldSide {
public:
    IRoomSide* FindRoom(std::string_view) override { return nullptr; }
    host::Routine LoadGlobalEntities() override { co_return; }
    void ClearAreaListeners() override {}
    bool CameraState(_CameraState&) override { return false; }
    void SetCameraState(const _CameraState&) override {}
    void FocusPlayer() override {}
    std::vector<std::uint8_t> TakeScreenShot() override { return {}; }
    bool InSceneDrag() override { return false; }
    std::shared_ptr<Scripting::Move> MoveTask(std::string_view, std::string_view) override { return nullptr; }
    std::shared_ptr<Scripting::CharacterGrab> GrabTask(std::string_view, std::string_view) override { return nullptr; }
    std::shared_ptr<Scripting::CharacterGrab> GiveTask(std::string_view, std::string_view, const std::vector<std::string>&,
                                                       const std::vector<std::string>&) override {
        return nullptr;
    }
};

class NoDialogueSide : public IDialogueSide {
public:
    void LoadLines(std::string_view) override {}
};

class NoInterfaceSide : public IInterfaceSide {
public:
    bool AnyDialoguePlaying() override { return false; }
    bool DialogueRunning() override { return false; }
    bool DialoguePreventsSaving() override { return false; }
    IDialogueUI* DialogueUI(std::string_view) override { return nullptr; }
    void AbortAllDialogues() override {}
    host::Routine LoadUserInterface() override { co_return; }
    IInterfaceElement* InterfaceElement(std::string_view) override { return nullptr; }
    void ClearInterfaceListeners() override {}
    void HideOnRoomChange() override {}
    std::vector<IInventoryPanel*> InventoryPanels() override { return {}; }
    IInventoryUI* FindInventory(std::string_view) override { return nullptr; }
    std::shared_ptr<Scripting::ChangeUIElement> ChangeUIElementTask(std::string_view, bool) override { return nullptr; }
    std::shared_ptr<Scripting::PointerHelp> PointerHelpTask() override { return nullptr; }
    void RegisterMixerVolumes(host::Object&) override {}
    void MuteMixerGroups(const std::vector<std::string>&, bool) override {}
    void SaveMixerGroupVolumes(std::vector<Parasite>&) override {}
    void LoadMixerGroupVolumes(const std::vector<Parasite>&) override {}
    // Without a fader nothing is ever faded, and a fade completes at once.
    bool FaderExists() override { return false; }
    bool IsFadedIn() override { return false; }
    bool IsFadedOut() override { return false; }
    void Black() override {}
    void Show() override {}
    void FadeOut(float, DoAfter doAfter) override {
        if (doAfter) doAfter();
    }
    void FadeIn(float, DoAfter doAfter) override {
        if (doAfter) doAfter();
    }
};

// Short forms of the installed sides, and the one place that uninstalls them all.
struct Neighbours {
    static ISceneSide& Scene() { return Neighbour<ISceneSide>::Get(); }
    static IStorySide& Story() { return Neighbour<IStorySide>::Get(); }
    static IWorldSide& World() { return Neighbour<IWorldSide>::Get(); }
    static IDialogueSide& Dialogue() { return Neighbour<IDialogueSide>::Get(); }
    static IInterfaceSide& Interface() { return Neighbour<IInterfaceSide>::Get(); }
    // Raised by the speaker presenter when its dialogue ends.
    static host::Event<>& DialogueEnded();
    static void UninstallAll();
};

// Installs a side for the life of a scope and puts the earlier one back (tests of a lower folder).
template <class Side>
class InstalledSide {
public:
    explicit InstalledSide(Side& side) : previous_(Neighbour<Side>::Installed()) { Neighbour<Side>::Install(&side); }
    ~InstalledSide() { Neighbour<Side>::Install(previous_); }
    InstalledSide(const InstalledSide&) = delete;
    InstalledSide& operator=(const InstalledSide&) = delete;

private:
    Side* previous_;
};

}  // namespace OrbelSystem
