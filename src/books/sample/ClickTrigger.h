#pragma once
// Stands in for the scene entity's click in the sample: a click on this object's collider triggers the
// game event "clicked" with the configured entity, unless interaction is locked.
#include <string>

#include "host/Component.h"
#include "host/input/PointerHandlers.h"

namespace OrbelSystem {

class ClickTrigger : public host::Component, public host::IPointerClickHandler {
public:
    std::string entity;

    template <class V>
    void VisitFields(V& v) {
        v("entity", entity);
    }

    void OnPointerClick(host::PointerEventData& eventData) override;
};

}  // namespace OrbelSystem
