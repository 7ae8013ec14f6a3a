/*
 * Binds the mini game component classes to the names under which host::TypeRegistry knows them,
 * which has to happen before one of those names is looked up.
 */
#include "books/minigames/MiniGameTypes.h"

#include "books/minigames/Controller2D.h"
#include "books/minigames/DrawingMiniGame.h"
#include "books/minigames/HippoFallDown.h"
#include "books/minigames/JumpRunTrigger.h"
#include "books/minigames/MultiTouchWhenEnabled.h"
#include "books/minigames/PaintPattern.h"
#include "books/minigames/PairedButtonHandler.h"
#include "books/minigames/PhotoAlbumCapture.h"
#include "books/minigames/SnapModeSetups.h"
#include "books/minigames/VirtualButton.h"
#include "books/minigames/WateringMiniGame.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

// The name is a string of its own: renaming a class leaves it valid, while changing the string
// breaks data that uses the old one.
void RegisterMiniGameTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<DrawingMiniGame>("DrawingMiniGame");
    Components::Register<PaintPattern>("PaintPattern");
    // Finds its PaintPattern among its parents, so it is of use only together with the type above.
    Components::Register<PaintPatternElement>("PaintPatternElement");
    Components::Register<PhotoAlbumCapture>("PhotoAlbumCapture");
    Components::Register<Controller2D>("Controller2D");
    Components::Register<PairedButtonHandler>("PairedButtonHandler");
    Components::Register<VirtualButton>("VirtualButton");
    Components::Register<MultiTouchWhenEnabled>("MultiTouchWhenEnabled");
    // Responds only to objects that carry a Controller2D, registered above.
    Components::Register<JumpRunTrigger>("JumpRunTrigger");
    Components::Register<CollectBerriesGameLogic>("CollectBerriesGameLogic");
    Components::Register<BirdhouseGameLogic>("BirdhouseGameLogic");
    Components::Register<WateringMiniGame>("WateringMiniGame");
    Components::Register<WateringCanFallDown>("WateringCanFallDown");
    Components::Register<HippoFallDown>("HippoFallDown");
}

}  // namespace OrbelSystem
