/*
 * Makes the interface component classes known by name and installs the object through which the
 * facade, the save game and the story reach the interface. That object holds no state: its methods
 * forward to the static tables of `UserInterface`, to the mixer volume handler, to the screen
 * fader or to task factories. Registration also adds a reset hook that empties the static state of
 * the interface classes. The component and task types are registered before the interface side is
 * installed.
 */
#include "ui/UiTypes.h"

#include "core/CoreStatics.h"
#include "core/content/ContentNeighbours.h"
#include "core/CoreStatics.h"
#include "dialogue/IDialogueUI.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "ui/ClothesChanger.h"
#include "ui/DialogueBox.h"
#include "ui/DialogueOptionElementUI.h"
#include "ui/DialogueUI.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/IInterfaceElement.h"
#include "ui/InterfaceTasks.h"
#include "ui/InventoryUI.h"
#include "ui/MobileUI.h"
#include "ui/QuizUI.h"
#include "ui/RandomIdleAnimation.h"
#include "ui/RestartLineWhenToggleBecameActive.h"
#include "ui/PointerHelper.h"
#include "ui/ScreenFader.h"
#include "ui/ScreenUtilities.h"
#include "ui/StoryButtons.h"
#include "ui/Tutorial.h"
#include "ui/UIElement.h"
#include "ui/ScreenUIFollow.h"
#include "ui/UIText.h"
#include "ui/UserInterface.h"
#include "ui/VariableWidgets.h"
#include "ui/VisibilityFollowers.h"

namespace OrbelSystem {

namespace {
// What the facade, the save game and the story reach of the interface scene.
class InstalledInterfaceSide final : public IInterfaceSide {
public:
    // Asks every registered presenter, unlike `DialogueRunning` below, which looks at the default
    // one alone. A phone or other presenter can therefore make this true while that one is false.
    bool AnyDialoguePlaying() override { return UserInterface::AnyDialoguePlaying(); }
    // The default presenter is the speaker box.
    bool DialogueRunning() override {
        // There may be no presenter at all, for instance when no interface scene is loaded; that
        // counts as not running.
        IDialogueUI* speaker = UserInterface::DefaultDialogueInterface();
        return speaker && speaker->running();
    }
    bool DialoguePreventsSaving() override { return UserInterface::DialoguePreventsSaving(); }
    IDialogueUI* DialogueUI(std::string_view name) override {
        // An unknown name falls back to the default presenter, so a caller gets null only when
        // there is no default either. Presenters are found by object name or by import prefix.
        IDialogueUI* ui = UserInterface::DialogueInterface().Get(name);
        return ui ? ui : UserInterface::DefaultDialogueInterface();
    }
    void AbortAllDialogues() override {
        // Abort is called on each entry without asking whether it runs. A presenter with an import
        // prefix is registered under two names and so can be called twice in one sweep; its Abort
        // has to bear that.
        for (const auto& [name, ui] : UserInterface::DialogueInterface()) ui->Abort();
    }

    // Returns the coroutine itself, so the caller decides when to wait for the interface scene.
    host::Routine LoadUserInterface() override { return UserInterface::Load(); }
    // Uses the single lookup rather than the whole table; an empty or unknown name gives null.
    IInterfaceElement* InterfaceElement(std::string_view name) override { return UserInterface::GetElement(name); }
    void ClearInterfaceListeners() override {
        for (const auto& [name, element] : UserInterface::InterfaceElement()) element->ClearEventListeners();
    }
    void HideOnRoomChange() override {
        // Goes through the `visible` setter, not the active flag, so listeners of
        // `VisibilityChange` learn of the hiding and the activation rules can react to it.
        for (const auto& [name, element] : UserInterface::InterfaceElement())
            if (element->disableOnRoomChange()) element->visible(false);
    }
    std::vector<IInventoryPanel*> InventoryPanels() override {
        // The list is a fresh copy, but the panels still belong to their scene; the pointers are
        // good only as long as those components live.
        std::vector<IInventoryPanel*> panels;
        for (const auto& [name, panel] : UserInterface::InventoryInterface()) panels.push_back(panel);
        return panels;
    }
    IInventoryUI* FindInventory(std::string_view panelName) override {
        // Has no default to fall back on, unlike the presenter lookup above: the caller gets
        // whatever the table holds for that name.
        return UserInterface::InventoryInterface().Get(panelName);
    }
    std::shared_ptr<Scripting::ChangeUIElement> ChangeUIElementTask(std::string_view element, bool show) override {
        using Mode = Scripting::ChangeUIElement::VisibiltiyMode;
        // Turns the plain flag into the task's mode here, so callers need not know the task's
        // enumeration.
        return Scripting::ChangeUIElement::For(element, show ? Mode::Show : Mode::Hide);
    }
    std::shared_ptr<Scripting::PointerHelp> PointerHelpTask() override {
        // Creates a new task at each call; no task is shared between callers.
        return Scripting::Task::Create<Scripting::PointerHelp>();
    }

