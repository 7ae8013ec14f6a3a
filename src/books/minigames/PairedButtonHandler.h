#pragma once
// One of the two on-screen buttons of the jump-and-run. Held alone for longer than threshold seconds, it
// drives the virtual axis Name to +1 (positive) or -1; pressing it while its paired button is held presses
// the virtual button JumpName once instead. Releasing it hands the axis to the paired button when that one
// is still held (after its own threshold), else sets the axis to 0. Each button shows its child picture
// "Move" or "Jump": what pressing it next will do; without a "Jump" picture it keeps showing "Move". A press
// tints both pictures red, a release white.
// Disabled while held (the room is left mid-run), it lets go and sets the axis to 0, so no run carries on.
#include <string>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Routine.h"
#include "host/input/PointerHandlers.h"
#include "host/ui/Image.h"

namespace OrbelSystem {

class PairedButtonHandler : public host::Component, public host::IPointerDownHandler, public host::IPointerUpHandler {
public:
    enum class PairedButtonState { Move = 0, Jump = 1 };

    std::string Name = "Horizontal";
    std::string JumpName = "Jump";
    bool positive = true;
    host::Weak<PairedButtonHandler> pairedButton;
    float threshold = 0.1f;

    template <class V>
    void VisitFields(V& v) {
        v("Name", Name);
        v("JumpName", JumpName);
        v("positive", positive);
        v("pairedButton", pairedButton);
        v("threshold", threshold);
    }

    void SetPressed(bool pressed);
    void SetAxisState();
    void SetAxisNeutralState();
    void SetTreshold(float value) { threshold = value; }

    bool isPressed() const { return isPressed_; }
    PairedButtonState buttonState() const { return _buttonState; }
    void buttonState(PairedButtonState state);

    // A press and a release, as the button's pointer notifications make them.
    void OnPointerDown(host::PointerEventData& eventData) override;
    void OnPointerUp(host::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    host::Routine DelayedAxis();
    host::Image* moveImage();
    host::Image* jumpImage();
    bool PairedPressed() const;

    host::Weak<host::Image> _moveImage;
    host::Weak<host::Image> _jumpImage;
    PairedButtonState _buttonState = PairedButtonState::Move;
    bool isPressed_ = false;
    host::RoutineHandle delayedPositiveRoutine;
};

}  // namespace OrbelSystem
