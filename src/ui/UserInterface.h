#pragma once
// The registry of the interface scene ("Scenes/UserInterface", loaded beside the rooms and kept across room
// changes). Its root carries the one `UserInterface` component, which
// - collects by object name every interface element, dialogue presenter and inventory panel below it
//   (without an instance, below every loaded scene), so scripts, tasks and the save game reach them;
// - holds the designers' activation rules and re-applies them whenever a gate (interaction or flow) is
//   taken or released, before the new room is placed in a room change, when a watched saved variable
//   changes, and when a registered element is shown or hidden (one nested pass at most).
// Entries hold their component's life: an element whose object is gone drops out before anyone reads it.
#include <string>
#include <string_view>
#include <vector>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Registry.h"
#include "host/Routine.h"
#include "ui/ActivationSetting.h"

namespace OrbelSystem {

class IInterfaceElement;
class IDialogueUI;
class IInventoryPanel;

class UserInterface : public host::Component {
public:
    static constexpr std::string_view kScene = "Scenes/UserInterface";

    // Designer data.
    std::vector<std::string> ReactToValueChange;
    std::vector<ActivationSetting> ActivationSettings;

    template <class V>
    void VisitFields(V& v) {
        v("ReactToValueChange", ReactToValueChange);
        v("ActivationSettings", ActivationSettings);
    }

    static UserInterface* Instance();
    static host::Registry<IInterfaceElement*>& InterfaceElement();
    static host::Registry<IDialogueUI*>& DialogueInterface();
    static host::Registry<IInventoryPanel*>& InventoryInterface();
    static IDialogueUI* DefaultDialogueInterface();
    // The registered element, or none for an empty or unknown name.
    static IInterfaceElement* GetElement(std::string_view name);

    // Loads the interface scene beside the others when it is not there, then fills the registries.
    static host::Routine Load();
    static void LoadImmediate();
    // Rebuilt from the loaded scenes (elements of destroyed objects drop out).
    static void FillRegistries();
    static bool AnyDialoguePlaying();
    static bool DialoguePreventsSaving();
    static void Clear();

    void AssureLoaded();
    void ApplyActivationSettings();
    void HandleUIActivation(IInterfaceElement& element, bool visibility);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void FillFrom(const host::Object* root);
    void Subscribe();
    void Unsubscribe();
    void SubscribeElements();
    void ApplyIfInRoom();

    bool inHandlingActivation = false;
};

}  // namespace OrbelSystem
