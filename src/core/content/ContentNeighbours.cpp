/*
 * Keeps the function slots through which the facade reaches the story, interface and world code
 * without depending on it directly. Those sides install their functions in the static slots, and
 * the wrappers here call them. With an empty slot a wrapper does nothing or runs the given
 * completion at once, so the facade's routines carry on. Reset puts a side back to the state where
 * nothing is installed.
 */
#include "core/content/ContentNeighbours.h"

namespace OrbelSystem {

std::function<bool()> StorySide::flowLoaded;
std::function<host::Routine()> StorySide::loadFlow;
std::function<void()> StorySide::enableRootListeners;
std::function<bool(std::string_view)> StorySide::isFlowContext;
std::function<void(std::string_view)> StorySide::skipToContext;
std::function<void(std::string_view, DoAfter)> StorySide::skipTill;
std::function<void()> StorySide::clearQuestListeners;
// Yields a pointer, so a caller can change the counter in place.
std::function<int*()> StorySide::activeQuestCounter;

std::function<void()> InterfaceSide::loadDialogueLines;
std::function<bool()> InterfaceSide::anyDialoguePlaying;
std::function<bool()> InterfaceSide::dialogueRunning;
std::function<IDialogueUI*(std::string_view)> InterfaceSide::dialogueUI;
std::function<void()> InterfaceSide::abortAllDialogues;
std::function<host::Routine()> InterfaceSide::loadUserInterface;
std::function<IInterfaceElement*(std::string_view)> InterfaceSide::interfaceElement;
std::function<void()> InterfaceSide::clearInterfaceListeners;
std::function<std::vector<IInventoryPanel*>()> InterfaceSide::inventoryPanels;
std::function<void(host::Object&)> InterfaceSide::registerMixerVolumes;
std::function<void(const std::vector<std::string>&, bool)> InterfaceSide::muteMixerGroups;
std::function<void()> InterfaceSide::hideOnRoomChange;
std::function<bool()> InterfaceSide::faderExists;
std::function<bool()> InterfaceSide::faderIsFadedIn;
std::function<bool()> InterfaceSide::faderIsFadedOut;
std::function<void()> InterfaceSide::faderBlack;
std::function<void()> InterfaceSide::faderShow;
// The installed function takes over the completion and has to call it; FadeOut does not call it a
// second time.
std::function<void(float, DoAfter)> InterfaceSide::faderFadeOut;
std::function<void(float, DoAfter)> InterfaceSide::faderFadeIn;

std::function<host::Routine()> WorldSide::loadGlobalEntities;
std::function<void()> WorldSide::clearAreaListeners;

// With no loader installed the routine ends without waiting, so awaiting it needs no check
// beforehand.
host::Routine StorySide::LoadFlow() {
    if (loadFlow) co_await loadFlow();
}

// A slot added to this side needs a line here too, or its function outlives the reset.
void StorySide::Reset() {
    flowLoaded = {};
    loadFlow = {};
    enableRootListeners = {};
    isFlowContext = {};
    skipToContext = {};
    skipTill = {};
    clearQuestListeners = {};
    activeQuestCounter = {};
}

// Made on the first call, so code that subscribes during static initialisation already finds a
// constructed event.
host::Event<>& InterfaceSide::DialogueEnded() {
    static host::Event<> event;
    return event;
}

host::Routine InterfaceSide::LoadUserInterface() {
    if (loadUserInterface) co_await loadUserInterface();
}

// Without an installed fader the completion runs before this returns: FadeOut(0.5, cb) calls cb at
// once. It is moved from in the first branch only, so the second still has it whole.
void InterfaceSide::FadeOut(float seconds, DoAfter doAfter) {
    if (faderFadeOut) faderFadeOut(seconds, std::move(doAfter));
    else if (doAfter) doAfter();
}

// A room change waits for a flag that this completion sets. With no fade-in installed the flag is
// set before the wait begins, and no frame is lost.
void InterfaceSide::FadeIn(float seconds, DoAfter doAfter) {
    if (faderFadeIn) faderFadeIn(seconds, std::move(doAfter));
    else if (doAfter) doAfter();
}

void InterfaceSide::Reset() {
    loadDialogueLines = {};
    anyDialoguePlaying = {};
    dialogueRunning = {};
    // The subscribers go but the event object stays, so references to it remain valid.
    DialogueEnded().Clear();
    dialogueUI = {};
    abortAllDialogues = {};
    loadUserInterface = {};
    interfaceElement = {};
    clearInterfaceListeners = {};
    inventoryPanels = {};
    registerMixerVolumes = {};
    muteMixerGroups = {};
    hideOnRoomChange = {};
    faderExists = {};
    faderIsFadedIn = {};
    faderIsFadedOut = {};
    faderBlack = {};
    faderShow = {};
    faderFadeOut = {};
    faderFadeIn = {};
}

host::Routine WorldSide::LoadGlobalEntities() {
    if (loadGlobalEntities) co_await loadGlobalEntities();
}

void WorldSide::Reset() {
    loadGlobalEntities = {};
    clearAreaListeners = {};
}

}  // namespace OrbelSystem
