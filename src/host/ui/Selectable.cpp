/*
 * Tests the widget's own flags first and asks the canvas groups last.
 */
#include "host/ui/Selectable.h"

#include "host/Object.h"
#include "host/ui/CanvasGroup.h"

namespace host {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(*GetObject());
}

}  // namespace host
