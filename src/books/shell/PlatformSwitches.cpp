/*
 * Switches scene objects on or off to suit the device: one component compares its target with the
 * photo permission in every frame, the other looks at the platform kind once, when it is created.
 */
#include "books/shell/PlatformSwitches.h"

#include "books/shell/Platform.h"

namespace OrbelSystem {

void EnableWhenHasPhotoPermissions::OnFrame() {
    host::Object* target = Target.Get();
    const bool allowed = NativeFunctionality::HasPhotoLibraryAccess();
    // Comparing first avoids calling SetActive in frames where nothing has changed.
    if (target && target->ActiveSelf() != allowed) target->SetActive(allowed);
}

void DisableOnPlatforms::OnCreate() {
    bool disable = false;
    switch (Platform::Identity().kind) {
        case PlatformKind::Android: disable = DisableOnAndroid; break;
        case PlatformKind::IOS: disable = DisableOnIOS; break;
        case PlatformKind::Standalone: disable = DisableOnStandalone; break;
        case PlatformKind::WebGL: disable = DisableOnWebGL; break;
    }
    if (disable) GetObject()->SetActive(false);
}

}  // namespace OrbelSystem
