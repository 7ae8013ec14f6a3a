/*
 * Turns pointer presses on two partnered buttons into virtual axis and button input. A press or
 * release first sets the held flag, then a routine or the neutral step reads it to decide who
 * drives the axis. Partners read each other's held flag, restart each other's routine and set each
 * other's picture state, so a change to one side affects both.
 */
#include "books/minigames/PairedButtonHandler.h"

#include "host/Object.h"
#include "host/input/Input.h"
#include "host/ui/Image.h"

namespace OrbelSystem {

namespace {
host::Image* ChildImage(host::Object* button, std::string_view name) {
    host::Object* child = button->FindChild(name);
    return child ? child->GetComponent<host::Image>() : nullptr;
}
}  // namespace

host::Image* PairedButtonHandler::moveImage() {
    // An empty reference is looked up again on the next call, so a button without this child
    // searches each time.
    if (!_moveImage) _moveImage = ChildImage(GetObject(), "Move");
    return _moveImage.Get();
}

host::Image* PairedButtonHandler::jumpImage() {
    if (!_jumpImage) _jumpImage = ChildImage(GetObject(), "Jump");
    return _jumpImage.Get();
}

bool PairedButtonHandler::PairedPressed() const { return pairedButton && pairedButton->isPressed(); }

void PairedButtonHandler::buttonState(PairedButtonState state) {
    // A button still in its initial Move state returns here when enabled, so its pictures keep the
    // enabled flags they came with.
    if (state == _buttonState) return;
    _buttonState = state;
    host::Image* jump = jumpImage();
    // A button without a jump picture keeps its own (a field with a jump button of its own).
    if (host::Image* move = moveImage()) move->SetEnabled(state == PairedButtonState::Move || !jump);
    if (jump) jump->SetEnabled(state == PairedButtonState::Jump);
}

void PairedButtonHandler::OnEnable() { buttonState(PairedButtonState::Move); }

// Disabled while held (the room left mid-run), its release would never reach it: it lets go now.
void PairedButtonHandler::OnDisable() {
    // Stopped first, so that a wait still running cannot set the axis after it was put back to 0.
    StopRoutine(delayedPositiveRoutine);
    if (!isPressed_) return;
    SetPressed(false);
    host::Input::SetVirtualAxis(Name, 0);
}

void PairedButtonHandler::SetPressed(bool pressed) {
    isPressed_ = pressed;
    const host::Color tint = pressed ? host::Color{1, 0, 0, 1} : host::Color::White();
    if (host::Image* move = moveImage()) move->color = tint;
    if (host::Image* jump = jumpImage()) jump->color = tint;
}

void PairedButtonHandler::SetAxisState() {
    // One decision is pending per button: a second press within the threshold drops the first wait
    // and starts a full one.
    StopRoutine(delayedPositiveRoutine);
    delayedPositiveRoutine = StartRoutine(DelayedAxis());
}

host::Routine PairedButtonHandler::DelayedAxis() {
    // The button pressed second jumps at once, without waiting. It leaves the axis alone, so a run
    // already driven by the partner carries on through the jump.
    if (PairedPressed()) {
        host::Input::SetVirtualButton(JumpName, true);
        host::Input::SetVirtualButton(JumpName, false);
        buttonState(PairedButtonState::Jump);
        co_return;
    }
    co_await host::Seconds(threshold);
    // A release does not stop this routine, so a tap shorter than the threshold, say 0.05 of 0.1
    // seconds, ends here without moving the axis.
    if (!isPressed_) co_return;
    // With a threshold of 0.1, one button pressed at 0 and the partner at 0.05: the partner has
    // jumped already, and this one wakes at 0.1 and must not jump again.
    if (PairedPressed()) {
        // The paired button's own routine makes the jump.
        buttonState(PairedButtonState::Jump);
        co_return;
    }
    host::Input::SetVirtualAxis(Name, positive ? 1.0f : -1.0f);
    buttonState(PairedButtonState::Move);
    if (PairedButtonHandler* other = pairedButton.Get()) other->buttonState(PairedButtonState::Jump);
}

void PairedButtonHandler::SetAxisNeutralState() {
    PairedButtonHandler* other = pairedButton.Get();
    const bool otherHeld = PairedPressed();
    // The axis keeps its value until the partner's threshold has passed. The partner's routine
    // looks at this button's held flag, which must be cleared by now or it would jump instead of
    // run.
    if (otherHeld) other->SetAxisState();
    else host::Input::SetVirtualAxis(Name, 0);
    buttonState(otherHeld ? PairedButtonState::Jump : PairedButtonState::Move);
    if (other) other->buttonState(PairedButtonState::Move);
}

void PairedButtonHandler::OnPointerDown(host::PointerEventData&) {
    SetPressed(true);
    SetAxisState();
}

void PairedButtonHandler::OnPointerUp(host::PointerEventData&) {
    SetPressed(false);
    SetAxisNeutralState();
}

}  // namespace OrbelSystem
