#include "ui/UserInterface.h"

#include "core/content/ContentNeighbours.h"
#include "dialogue/IDialogueUI.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "ui/IInterfaceElement.h"

namespace OrbelSystem {

namespace {
// Entries hold the life of their component: an interface scene that is gone drops out of the tables
// before anyone reads them.
struct Registries {
    host::Registry<IInterfaceElement*> elements;
    host::Registry<IDialogueUI*> dialogues;
    host::Registry<IInventoryPanel*> inventories;
    host::Registry<host::LifeRef> elementLives, dialogueLives, inventoryLives;
    IDialogueUI* defaultDialogue = nullptr;
    host::LifeRef defaultLife;
    bool filled = false;
};
Registries& R() {
    static Registries r;
    return r;
}
template <class T>
void Prune(host::Registry<T>& table, host::Registry<host::LifeRef>& lives) {
    std::vector<std::string> dead;
    for (const auto& [name, life] : lives)
        if (!life.Alive()) dead.push_back(name);
    for (const auto& name : dead) {
        table.Remove(name);
        lives.Remove(name);
    }
}
void FillOnce() {
    Registries& r = R();
    if (!r.filled) UserInterface::FillRegistries();
    Prune(r.elements, r.elementLives);
    Prune(r.dialogues, r.dialogueLives);
    Prune(r.inventories, r.inventoryLives);
    if (r.defaultDialogue && !r.defaultLife.Alive()) r.defaultDialogue = nullptr;
}
}  // namespace

host::Registry<IInterfaceElement*>& UserInterface::InterfaceElement() {
    FillOnce();
    return R().elements;
}
host::Registry<IDialogueUI*>& UserInterface::DialogueInterface() {
    FillOnce();
    return R().dialogues;
}
host::Registry<IInventoryPanel*>& UserInterface::InventoryInterface() {
    FillOnce();
    return R().inventories;
}
IDialogueUI* UserInterface::DefaultDialogueInterface() {
    FillOnce();
    return R().defaultDialogue;
}

void UserInterface::Clear() { R() = Registries{}; }

void UserInterface::FillRegistries() {
    Registries& r = R();
    r = Registries{};
    r.filled = true;
    host::World* world = host::World::CurrentOrNull();
    if (!world) return;
    for (auto* c : world->FindAll<host::Component>()) {
        const std::string& objectName = c->GetObject()->Name();
        if (auto* element = dynamic_cast<IInterfaceElement*>(c)) {
            r.elements.Register(element->name(), element);
            r.elementLives.Register(element->name(), c->Life());
        }
        if (auto* dialogue = dynamic_cast<IDialogueUI*>(c)) {
            r.dialogues.Register(objectName, dialogue);
            r.dialogueLives.Register(objectName, c->Life());
            if (const std::string prefix = dialogue->importPrefix(); !prefix.empty()) {
                r.dialogues.Register(prefix, dialogue);
                r.dialogueLives.Register(prefix, c->Life());
            }
            if (!r.defaultDialogue) {
                r.defaultDialogue = dialogue;
                r.defaultLife = c->Life();
            }
        }
        if (auto* panel = dynamic_cast<IInventoryPanel*>(c)) {
            r.inventories.Register(objectName, panel);
            r.inventoryLives.Register(objectName, c->Life());
        }
    }
}

host::Routine UserInterface::Load() {
    host::World* world = host::World::CurrentOrNull();
    if (world && !world->Scenes_().IsLoaded(kScene)) {
        host::Log::Info("Loading User Interface");
        if (auto op = world->Scenes_().LoadSceneAsync(kScene, host::LoadSceneMode::Additive))
            co_await host::Until(op->DonePredicate());
    }
    FillRegistries();
}

bool UserInterface::AnyDialoguePlaying() {
    for (const auto& [name, ui] : DialogueInterface())
        if (ui->running()) return true;
    return false;
}

bool UserInterface::DialoguePreventsSaving() {
    for (const auto& [name, ui] : DialogueInterface())
        if (ui->running() && ui->preventSavingWhenRunning()) return true;
    return false;
}

}  // namespace OrbelSystem
