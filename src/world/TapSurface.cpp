/*
 * Turns a tap into click feedback at the tapped point and an area click for the walkers, using a
 * cached navigation supplier.
 */
#include "world/TapSurface.h"

#include "core/content/Content.h"
#include "world/ClickFeedback.h"
#include "world/MovementArea.h"

namespace OrbelSystem {

INavigationSupplier* TriggerNavigationAreaClick::navigationSupplier() {
    if (!supplier_)
        if (auto* found = GetObject()->GetComponent<INavigationSupplier>())
            supplier_ = host::Weak<host::Component>(dynamic_cast<host::Component*>(found));
    return dynamic_cast<INavigationSupplier*>(supplier_.Get());
}

void TriggerNavigationAreaClick::OnPointerClick(host::PointerEventData& eventData) {
    const host::Vec3 p = TapWorldPoint(eventData);
    if (Content* content = Content::Instance())
        if (IClickFeedback* feedback = content->click()) feedback->SpawnFeedback(p);
    // Feedback stays at the tapped point: with offset (0, -1, 0), a tap at (3, 2, 0) requests (3,
    // 1, 0).
    MovementArea::TriggerAreaClick(AreaClickEventData{p + offset, navigationSupplier()});
}

}  // namespace OrbelSystem
