#pragma once
// Dragging a character makes it walk after the pointer instead of carrying it: it claims every press at
// once (a press on it is never a click) and each frame sends its walker towards the pointer, relative to
// where the press hit. A character without a walker does not claim the press, so its taps stay clicks.
// The dragged and the last dragged character are kept by record name.
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Object.h"
#include "scene/EntityContracts.h"

namespace OrbelSystem {

class AbstractEntityContent;

class DragMovement : public host::Component, public IGestureDetector {
public:
    bool SetPlayerEntityWhenDragged = false;
    bool UnSetPlayerEntityWhenDragEnds = false;
    bool _ExposeToSnapped = false;

    template <class V>
    void VisitFields(V& v) {
        v("SetPlayerEntityWhenDragged", SetPlayerEntityWhenDragged);
        v("UnSetPlayerEntityWhenDragEnds", UnSetPlayerEntityWhenDragEnds);
        v("_ExposeToSnapped", _ExposeToSnapped);
    }

    static AbstractEntityContent* currentlyDragged();
    static AbstractEntityContent* lastDragged();
    static void ResetStatics();

    std::string description() const override { return "move by dragging"; }
    host::Component& component() override { return *this; }
    Entity* entity() override;
    bool GestureEnabled() const override { return IsEnabled(); }
    void GestureEnabled(bool value) override { SetEnabled(value); }
    void StartDetection(host::PointerEventData& pointer) override;
    GestureDectectionState Detect(host::PointerEventData& pointer) override;
    void StopDetection(host::PointerEventData& pointer) override;
    GestureDectectionState CurrentState() const override { return _CurrentState; }
    bool ExposeToSnapped() const override { return _ExposeToSnapped; }

private:
    static inline std::string currentlyDragged_, lastDragged_;
    host::Weak<Entity> entity_;
    host::Vec3 _PointerDownPosition;
    host::Vec3 _EntityPositionOnPress;
    GestureDectectionState _CurrentState = GestureDectectionState::NotInitalized;
};

}  // namespace OrbelSystem
