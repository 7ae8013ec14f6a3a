/*
 * Registers the shell's component types by name and hooks the reset of the book choice into the
 * core's static reset. The names are string literals apart from the classes, so renaming a class
 * does not change the name it is registered under.
 */
#include "books/shell/ShellTypes.h"

#include "books/shell/AppShell.h"
#include "books/shell/BookChoice.h"
#include "books/shell/Library.h"
#include "books/shell/ParentsArea.h"
#include "books/shell/PlatformSwitches.h"
#include "core/CoreStatics.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

namespace {
template <class T>
void Kind(std::string_view name) {
    host::TypeRegistry<host::Component>::Register<T>(name);
}
}  // namespace

void RegisterShellTypes() {
    // The initialiser of a function-local static runs once, so calling this function again does
    // not add a second reset hook. The comma expression drops whatever AddResetHook returns and
    // gives the variable its value.
    static const bool hooked = (CoreStatics::AddResetHook(&ResetBookChoice), true);
    (void)hooked;
    Kind<StartGameButton>("StartGameButton");
    Kind<UIGameLoader>("UIGameLoader");
    Kind<QuitToMenu>("QuitToMenu");
    Kind<ResetGameButton>("ResetGameButton");
    Kind<GameRestarter>("GameRestarter");
    Kind<SaveButton>("SaveButton");
    Kind<QuitGameButton>("QuitGameButton");
    Kind<SelectBook>("SelectBook");
    Kind<GoToBookButton>("GoToBookButton");
    Kind<GoToStartOfBookButton>("GoToStartOfBookButton");
    Kind<OpenChosenBook>("OpenChosenBook");
    Kind<BookContinueCaption>("BookContinueCaption");
    Kind<AssignOtherCharacters>("AssignOtherCharacters");
    Kind<ParentsLockScreen>("ParentsLockScreen");
    Kind<PausePanelAnimator>("PausePanelAnimator");
    Kind<OpenEmail>("OpenEmail");
    Kind<OpenWebsite>("OpenWebsite");
    Kind<RequestReviewButton>("RequestReviewButton");
    Kind<OpenAppSettings>("OpenAppSettings");
    Kind<VersionNumberDisplay>("VersionNumberDisplay");
    Kind<EnableWhenHasPhotoPermissions>("EnableWhenHasPhotoPermissions");
    Kind<DisableOnPlatforms>("DisableOnPlatforms");
    Kind<ActivateOnClick>("ActivateOnClick");
    Kind<ReadingSettingToggle>("ReadingSettingToggle");
}

}  // namespace OrbelSystem
