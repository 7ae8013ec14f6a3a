#include "books/shell/Library.h"

#include <filesystem>

#include "books/shell/AppShell.h"
#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "ui/IInterfaceElement.h"
#include "ui/ScreenFader.h"

namespace OrbelSystem {

bool BookCover::Available() const {
    const std::string file = host::SceneManager::ScenePath(Scene);
    return !file.empty() && std::filesystem::exists(file);
}

void BookCover::OnStart() {
    host::Button* button = ShellButton(*this);
    if (!button) return;
    button->interactable = Available();
    // A book still to come stays on the shelf, dimmed.
    if (!button->interactable)
        if (host::Image* cover = GetObject()->GetComponent<host::Image>()) cover->color.a = 0.35f;
    host::Weak<BookCover> self(this);
    button->onClick.Add(*this, [self] {
        if (BookCover* cover = self.Get()) cover->Open();
    });
}

void BookCover::Open() {
    if (!Available()) return;
    OpenGame(Scene, Slot, JumpTo);
}

void AssignOtherCharacters::OnStart() {
    host::Weak<AssignOtherCharacters> self(this);
    for (host::Button* button : GetObject()->GetComponentsInChildren<host::Button>(true)) {
        std::string skin = button->GetObject()->Name();
        button->onClick.Add(*this, [self, skin] {
            if (AssignOtherCharacters* panel = self.Get()) panel->Choose(skin);
        });
    }
}

void AssignOtherCharacters::AssignRandomSkin(const std::string& chosen) {
    Content* content = Content::Instance();
    AbstractEntityContent* player = content ? content->PlayerEntity() : nullptr;
    size_t i = 0;
    for (const std::string& skin : characterSkins) {
        if (skin == chosen) {
            if (!player) {
                host::Log::Warning("AssignOtherCharacters on " + GetObject()->Name() + ": there is no player for the skin " + skin);
                continue;
            }
            if (player->skinChanger()) player->Skin(skin);
            player->IconBaseName(skin);
            continue;
        }
        if (i >= characterNames.size()) continue;
        const std::string& name = characterNames[i++];
        AbstractEntityContent* record = AbstractEntityContent::FromName(name);
        if (!record) {
            host::Log::Warning("AssignOtherCharacters on " + GetObject()->Name() + ": no record named '" + name + "'");
            continue;
        }
        host::Log::Info("Assigned " + skin + " to " + record->name());
        record->IconBaseName(skin);
    }
}

void AssignOtherCharacters::Choose(const std::string& chosen) {
    AssignRandomSkin(chosen);
    for (host::Object* o = GetObject()->Parent(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* element = dynamic_cast<IInterfaceElement*>(component.get())) {
                element->visible(false);
                goto hidden;
            }
hidden:
    if (LoadSceneWhenDone.empty()) return;
    // Blacking first and having the room change refused would leave the screen black for good.
    if (!RoomContent::FromName(LoadSceneWhenDone)) {
        host::Log::Error("AssignOtherCharacters on " + GetObject()->Name() + ": '" + LoadSceneWhenDone + "' is no room");
        return;
    }
    ScreenFader::Black();
    if (Content* content = Content::Instance()) content->LoadScene(LoadSceneWhenDone, true, true, false, {}, {});
}

}  // namespace OrbelSystem
