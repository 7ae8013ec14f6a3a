#include "books/shell/AppShell.h"

#include <ctime>

#include "books/shell/BookTable.h"
#include "core/content/Content.h"
#include "core/save/SavingContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "story/flow/Flow.h"
#include "ui/ScreenFader.h"
#include "ui/UserInterface.h"
#include "world/GlobalEntities.h"
#include "world/Room.h"

namespace OrbelSystem {

namespace {
host::Weak<UIGameLoader>& LoaderSlot() {
    static host::Weak<UIGameLoader> loader;
    return loader;
}
int& RestartersAlive() {
    static int count = 0;
    return count;
}
void OpenAlone(std::string_view scene) {
    if (host::World* world = host::World::CurrentOrNull()) world->Scenes_().LoadSceneAsync(scene, host::LoadSceneMode::Single);
}
}  // namespace

std::shared_ptr<host::SceneOperation> OpenGame(std::string_view scene, std::string_view slot, std::string_view jump) {
    Content::GameSettings::StartNewGame = slot.empty() && jump.empty();
    Content::GameSettings::SaveGameSlot = slot.empty() ? NewSlotName() : std::string(slot);
    Content::GameSettings::JumpToQuest = std::string(jump);
    host::World* world = host::World::CurrentOrNull();
    return world ? world->Scenes_().LoadSceneAsync(scene, host::LoadSceneMode::Single) : nullptr;
}

std::string NewSlotName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d%m%Y%H%M", &local);
    return text;
}

void TearDownGame() {
    if (UserInterface* ui = UserInterface::Instance()) ui->GetObject()->Root()->Destroy();
    if (GlobalEntities* shared = GlobalEntities::Instance()) shared->GetObject()->Root()->Destroy();
    Content::Unload();
    Flow::UnLoad();
    Content::EndForcSkip();
    Content::InteractionLock().ResetSilently({});
}

host::Button* ShellButton(const host::Component& c) {
    return c.GetObject() ? c.GetObject()->GetComponentInChildren<host::Button>(true) : nullptr;
}

// ---- starting

UIGameLoader* UIGameLoader::Instance() { return LoaderSlot().Get(); }

void UIGameLoader::OnCreate() { LoaderSlot() = host::Weak<UIGameLoader>(this); }

void UIGameLoader::StartGame(std::string_view slot, std::string_view jump) {
    if (host::Object* hide = ButtonsToHide.Get()) hide->SetActive(false);
    StartRoutine(Loading(std::string(slot), std::string(jump)));
}

host::Routine UIGameLoader::Loading(std::string slot, std::string jump) {
    if (host::Object* loading = LoadingUI.Get()) loading->SetActive(true);
    auto op = OpenGame(kGameScene, slot, jump);
    while (op && !op->IsDone()) {
        if (host::Slider* bar = loadingSlider.Get()) bar->value(op->Progress());
        co_await host::NextFrame{};
    }
}

void StartGameButton::OnStart() { SubscribeClick(*this, &StartGameButton::HandleButtonClick); }

void StartGameButton::HandleButtonClick() {
    if (UIGameLoader* loader = UIGameLoader::Instance()) {
        loader->StartGame({}, JumpTo);
        return;
    }
    OpenGame(kGameScene, {}, JumpTo);
}

// ---- back to the library

void QuitToMenu::OnStart() { SubscribeClick(*this, &QuitToMenu::Quit); }

void QuitToMenu::Quit() {
    if (quitting_) return;
    quitting_ = true;
    // On the facade, which lives until the routine's last step: the button's panel may hide meanwhile.
    Content* content = Content::Instance();
    host::Component* runner = content ? static_cast<host::Component*>(content) : this;
    runner->StartRoutine(QuitRoutine());
}

host::Routine QuitToMenu::QuitRoutine() {
    // What was done since the last room change would be lost with the game: the next "Weiterlesen" starts here.
    // The writer thread writes it; reading it again in the library waits for that, and so does the app's end.
    if (SavingContent* content = SavingContent::Instance(); content && content->AutoSaveAtApplicationQuit)
        content->Save(content->AutoSaveFile, {.inBackground = true});
    if (host::World* world = host::World::CurrentOrNull()) {
        world->Time().timeScale = 1;
        world->Scenes_().Prepare(kMenuScene);  // made while the screen fades, not by the frame that shows it
    }
    Content::InteractionLock().Block();
    ScreenFader::FadeOut(1, {});
    co_await host::Seconds(1.1f);
    if (Content* content = Content::Instance())
        if (Room* room = Room::FromName(content->CurrentRoomName()); room && room->GetObject()) {
            room->GetObject()->Root()->Destroy();
            co_await host::Seconds(1);
        }
    // Destroying the facade alone would leave the flow without listeners and the shared entities bound to
    // the old records: the next game would not answer.
    TearDownGame();
    Content::GameSettings::JumpToQuest.clear();
    Content::GameSettings::StartNewGame = false;
    OpenAlone(kMenuScene);
}

// ---- reset and restart

void ResetGameButton::OnStart() { SubscribeClick(*this, &ResetGameButton::HandleClick); }

void ResetGameButton::HandleClick() {
    if (hadClick) return;
    hadClick = true;
    if (Content::Instance()) {
        SavingContent::DeleteSaveGame({});
    } else {
        // In the library every book starts anew, and the game scene opened next plays in its own slot:
        // the slot of the book read last would otherwise be overwritten with another game's records.
        for (const BookRow& book : BookTable()) {
            SavingContent::DeleteSaveGame(book.slot);
            if (book.scene == kGameScene) Content::GameSettings::SaveGameSlot = std::string(book.slot);
        }
    }
    ScreenFader::Black();
    OpenAlone(kReloadScene);
}

bool GameRestarter::Running() { return RestartersAlive() > 0; }

void GameRestarter::OnStart() {
    ++RestartersAlive();
    StartRoutine(Restart());
}

void GameRestarter::OnDestroy() {
    if (RestartersAlive() > 0) --RestartersAlive();
}

host::Routine GameRestarter::Restart() {
    GetWorld().ForEachComponent<host::Camera>([](host::Camera& camera) {
        camera.SetEnabled(false);
        return true;
    });
    if (auto* own = GetObject()->GetComponent<host::Camera>()) own->SetEnabled(true);
    ScreenFader::Black();
    co_await host::NextFrame{};
    TearDownGame();
    co_await host::NextFrame{};
    // Kept across the load, so its black overlay covers the new game until its own fader has taken over.
    GetWorld().KeepAcrossSceneLoads(GetObject());
    auto op = GetWorld().Scenes_().LoadSceneAsync(kGameScene, host::LoadSceneMode::Single);
    co_await host::Until(op->DonePredicate());
    GetObject()->Destroy();
}

// ---- saving

void SaveButton::OnStart() { SubscribeClick(*this, &SaveButton::Save); }

void SaveButton::Save() {
    if (SavingContent* content = SavingContent::Instance()) content->Save();
}

void SaveButton::OnFrame() {
    host::Button* button = ShellButton(*this);
    if (!button) return;
    SavingContent* content = SavingContent::Instance();
    button->interactable = content && !content->preventSaving();
}

void QuitGameButton::OnStart() { GetObject()->Destroy(); }

}  // namespace OrbelSystem
