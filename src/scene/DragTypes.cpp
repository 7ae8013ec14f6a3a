/*
 * Makes the drag, drop and snap components known to the type registry and hooks their class-wide
 * state into the core reset. RegisterDragTypes does both, and ResetDragStatics is what the hook
 * runs.
 */
#include "scene/DragTypes.h"

#include "core/CoreStatics.h"
#include "host/TypeRegistry.h"
#include "scene/ChangeStateOnHoover.h"
#include "scene/DragConstraint.h"
#include "scene/DragMovement.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

namespace {
void ResetDragStatics() {
    Dragable::ResetStatics();
    DropArea::ResetStatics();
    DragMovement::ResetStatics();
    Snapable::CurrentInteractionHadSnapEvent = false;
}
}  // namespace

void RegisterDragTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<Dragable>("Dragable");
    Components::Register<DropArea>("DropArea");
    Components::Register<ChangeStateOnHoover>("ChangeStateOnHoover");
    Components::Register<DragConstraint>("DragConstraint");
    Components::Register<DragMovement>("DragMovement");
    Components::Register<Snapable>("Snapable");
    Components::Register<SnapTarget>("SnapTarget");
    Components::Register<SnapConnector>("SnapConnector");
    // A function-local static is initialised once, so the hook is added a single time even if
    // RegisterDragTypes runs again.
    static const bool hooked = (CoreStatics::AddResetHook(&ResetDragStatics), true);
    (void)hooked;
}

}  // namespace OrbelSystem
