#pragma once
// The registry of the interface scene: named interface elements, dialogue presenters and inventory
// panels, filled from the loaded interface scene.
#include <string>
#include <string_view>

#include "host/Registry.h"
#include "host/Routine.h"

namespace OrbelSystem {

class IInterfaceElement;
class IDialogueUI;
class IInventoryPanel;

class UserInterface {
public:
    static constexpr std::string_view kScene = "Scenes/UserInterface";

    static host::Registry<IInterfaceElement*>& InterfaceElement();
    static host::Registry<IDialogueUI*>& DialogueInterface();
    static host::Registry<IInventoryPanel*>& InventoryInterface();
    static IDialogueUI* DefaultDialogueInterface();

    // Loads the interface scene beside the others when it is not there, then fills the registries.
    static host::Routine Load();
    // Rebuilt from the loaded scenes (elements of destroyed objects drop out).
    static void FillRegistries();
    static bool AnyDialoguePlaying();
    static bool DialoguePreventsSaving();
    static void Clear();
};

}  // namespace OrbelSystem
