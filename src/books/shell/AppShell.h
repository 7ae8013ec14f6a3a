#pragma once
// The app shell: starting a game from the library, going back to it, wiping the save game and restarting,
// saving on demand.
// - StartGameButton: a new game in a slot named after the minute of the click ("ddMMyyyyHHmm"), or a jump
//   to JumpTo; through the scene's UIGameLoader when there is one.
// - UIGameLoader: hides its buttons, shows its loading bar and opens the game scene ("MasterScene") alone.
//   StartGame(slot, jump): a named slot continues its save game when there is one.
// - QuitToMenu: fades out, removes the room, tears the game down (interface, shared entities, the facade,
//   the flow) and opens the library ("StartMenu"), so a game started again there has a live story.
// - ResetGameButton: once, deletes the save game of the slot (in the library, where no game runs, every
//   book's, and the game scene then opens in its own slot), blacks the screen and opens "ReloadScene".
// - GameRestarter: one step per frame: cameras off but its own, black; the same teardown; the gates free;
//   the game scene opened again; then it removes itself. Draws black while it lives.
// - SaveButton: saves the slot; interactable only while saving is allowed.
// - QuitGameButton: removes itself (the app has no quit action of its own).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/Routine.h"

namespace OrbelSystem {

inline constexpr std::string_view kGameScene = "MasterScene";
inline constexpr std::string_view kMenuScene = "StartMenu";
inline constexpr std::string_view kReloadScene = "ReloadScene";

// The local time of a new slot, "ddMMyyyyHHmm".
std::string NewSlotName();
// Sets the start parameters (an empty slot: a new one named after the minute; a new game unless a slot or
// a jump is given) and opens the game scene alone; the load operation, none when the scene is missing.
std::shared_ptr<host::SceneOperation> OpenGame(std::string_view scene, std::string_view slot, std::string_view jump);
// Interface, shared entities, the facade and the flow torn down; skipping ended and the gates free, so
// the next game scene starts a live game.
void TearDownGame();

class UIGameLoader : public host::Component {
public:
    host::Weak<host::Object> ButtonsToHide;
    host::Weak<host::Object> LoadingUI;
    host::Weak<host::Slider> loadingSlider;
    template <class V>
    void VisitFields(V& v) {
        v("ButtonsToHide", ButtonsToHide);
        v("LoadingUI", LoadingUI);
        v("loadingSlider", loadingSlider);
    }
    static UIGameLoader* Instance();
    void StartGame(std::string_view slot, std::string_view jump);

protected:
    void OnCreate() override;

private:
    host::Routine Loading(std::string slot, std::string jump);
};

class StartGameButton : public host::Component {
public:
    std::string JumpTo;
    template <class V>
    void VisitFields(V& v) {
        v("JumpTo", JumpTo);
    }
    void HandleButtonClick();

protected:
    void OnStart() override;
};

class QuitToMenu : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    void Quit();

protected:
    void OnStart() override;

private:
    static host::Routine QuitRoutine();
    bool quitting_ = false;
};

class ResetGameButton : public host::Component {
public:
    bool hadClick = false;
    template <class V>
    void VisitFields(V&) {}
    void HandleClick();

protected:
    void OnStart() override;
};

class GameRestarter : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    static bool Running();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    host::Routine Restart();
};

class SaveButton : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    void Save();

protected:
    void OnStart() override;
    void OnFrame() override;
};

class QuitGameButton : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnStart() override;
};

// The first button on the object or among its children; none without one.
host::Button* ShellButton(const host::Component& c);

// Each click of the component's ShellButton calls action(component) (a member function or a callable),
// while the component lives.
template <class C, class F>
void SubscribeClick(C& component, F action) {
    host::Button* button = ShellButton(component);
    if (!button) return;
    host::Weak<C> self(&component);
    button->onClick.Add(component, [self, action] {
        if (C* c = self.Get()) std::invoke(action, *c);
    });
}

}  // namespace OrbelSystem