    void RegisterMixerVolumes(host::Object& facade) override {
        // Searches below the facade's object, not in the interface scene, and asks for handlers on
        // inactive children too, whose own creation step may not have run yet.
        for (auto* handler : facade.GetComponentsInChildren<HandleMixerGroupVolume>(true)) handler->Register();
    }
    void MuteMixerGroups(const std::vector<std::string>& groups, bool mute) override {
        // The groups are named by the caller; unmuting touches the groups in the list given, so a
        // caller should pass the same list it muted.
        if (mute) HandleMixerGroupVolume::MuteMixerGroups(groups);
        else HandleMixerGroupVolume::UnMuteMixerGroups(groups);
    }
    void SaveMixerGroupVolumes(std::vector<Parasite>& volumes) override {
        HandleMixerGroupVolume::SaveMixerGroupVolumes(volumes);
    }
    void LoadMixerGroupVolumes(const std::vector<Parasite>& volumes) override {
        HandleMixerGroupVolume::LoadMixerGroupVolumes(volumes);
    }

    // The fader calls go to static methods, so callers need no fader object in hand and can ask
    // here first whether one exists.
    bool FaderExists() override { return ScreenFader::exists(); }
    bool IsFadedIn() override { return ScreenFader::isFadedIn(); }
    bool IsFadedOut() override { return ScreenFader::isFadedOut(); }
    void Black() override { ScreenFader::Black(); }
    void Show() override { ScreenFader::Show(); }
    // The callback arrives by value and is moved on, which avoids copying what it has captured.
    void FadeOut(float seconds, DoAfter doAfter) override { ScreenFader::FadeOut(seconds, std::move(doAfter)); }
    void FadeIn(float seconds, DoAfter doAfter) override { ScreenFader::FadeIn(seconds, std::move(doAfter)); }
};
// Binds a class to the name that scene data uses for it. The name is a plain string, so renaming
// the class does not change it, while changing the string cuts off scenes that still use the old
// one.
template <class T>
void Kind(std::string_view name) {
    host::TypeRegistry<host::Component>::Register<T>(name);
}

// A new component class needs a line here or in `RegisterUiTypes`, or scene data cannot create it
// by name.
void RegisterInterfaceComponents() {
    Kind<UserInterface>("UserInterface");
    Kind<UIElement>("UIElement");
    Kind<ToggleInterfaceElement>("ToggleInterfaceElement");
    Kind<PointerHelper>("PointerHelper");
    Kind<HighlightOnIdle>("HighlightOnIdle");
    Kind<Tutorial>("Tutorial");
    Kind<SkipToNextContext>("SkipToNextContext");
    Kind<GoToLastContextButton>("GoToLastContextButton");
    Kind<SkipToNextSkipPointButton>("SkipToNextSkipPointButton");
    Kind<GoToSceneButton>("GoToSceneButton");
    Kind<ReturnFromCloseupButton>("ReturnFromCloseupButton");
    Kind<ButtonRespectLock>("ButtonRespectLock");
    Kind<UIClickSound>("UIClickSound");
    Kind<DisableEntityOnButtonClick>("DisableEntityOnButtonClick");
    Kind<HideUIOnClick>("HideUIOnClick");
    Kind<CanvasCenterer>("CanvasCenterer");
    Kind<ScreenTextScaler>("ScreenTextScaler");
    Kind<ShowFramerate>("ShowFramerate");
    Kind<GetSystemTime>("GetSystemTime");
    Kind<InventoryUI>("InventoryUI");
    Kind<InventoryEntryUI>("InventoryEntryUI");
    Kind<InventoryDrag>("InventoryDrag");
    Kind<ToggleVariableButton>("ToggleVariableButton");
    Kind<VariableSlider>("VariableSlider");
    Kind<VariableTextField>("VariableTextField");
    Kind<DisplayVariableNumber>("DisplayVariableNumber");
    Kind<SetSystemBoolOnClick>("SetSystemBoolOnClick");
    Kind<ChangeUITextOnSystemBool>("ChangeUITextOnSystemBool");
    Kind<RestartLineWhenToggleBecameActive>("RestartLineWhenToggleBecameActive");
    Kind<HideBubbles>("HideBubbles");
    Kind<UIText>("UIText");
    Kind<RandomUIText>("RandomUIText");
    Kind<Notificator>("Notificator");
    Kind<HideInRooms>("HideInRooms");
    Kind<DisableWhenUIsAreVisible>("DisableWhenUIsAreVisible");
    Kind<HideOnUIActivation>("HideOnUIActivation");
    Kind<HighlightUIButton>("HighlightUIButton");
    Kind<ActivateOutline>("ActivateOutline");
}
}  // namespace

void RegisterUiTypes() {
    host::TypeRegistry<host::Component>::Register<ScreenFader>("ScreenFader");
    host::TypeRegistry<host::Component>::Register<HandleMixerGroupVolume>("HandleMixerGroupVolume");
    RegisterInterfaceComponents();
    RegisterInterfaceTasks();
    // The static initialiser runs at the first call only, so calling this function again adds no
    // second hook. The comma expression exists to give the initialiser a value.
    static const bool hooked = (CoreStatics::AddResetHook([] {
        // Tables and requests kept in statics outlive the scenes they point into, so a reset has
        // to empty them by hand. A new static of this kind in the interface classes belongs in
        // this list.
        UserInterface::Clear();
        Tutorial::ByName().Clear();
        PointerHelper::PositionRequest().Clear();
        DialogueUI::ResetStatics();
        InventoryDrag::OrphanedPlacements().clear();
    }), true);
    (void)hooked;
    host::TypeRegistry<host::Component>::Register<ClothesChangerUI>("ClothesChangerUI");
    host::TypeRegistry<host::Component>::Register<ClothesChangerActivate>("ClothesChangerActivate");
    host::TypeRegistry<host::Component>::Register<PointerDownTrigger>("PointerDownTrigger");
    host::TypeRegistry<host::Component>::Register<MuteMixerGroup>("MuteMixerGroup");
    host::TypeRegistry<host::Component>::Register<DialogueUI>("DialogueUI");
    host::TypeRegistry<host::Component>::Register<DialogueBox>("DialogueBox");
    host::TypeRegistry<host::Component>::Register<DialogueOptionElementUI>("DialogueOptionElementUI");
    host::TypeRegistry<host::Component>::Register<ScreenUIFollow>("ScreenUIFollow");
    host::TypeRegistry<host::Component>::Register<MobileUI>("MobileUI");
    host::TypeRegistry<host::Component>::Register<MobileUIContact>("MobileUIContact");
    host::TypeRegistry<host::Component>::Register<QuizUI>("QuizUI");
    host::TypeRegistry<host::Component>::Register<QuizAnswerButton>("QuizAnswerButton");
    host::TypeRegistry<host::Component>::Register<QuizExplanation>("QuizExplanation");
    host::TypeRegistry<host::Component>::Register<QuizQuestionUI>("QuizQuestionUI");
    host::TypeRegistry<host::Component>::Register<RandomIdleAnimation>("RandomIdleAnimation");
    // Static storage keeps the object alive after this function returns, which the installed
    // pointer relies on. A repeated call installs the same address again.
    static InstalledInterfaceSide side;
    Neighbour<IInterfaceSide>::Install(&side);
}

}  // namespace OrbelSystem
