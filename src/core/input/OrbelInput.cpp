#include "core/input/OrbelInput.h"

#include "core/input/IOrbelTestRunner.h"
#include "core/content/Content.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"

namespace OrbelSystem {

using host::Input;

void OrbelInput::UpdatePointer(host::Vec2 position, bool down, bool up) {
    _pointerUp = up;
    _pointerDown = down;
    _pointerPresent = true;
    _pointerPosition = position;
    _mouseReleased = false;
}

void OrbelInput::SetNoPointer() {
    _pointerDown = false;
    _pointerUp = false;
    _pointerPresent = false;
    _mouseReleased = false;
}

void OrbelInput::ResetPointerState() {
    SetNoPointer();
    _pointerPosition = {};
}

void OrbelInput::SampleRealPointer() {
    if (Input::MousePresent() && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        _pointerPresent = true;
        _pointerPosition = Input::MousePosition();
        _pointerDown = Input::GetMouseButtonDown(0);
        _pointerUp = Input::GetMouseButtonUp(0);
        _mouseReleased = _pointerUp;
        return;
    }
    // A mouse release was reported in its own frame already.
    const bool wasPresent = _pointerPresent && !_mouseReleased;
    _mouseReleased = false;
    // A lifted finger is listed once more in its last frame, but it no longer holds the pointer down.
    const host::Touch* first = nullptr;
    host::Touch touch;
    for (int i = 0; i < Input::TouchCount() && !first; ++i) {
        touch = Input::GetTouch(i);
        if (touch.phase != host::TouchPhase::Ended && touch.phase != host::TouchPhase::Canceled) first = &touch;
    }
    if (first) {
        _pointerDown = !wasPresent;
        _pointerUp = false;
        _pointerPresent = true;
        _pointerPosition = first->position;
    } else {
        _pointerUp = wasPresent;
        _pointerDown = false;
        _pointerPresent = false;
    }
}

void OrbelInput::Process() {
    IOrbelTestRunner* runner = IOrbelTestRunner::current;
    if (!runner || !runner->testRunning()) {
        SampleRealPointer();
        PointerInputModule::Process();
        return;
    }
    runner->UpdateSimulatedPointer();
    host::PointerEventData* pointer = runner->currentPointerEvent();
    if (!pointer) {
        SetNoPointer();
        return;
    }
    const bool down = runner->currentPointerEventIsDown();
    const bool up = runner->currentPointerEventIsUp();
    UpdatePointer(pointer->position, down, up);
    RaycastPointer(*pointer);
    ProcessTouchPress(*pointer, down, up);
    if (!up) {
        ProcessMove(*pointer);
        ProcessDrag(*pointer);
    }
}

}  // namespace OrbelSystem
