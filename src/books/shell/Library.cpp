/*
 * Lets the player pick a character from a panel of buttons and hands the remaining skins to other
 * characters. Each button's object name is the skin it stands for. A click runs Choose, which
 * assigns the skins, hides the surrounding interface element and then, if a room is named, blacks
 * the screen and changes to it.
 */
#include "books/shell/Library.h"

#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/ui/Button.h"
#include "ui/IInterfaceElement.h"
#include "ui/ScreenFader.h"

namespace OrbelSystem {

void AssignOtherCharacters::OnStart() {
    host::Weak<AssignOtherCharacters> self(this);
    for (host::Button* button : GetObject()->GetComponentsInChildren<host::Button>(true)) {
        std::string skin = button->GetObject()->Name();
        // The skin name is copied into the handler, and the weak reference makes a click do
        // nothing once the panel is gone.
        button->onClick.Add(*this, [self, skin] {
            if (AssignOtherCharacters* panel = self.Get()) panel->Choose(skin);
        });
    }
}

// Nothing is drawn by lot: skins go out in list order. With skins A, B, C, names X, Y and B
// chosen, the player gets B, X gets A and Y gets C. A chosen skin that isn't in characterSkins
// never reaches the player.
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
        // The name is used up even if its record is missing, so the later pairs don't shift.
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
    // Only the nearest element above the panel is hidden; the jump leaves both loops at once.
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
