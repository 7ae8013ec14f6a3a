/*
 * Process takes one of three paths in a frame. Without a replay it samples the real pointer and
 * lets the standard module deliver it. In a replay without a facade it presses the platform's
 * button at the replayed position, and the standard module does the rest. In a replay with a
 * facade it raycasts and delivers the replayed record itself. The first and the last path also
 * keep the static pointer state and then, after the delivery, the press target.
 */
#include "core/input/OrbelInput.h"

#include "core/input/IOrbelTestRunner.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"

namespace OrbelSystem {

using host::Input;

namespace {
// The target of the press under way; weak, as it may go away while the press lasts.
host::Weak<host::Object>& PressTargetSlot() {
    static host::Weak<host::Object> target;
    return target;
}
}  // namespace

host::Object* OrbelInput::pressTarget() { return PressTargetSlot().Get(); }

void OrbelInput::UpdatePointer(host::Vec2 position, bool down, bool up) {
    _pointerUp = up;
    _pointerDown = down;
    _pointerPresent = true;
    _pointerPosition = position;
}

void OrbelInput::SetNoPointer() {
    _pointerDown = false;
    _pointerUp = false;
    _pointerPresent = false;
}

void OrbelInput::ResetPointerState() {
    SetNoPointer();
    _pointerPosition = {};
    PressTargetSlot() = {};
}

void OrbelInput::PressPlatformPointer(const host::PointerEventData* replayed, bool held) {
    if (replayed) {
        Input::SetMousePresent(true);
        Input::SetMousePosition(replayed->position);
    }
    // Without a record nothing can be held, so a call with none lets go of a button pressed
    // earlier.
    held = held && replayed;
    // The button is written while held and once more to release it; after that the real button is
    // left alone.
    if (held || _platformPressed) Input::SetMouseButton(0, held);
    _platformPressed = held;
}

void OrbelInput::TrackPressTarget(const host::PointerEventData* pointer) {
    if (!_pointerPresent) {
        PressTargetSlot() = {};
        return;
    }
    // Later frames of a press keep the target found in its first frame.
    if (!_pointerDown) return;
    host::Object* target = pointer ? pointer->pointerPress.Get() : nullptr;
    if (!target && pointer) target = pointer->rawPointerPress.Get();
    PressTargetSlot() = host::Weak<host::Object>(target);
}

void OrbelInput::SampleRealPointer() {
    // The release frame counts as present. The next frame falls through to the touch part, where
    // wasPresent gives the second up.
    if (Input::MousePresent() && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        _pointerPresent = true;
        _pointerPosition = Input::MousePosition();
        _pointerDown = Input::GetMouseButtonDown(0);
        _pointerUp = Input::GetMouseButtonUp(0);
        _pointerId = host::PointerEventData::kMouseLeftId;
        return;
    }
    const bool wasPresent = _pointerPresent;
    // A lifted finger is listed once more in its last frame, but it no longer holds the pointer down.
    const host::Touch* first = nullptr;
    // Declared outside the loop because first points to it afterwards.
    host::Touch touch;
    for (int i = 0; i < Input::TouchCount() && !first; ++i) {
        touch = Input::GetTouch(i);
        if (touch.phase != host::TouchPhase::Ended && touch.phase != host::TouchPhase::Canceled) first = &touch;
    }
    if (first) {
        // Down needs a frame without a pointer before it: when the first of two fingers lifts, the
        // second takes over with neither a down nor an up.
        _pointerDown = !wasPresent;
        _pointerUp = false;
        _pointerPresent = true;
        _pointerPosition = first->position;
        _pointerId = first->fingerId;
    } else {
        // The position is not touched, so readers of the up frame still find where the finger was
        // last.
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
        TrackPressTarget(FindPointerData(_pointerId));
        return;
    }
    if (!Content::Instance()) {
        // No game yet (the library): the game's pointer state stays as it is, and the replayer presses the
        // platform's pointer, which the standard module handles as a real one.
        runner->UpdateSimulatedPointer();
        PressPlatformPointer(runner->currentPointerEvent(), !runner->currentPointerEventIsUp());
        PointerInputModule::Process();
        return;
    }
    // Lets go of a button still held from before the facade existed.
    PressPlatformPointer(nullptr, false);
    runner->UpdateSimulatedPointer();
    host::PointerEventData* pointer = runner->currentPointerEvent();
    if (!pointer) {
        SetNoPointer();
        TrackPressTarget(nullptr);
        return;
    }
    const bool down = runner->currentPointerEventIsDown();
    const bool up = runner->currentPointerEventIsUp();
    UpdatePointer(pointer->position, down, up);
    // The hit must be current before the press is processed, as the press goes to what the pointer
    // is over.
    RaycastPointer(*pointer);
    ProcessTouchPress(*pointer, down, up);
    if (!up) {
        ProcessMove(*pointer);
        ProcessDrag(*pointer);
    }
    TrackPressTarget(pointer);
}

}  // namespace OrbelSystem
