#pragma once
// An on/off switch: a click while interactable flips it. The optional graphic shows while it is on.
#include "host/Event.h"
#include "host/Identity.h"
#include "host/input/PointerHandlers.h"
#include "host/ui/Selectable.h"

namespace host {

class Object;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Weak<Object> graphic;  // shown while on
    Event<bool> onValueChanged;

    template <class V> void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v.Property("isOn", [this] { return isOn_; }, [this](bool b) { SetIsOnWithoutNotify(b); });
        v("graphic", graphic);
    }

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace host
