#pragma once
// The game's tap feedback. The one on the facade's object (Content::click) shows the tap marker and plays
// the tap sound for taps on walkable ground and on entities; one on a tappable surface also sends the
// player walking to the tapped point and raises AnyFeedbackClick. Nothing happens while the interaction
// gate is held. A player without a walker is not sent anywhere.
//
// The marker is a copy of targetTemplate (kept inactive in the scene), shown at the tap at z = -1; a new
// tap replaces the last tap's copy, so markers never pile up. Its own animation may end it earlier
// (MovementClick::DestroyMe).
#include "core/content/Content.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/input/PointerHandlers.h"
#include "world/INavigationSupplier.h"

namespace host {
struct PointerEventData;
}

namespace OrbelSystem {

// The world point of a tap: the hit point of a ray cast outside the interface layer, else the pointer's
// screen position through the room camera at depth 0.
host::Vec3 TapWorldPoint(const host::PointerEventData& eventData);

class ClickFeedback : public host::Component, public host::IPointerClickHandler, public IClickFeedback {
public:
    using ClickFeedbackEvent = host::Event<const AreaClickEventData&>;

    host::Weak<host::Object> targetTemplate;  // the tap marker, copied at every tap

    template <class V>
    void VisitFields(V& v) {
        v("targetTemplate", targetTemplate);
    }

    static ClickFeedbackEvent& AnyFeedbackClick() {
        static ClickFeedbackEvent event;
        return event;
    }
    static void ClearEventListeners() { AnyFeedbackClick().Clear(); }

    void SpawnFeedback(host::Vec3 position) override;
    void OnPointerClick(host::PointerEventData& eventData) override;
    // The marker of the last tap while it is shown.
    host::Object* marker() const { return marker_.Get(); }

private:
    host::Weak<host::Object> marker_;
};

}  // namespace OrbelSystem
