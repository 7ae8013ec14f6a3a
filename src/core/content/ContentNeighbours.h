#pragma once
// What the facade calls in the folders built after the core (story, world, dialogue, interface). Those
// folders implement the interfaces and install the functions; while nothing is installed each call has
// the result of "nothing there": loads finish at once, fades complete at once, lookups give none.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSide.h"
#include "host/Event.h"
#include "host/Routine.h"

namespace host {
class Object;
}

namespace OrbelSystem {

class IInterfaceElement;
class IDialogueUI;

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
    virtual bool RemovedSpawned() = 0;
    virtual void ResetAnimations() = 0;
    virtual IMiniGame* miniGame() = 0;
    // Seconds the screen stays black before the fade-in of a room change into this room; 0 for none.
    virtual float BlackScreenDelay() const { return 0; }
    // The auto-save at the end of a room change into this room is left out.
    virtual bool PreventsSavingOnRoomChange() const { return false; }
};

// An inventory panel of the interface.
class IInventoryPanel : public IInventoryUI {
public:
    virtual std::string name() const = 0;
    virtual bool hasCapacity() const = 0;
    virtual AbstractEntityContent* selected() const = 0;
};

struct StorySide {
    static std::function<bool()> flowLoaded;              // the flow root exists
    static std::function<host::Routine()> loadFlow;       // loads the flow scene, finishing when it is there
    static std::function<void()> enableRootListeners;     // the listeners on the root's direct children
    static std::function<bool(std::string_view)> isFlowContext;
    // Skips to the context (no callback, room loading forced).
    static std::function<void(std::string_view)> skipToContext;
    // Skips the flow forward until the context of that object name; whenDone after the skip.
    static std::function<void(std::string_view, DoAfter)> skipTill;
    static std::function<void()> clearQuestListeners;
    // The active quest's counter; none without an active quest.
    static std::function<int*()> activeQuestCounter;

    static host::Routine LoadFlow();
    static void Reset();
};

struct InterfaceSide {
    // Dialogue lines and presenters.
    static std::function<void()> loadDialogueLines;
    static std::function<bool()> anyDialoguePlaying;
    static std::function<bool()> dialogueRunning;  // the speaker presenter runs a dialogue
    static host::Event<>& DialogueEnded();         // raised by the speaker presenter
    static std::function<IDialogueUI*(std::string_view)> dialogueUI;  // registered or default presenter
    static std::function<void()> abortAllDialogues;

    // Interface registry.
    static std::function<host::Routine()> loadUserInterface;
    static std::function<IInterfaceElement*(std::string_view)> interfaceElement;
    static std::function<void()> clearInterfaceListeners;
    static std::function<std::vector<IInventoryPanel*>()> inventoryPanels;  // registry order
    static std::function<void(host::Object& facade)> registerMixerVolumes;
    static std::function<void(const std::vector<std::string>& groups, bool mute)> muteMixerGroups;
    // Hides every registered element marked to hide on room changes.
    static std::function<void()> hideOnRoomChange;

    // Screen fader.
    static std::function<bool()> faderExists;
    static std::function<bool()> faderIsFadedIn;
    static std::function<bool()> faderIsFadedOut;
    static std::function<void()> faderBlack;
    static std::function<void()> faderShow;
    static std::function<void(float seconds, DoAfter doAfter)> faderFadeOut;
    static std::function<void(float seconds, DoAfter doAfter)> faderFadeIn;

    static host::Routine LoadUserInterface();
    static bool AnyDialoguePlaying() { return anyDialoguePlaying && anyDialoguePlaying(); }
    static bool IsFadedIn() { return faderIsFadedIn && faderIsFadedIn(); }
    static bool IsFadedOut() { return faderIsFadedOut && faderIsFadedOut(); }
    static void Black() { if (faderBlack) faderBlack(); }
    static void Show() { if (faderShow) faderShow(); }
    static void FadeOut(float seconds, DoAfter doAfter);
    static void FadeIn(float seconds, DoAfter doAfter);
    static void Reset();
};

struct WorldSide {
    static std::function<host::Routine()> loadGlobalEntities;
    static std::function<void()> clearAreaListeners;

    static host::Routine LoadGlobalEntities();
    static void Reset();
};

}  // namespace OrbelSystem
