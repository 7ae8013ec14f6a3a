/*
 * Keeps tables of the interface elements, dialogue presenters and inventory panels by name, and
 * shows or hides elements by a list of activation rules. The tables are static and filled by a
 * walk over the interface scene, at loading or at the first lookup. The live `UserInterface`
 * listens to room changes, locks, saved variables and the elements' own visibility, and each of
 * these causes a new pass over the rules. A guard flag keeps the changes made by a pass from
 * starting another.
 */
#include "ui/UserInterface.h"

#include <algorithm>
#include <cstdint>

#include "core/IInterfaceElement.h"
#include "core/SavedVariable.h"
#include "core/Semaphore.h"
#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "dialogue/IDialogueUI.h"
#include "host/Listed.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/Scratch.h"
#include "host/World.h"

namespace OrbelSystem {

namespace {
// Entries hold the life of their component: an interface scene that is gone drops out of the tables
// before anyone reads them.
struct Registries {
    host::Registry<IInterfaceElement*> elements;
    host::Registry<IDialogueUI*> dialogues;
    host::Registry<IInventoryPanel*> inventories;
    // Each life table has the same names as its pointer table. Add and remove in both together: a
    // pointer without its life entry would not be pruned after its component is gone.
    host::Registry<host::LifeRef> elementLives, dialogueLives, inventoryLives;
    IDialogueUI* defaultDialogue = nullptr;
    host::LifeRef defaultLife;
    // Means that a fill has been done, not that something was found.
    bool filled = false;
};
// Built at first use, so it is ready even for a caller that runs during static initialisation.
Registries& R() {
    static Registries r;
    return r;
}
host::Weak<UserInterface>& TheInstance() {
    static host::Weak<UserInterface> instance;
    return instance;
}
template <class T>
void Prune(host::Registry<T>& table, host::Registry<host::LifeRef>& lives) {
    // The dead names are gathered first, because removing entries during the walk would disturb
    // the iteration over the same table.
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
    if (!r.filled) {
        // With an instance the fill also subscribes to the elements; without one there is nobody
        // to react, so the tables alone are filled.
        if (UserInterface* ui = UserInterface::Instance()) ui->AssureLoaded();
        else UserInterface::FillRegistries();
    }
    // Runs at each table access, so presenters and panels of an unloaded scene are gone before a
    // caller iterates.
    Prune(r.elements, r.elementLives);
    Prune(r.dialogues, r.dialogueLives);
    Prune(r.inventories, r.inventoryLives);
    if (r.defaultDialogue && !r.defaultLife.Alive()) r.defaultDialogue = nullptr;
}
// Most components of an interface scene are none of the three kinds; a cross cast that fails is slow, so
// each type is asked once per kind.
void Take(host::Component* c) {
    auto* element = host::KnownAs<IInterfaceElement>(*c);
    auto* dialogue = host::KnownAs<IDialogueUI>(*c);
    auto* panel = host::KnownAs<IInventoryPanel>(*c);
    if (!element && !dialogue && !panel) return;
    Registries& r = R();
    // Presenters and panels are registered under their object's name, elements under what their
    // own `name()` returns.
    const std::string& objectName = c->GetObject()->Name();
    if (element) {
        r.elements.Register(element->name(), element);
        r.elementLives.Register(element->name(), c->Life());
    }
    // The default is the last presenter without an import prefix, else the first one found.
    if (dialogue) {
        if (!r.defaultDialogue) {
            r.defaultDialogue = dialogue;
            r.defaultLife = c->Life();
        }
        r.dialogues.Register(objectName, dialogue);
        r.dialogueLives.Register(objectName, c->Life());
        // With presenters A (prefix "a"), B (no prefix) and C (prefix "c") found in this order,
        // the default is first A, then B, and C leaves it at B.
        if (const std::string prefix = dialogue->importPrefix(); prefix.empty()) {
            r.defaultDialogue = dialogue;
            r.defaultLife = c->Life();
        } else {
            r.dialogues.Register(prefix, dialogue);
            r.dialogueLives.Register(prefix, c->Life());
        }
    }
    if (panel) {
        r.inventories.Register(objectName, panel);
        r.inventoryLives.Register(objectName, c->Life());
    }
}
// One owner adds several listeners, so each gets its own tag, by which `Unsubscribe` removes
// exactly that one.
constexpr std::uintptr_t kLockTag = 1, kUnlockTag = 2, kFlowLockTag = 3, kFlowUnlockTag = 4;
}  // namespace

UserInterface* UserInterface::Instance() { return TheInstance().Get(); }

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
// One lookup, no sweep over the table: the rules ask for every target and hider on every pass.
IInterfaceElement* UserInterface::GetElement(std::string_view name) {
    if (name.empty()) return nullptr;
    Registries& r = R();
    if (!r.filled) FillOnce();
    // The life is checked before the element is handed out, since the raw pointer cannot tell
    // whether its component still exists.
    const host::LifeRef* life = r.elementLives.Find(name);
    if (!life) return nullptr;
    if (!life->Alive()) {
        r.elements.Remove(name);
        r.elementLives.Remove(name);
        return nullptr;
    }
    return r.elements.Get(name);
}

void UserInterface::Clear() {
    // Also resets `filled`, so the next lookup fills the tables again.
    R() = Registries{};
    TheInstance().Reset();
}

// A rebuild starts from empty tables, so a presenter of a destroyed interface scene never stays default.
void UserInterface::FillFrom(const host::Object* root) {
    R() = Registries{};
    // Set even when the walk finds nothing; otherwise every lookup without an interface would
    // search the world again.
    R().filled = true;
    if (root) {
        // Visits inactive objects too: a hidden element is an inactive object and must still be
        // found by name to be shown.
        root->VisitTree(true, [](const host::Object& o) {
            o.ForEachComponent<host::Component>([](host::Component& c) { Take(&c); });
            return true;
        });
        return;
    }
    // Without a root the components of the whole world are taken, which serves scenes that carry
    // elements but no `UserInterface`.
    host::World* world = host::World::CurrentOrNull();
    if (!world) return;
    world->ForEachComponent<host::Component>([](host::Component& c) { Take(&c); });
}

void UserInterface::FillRegistries() {
    UserInterface* ui = Instance();
    FillFrom(ui ? ui->GetObject() : nullptr);
}

void UserInterface::AssureLoaded() {
    host::Log::Info("Assure Load called");
    // An instance that is already set stays; the tables are still filled from this object.
    if (!Instance()) TheInstance() = this;
    host::Log::Info("Loading Interfaces");
    FillFrom(GetObject());
    // Must come after the fill, because it walks the table just built.
    SubscribeElements();
}

void UserInterface::SubscribeElements() {
    host::Weak<UserInterface> self(this);
    for (const auto& [name, element] : R().elements) {
        // Removing first keeps a single listener per element when the tables are rebuilt and this
        // runs again.
        element->VisibilityChange.Remove(*this);
        element->VisibilityChange.Add(*this, [self](IInterfaceElement& e, bool visible) {
            if (UserInterface* ui = self.Get()) ui->HandleUIActivation(e, visible);
        });
    }
}

host::Routine UserInterface::Load() {
    host::World* world = host::World::CurrentOrNull();
    // With an instance present, or no world to load into, nothing is loaded; the tables are filled
    // if they have not been.
    if (Instance() || !world) {
        if (!R().filled) FillRegistries();
        co_return;
    }
    // A scene that is already loaded is not loaded a second time, which would double its elements.
    if (!world->Scenes_().IsLoaded(kScene)) {
        host::Log::Info("Loading User Interface");
        if (auto op = world->Scenes_().LoadSceneAsync(kScene, host::LoadSceneMode::Additive))
            co_await host::Until(op->DonePredicate());
    }
    // The loaded scene's registry sets the instance in its creation step. Filling again here takes
    // in the components of the whole scene; if there is no registry, the world is searched
    // instead.
    if (UserInterface* ui = Instance()) ui->AssureLoaded();
    else FillRegistries();
}

void UserInterface::LoadImmediate() {
    host::Log::Info("Loading Immidiate");
    host::World* world = host::World::CurrentOrNull();
    if (!world) return;
    if (!Instance()) {
        // Looks for a registry already in the world before loading the scene, and once more after
        // it, in case the creation step has not set the instance yet.
        if (auto* found = world->FindFirst<UserInterface>()) TheInstance() = found;
    }
    if (!Instance()) {
        world->Scenes_().LoadScene(kScene, host::LoadSceneMode::Additive);
        if (auto* found = world->FindFirst<UserInterface>()) TheInstance() = found;
    }
    if (UserInterface* ui = Instance()) ui->AssureLoaded();
    else FillRegistries();
}

void UserInterface::OnCreate() {
    // The second registry neither subscribes nor fills. `OnDestroy` makes the same test, so its
    // end leaves the tables of the first one alone.
    if (Instance() && Instance() != this) {
        host::Log::Warning("A second interface registry on '" + GetObject()->Name() + "' is ignored");
        return;
    }
    TheInstance() = this;
    AssureLoaded();
    Subscribe();
    ApplyIfInRoom();
}

void UserInterface::Subscribe() {
    host::Weak<UserInterface> self(this);
    // One small closure serves the locks, the room change and the variables: whatever the cause,
    // the rules are worked out afresh from the current state.
    auto apply = [self] {
        if (UserInterface* ui = self.Get()) ui->ApplyActivationSettings();
    };
    Content::BeforePlacingOnRoomChange().Remove(*this);
    Content::BeforePlacingOnRoomChange().Add(*this, [apply](const ChangeRoomEventData&) { apply(); });
    Semaphore& interaction = Content::InteractionLock();
    Semaphore& flow = Content::FlowLock();
    interaction.OnLock.Remove(*this, kLockTag);
    interaction.OnLock.Add(*this, apply, kLockTag);
    interaction.OnUnLock.Remove(*this, kUnlockTag);
    interaction.OnUnLock.Add(*this, apply, kUnlockTag);
    flow.OnLock.Remove(*this, kFlowLockTag);
    flow.OnLock.Add(*this, apply, kFlowLockTag);
    flow.OnUnLock.Remove(*this, kFlowUnlockTag);
    flow.OnUnLock.Add(*this, apply, kFlowUnlockTag);
    for (const std::string& name : ReactToValueChange) {
        SavedVariable* variable = SavedVariable::FromName(name);
        if (!variable) {
            host::Log::Warning("The interface registry watches '" + name + "', which is no saved variable");
            // An unknown name costs one warning and is skipped; the remaining names are still
            // watched.
            continue;
        }
        variable->Changed.Remove(*this);
        variable->Changed.Add(*this, [apply](SavedVariable&) { apply(); });
    }
}

// Mirrors `Subscribe` and `SubscribeElements`: a listener added there needs its removal here, with
// the same tag.
void UserInterface::Unsubscribe() {
    Content::BeforePlacingOnRoomChange().Remove(*this);
    Content::InteractionLock().OnLock.Remove(*this, kLockTag);
    Content::InteractionLock().OnUnLock.Remove(*this, kUnlockTag);
    Content::FlowLock().OnLock.Remove(*this, kFlowLockTag);
    Content::FlowLock().OnUnLock.Remove(*this, kFlowUnlockTag);
    for (const std::string& name : ReactToValueChange)
        if (SavedVariable* variable = SavedVariable::FromName(name)) variable->Changed.Remove(*this);
    for (const auto& [name, element] : R().elements) element->VisibilityChange.Remove(*this);
}

// The tables and the instance go with the registry: a registry loaded again after a restart rebuilds
// them instead of reading elements of the destroyed scene.
void UserInterface::OnDestroy() {
    if (Instance() != this) return;
    // Before `Clear`, because the element listeners are removed by walking the table that `Clear`
    // empties.
    Unsubscribe();
    Clear();
}

void UserInterface::ApplyIfInRoom() {
    const Content* facade = Content::Instance();
    // Before the first room is entered a pass would hide every rule's target, since a target is
    // shown only in a room; so it waits for one.
    if (facade && !facade->CurrentRoomName().empty()) ApplyActivationSettings();
}

// The two passes are worked out first and applied once: an element that its hider keeps hidden is not shown
// and hidden again on every pass (which ran its enable and disable steps, raised two visibility changes and
// re-entered the rules each time). The outcome is the passes' own: rules in order, the last rule on an
// element deciding pass 1, hiders read as pass 2 has left them so far.
void UserInterface::ApplyActivationSettings() {
    const Content* facade = Content::Instance();
    const bool inRoom = facade && !facade->CurrentRoomName().empty();
    // The conditional yields a temporary string, and binding it to the reference keeps it alive to
    // the end of the function.
    const std::string& room = inRoom ? facade->CurrentRoomName() : std::string();
    const bool interactionLocked = Content::InteractionLock().IsLocked();
    const bool flowLocked = Content::FlowLock().IsLocked();
    host::Scratch<std::pair<IInterfaceElement*, bool>> planned;
    // The pointer returned points into the list, so it must not be kept across an `emplace_back`.
    auto entry = [&](IInterfaceElement* e) -> std::pair<IInterfaceElement*, bool>* {
        for (auto& p : *planned)
            if (p.first == e) return &p;
        return nullptr;
    };
    // The planned state goes before the real one; an element that no rule targets is judged by
    // what is on the screen now.
    auto shown = [&](IInterfaceElement* e) {
        const auto* p = entry(e);
        return p ? p->second : e->visible();
    };
    for (const ActivationSetting& rule : ActivationSettings) {
        IInterfaceElement* target = GetElement(rule.Target);
        if (!target) continue;
        // Every condition must hold. A rule that suits the room and its conditions but has
        // `HideOnFlowLock` set gives false while the flow lock is held, and that false also
        // replaces a true from an earlier rule on the same target.
        const bool show = !(rule.HideOnInteractionLock && interactionLocked) && !(rule.HideOnFlowLock && flowLocked) &&
                          inRoom && rule.AllowedInRoom(room) && rule.AllowedByConditons();
        if (auto* p = entry(target)) p->second = show;
        else planned->emplace_back(target, show);
    }
    // Can only turn a planned show into a hide, and rule order matters. Say A is hidden by B, B by
    // C, and all three are due to be shown. With A's rule first, A sees B shown and hides, then B
    // hides. With B's rule first, B hides and A stays shown.
    for (const ActivationSetting& rule : ActivationSettings) {
        if (rule.HiddenBy.empty()) continue;
        IInterfaceElement* target = GetElement(rule.Target);
        auto* p = target ? entry(target) : nullptr;
        if (!p || !p->second) continue;
        bool free = true;
        for (const std::string& by : rule.HiddenBy) {
            IInterfaceElement* other = GetElement(by);
            // A hider's name that matches no element hides nothing.
            if (other && shown(other)) free = false;
        }
        p->second = free;
    }
    // Saved and put back rather than set to false, since `HandleUIActivation` calls this with the
    // flag already set and still relies on it afterwards.
    const bool wasHandling = inHandlingActivation;
    inHandlingActivation = true;  // the changes below are this pass's own, not new causes for a pass
    for (const auto& [element, show] : *planned) {
        if (show) element->Show(false);
        else element->Hide(false);
    }
    inHandlingActivation = wasHandling;
}

void UserInterface::HandleUIActivation(IInterfaceElement& element, bool visibility) {
    // Changes caused by a running pass come back here through `VisibilityChange`; without this
    // return they would start passes within passes.
    if (inHandlingActivation) return;
    inHandlingActivation = true;
    if (visibility) {
        const std::string name = element.name();
        for (const ActivationSetting& rule : ActivationSettings) {
            if (std::find(rule.HiddenBy.begin(), rule.HiddenBy.end(), name) == rule.HiddenBy.end()) continue;
            // Hides at once whatever names the newly shown element as a hider, so the pass below
            // reads these targets as hidden if it has not planned them yet.
            if (IInterfaceElement* target = GetElement(rule.Target)) target->Hide(false);
        }
    }
    // Needed after a hide as well: a target whose hider has just gone can be shown again.
    ApplyActivationSettings();
    inHandlingActivation = false;
}

bool UserInterface::AnyDialoguePlaying() {
    for (const auto& [name, ui] : DialogueInterface())
        if (ui->running()) return true;
    return false;
}

bool UserInterface::DialoguePreventsSaving() {
    // Both answers must come from the same presenter; one that runs without preventing saving does
    // not count, nor does one that would prevent it but is idle.
    for (const auto& [name, ui] : DialogueInterface())
        if (ui->running() && ui->preventSavingWhenRunning()) return true;
    return false;
}

}  // namespace OrbelSystem
