/*
 * Turns the frame's touches or mouse state into pointer notifications for the objects under them.
 * For each pointer it updates a lasting record, casts a ray, then handles press and release, hover
 * and drag in that order. The later steps read what the earlier ones left in the record: the press
 * picks the drag target, and the release clears it. Handlers run in the middle of these steps, so
 * the record's weak slots are read again after them where an object may be gone.
 */
#include "host/input/PointerInputModule.h"

#include <algorithm>

#include "host/Object.h"
#include "host/World.h"
#include "host/input/EventSystem.h"
#include "host/input/ExecuteEvents.h"
#include "host/input/Input.h"
#include "host/input/Raycaster.h"

namespace host {
namespace {

constexpr double kDoubleClickSeconds = 0.3;

double Now() {
    World* w = World::CurrentOrNull();
    return w ? w->Time().unscaledTime : 0.0;
}

// Nearest object that is an ancestor of both, or one of the two itself: for two siblings their
// parent, for a parent and its child the parent. Null when they share no root.
Object* CommonRoot(Object* a, Object* b) {
    if (!a || !b) return nullptr;
    for (Object* x = a; x; x = x->Parent())
        for (Object* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// Measures from the press point, not from the last frame, so slow movement adds up. Squares are
// compared to spare a root: with a threshold of 10, a move of (6, 8) gives 100 against 100 and
// starts the drag.
bool ShouldStartDrag(Vec2 pressPosition, Vec2 position, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    return (pressPosition - position).SqrLength() >= threshold * threshold;
}

}  // namespace

// Records are held by pointer, so a reference kept by a component stays good when other pointers
// are added.
PointerEventData& PointerInputModule::GetPointerData(int pointerId) {
    auto& slot = pointers_[pointerId];
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = pointerId;
    }
    return *slot;
}

PointerEventData* PointerInputModule::FindPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// An event system on the module's own object goes before the current one; 10 pixels serve when
// there is neither.
float PointerInputModule::DragThreshold() const {
    const EventSystem* es = GetObject() ? GetObject()->GetComponent<EventSystem>() : nullptr;
    if (!es) es = EventSystem::Current();
    return es ? static_cast<float>(es->pixelDragThreshold) : 10.0f;
}

void PointerInputModule::RaycastPointer(PointerEventData& pointer) {
    RaycastAll(pointer, raycastResultCache_);
    // Without the clear, a pointer that left every object would keep its last hit.
    if (raycastResultCache_.empty()) pointer.pointerCurrentRaycast.Clear();
    else pointer.pointerCurrentRaycast = raycastResultCache_.front();
    raycastResultCache_.clear();
}

void PointerInputModule::Process() {
    // The mouse is left out of a frame that has any touch.
    if (!ProcessTouchEvents() && Input::MousePresent()) ProcessMouseEvent();
}

bool PointerInputModule::ProcessTouchEvents() {
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        PointerEventData& pointer = GetPointerData(touch.fingerId);
        pointer.ResetUsed();
        bool& down = touchDown_[touch.fingerId];
        // A finger this module has not yet seen down counts as pressed in whatever phase it
        // arrives, so a release is preceded by a press.
        const bool pressed = !down || touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Needs the position of the previous frame, so it comes before the overwrite below.
        pointer.delta = pressed ? Vec2{} : touch.position - pointer.position;
        pointer.position = touch.position;
        pointer.button = PointerButton::Left;
        // A canceled touch is released over nothing, so that it does not end in a click.
        if (touch.phase == TouchPhase::Canceled) pointer.pointerCurrentRaycast.Clear();
        else RaycastPointer(pointer);
        down = !released;

        ProcessTouchPress(pointer, pressed, released);
        // Release has already ended the hover; ProcessMove would start it again from the hit still
        // in the record.
        if (!released) {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
    }
    return count > 0;
}

void PointerInputModule::ProcessMouseEvent() {
    // Asked before GetPointerData creates the record. A new record starts at (0, 0), so a mouse
    // first seen at (400, 300) would otherwise report that whole distance as its delta.
    const bool fresh = FindPointerData(PointerEventData::kMouseLeftId) == nullptr;
    PointerEventData& pointer = GetPointerData(PointerEventData::kMouseLeftId);
    pointer.ResetUsed();
    const Vec2 position = Input::MousePosition();
    if (fresh) pointer.position = position;
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.button = PointerButton::Left;
    RaycastPointer(pointer);

    ProcessMousePress(pointer, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    ProcessMove(pointer);
    ProcessDrag(pointer);
}

// Moves the old press into lastPress, where the next Press looks for it to count clicks. Setting
// the same value again changes nothing, so clearing twice does not lose lastPress.
void PointerInputModule::SetPointerPress(PointerEventData& pointer, Object* press) {
    if (pointer.pointerPress.Get() == press) return;
    pointer.lastPress = pointer.pointerPress;
    pointer.pointerPress = press;
}

void PointerInputModule::Press(PointerEventData& pointer, bool touch) {
    Object* over = pointer.pointerCurrentRaycast.GameObject();
    pointer.eligibleForClick = true;
    // With no delta, ProcessDrag does nothing in the press frame.
    pointer.delta = {};
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;

    if (touch && pointer.pointerEnter.Get() != over) {
        // A finger has no hover before it touches: enter comes with the press.
        HandlePointerExitAndEnter(pointer, over);
        pointer.pointerEnter = over;
    }

    Object* pressed = events::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    // An object that handles clicks but not the down notification can still be the pressed one.
    if (!pressed) pressed = events::GetEventHandler<IPointerClickHandler>(over);

    const double now = Now();
    // Presses on the same object at 1.0 s and 1.2 s count 1 and 2; a third at 1.6 s is 0.4 s after
    // the second and counts 1 again. This has to precede SetPointerPress, which overwrites
    // lastPress.
    if (pressed && pressed == pointer.lastPress.Get()) {
        pointer.clickCount = now - pointer.clickTime < kDoubleClickSeconds ? pointer.clickCount + 1 : 1;
    } else {
        pointer.clickCount = 1;
    }
    pointer.clickTime = now;

    SetPointerPress(pointer, pressed);
    pointer.rawPointerPress = over;
    // Looked up apart from the press, so the drag may belong to another object than the one
    // pressed.
    pointer.pointerDrag = events::GetEventHandler<IDragHandler>(over);
}

// Order of notifications: up, then either click or drop, then end drag, then hover changes. The
// pressed object gets its up wherever the pointer is, but a click only if the click handler under
// the pointer is that same object.
void PointerInputModule::Release(PointerEventData& pointer, bool touch) {
    Object* over = pointer.pointerCurrentRaycast.GameObject();
    Object* press = pointer.pointerPress.Get();
    events::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });

    Object* clickTarget = events::GetEventHandler<IPointerClickHandler>(over);
    // The up handlers may have destroyed the pressed object; it reads none then.
    press = pointer.pointerPress.Get();
    if (press && press == clickTarget && pointer.eligibleForClick) {
        events::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    } else if (pointer.pointerDrag.Get() && pointer.dragging) {
        events::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(pointer); });
    }

    pointer.eligibleForClick = false;
    SetPointerPress(pointer, nullptr);
    pointer.rawPointerPress = nullptr;

    // The dragging flag is still set while the end handlers run and is cleared after them.
    if (Object* drag = pointer.pointerDrag.Get(); drag && pointer.dragging)
        events::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;

    if (touch) {
        // A lifted finger hovers nothing.
        HandlePointerExitAndEnter(pointer, nullptr);
        pointer.pointerEnter = nullptr;
    } else if (over != pointer.pointerEnter.Get()) {
        // Objects passed over during the press ignored the hover; refresh it now.
        HandlePointerExitAndEnter(pointer, nullptr);
        HandlePointerExitAndEnter(pointer, over);
    }
}

// Both flags can be set in one frame; pressing first gives a quick tap its full sequence of down,
// up and click.
void PointerInputModule::ProcessTouchPress(PointerEventData& pointer, bool pressed, bool released) {
    if (pressed) Press(pointer, true);
    if (released) Release(pointer, true);
}

void PointerInputModule::ProcessMousePress(PointerEventData& pointer, bool pressed, bool released) {
    if (pressed) Press(pointer, false);
    if (released) Release(pointer, false);
}

void PointerInputModule::ProcessMove(PointerEventData& pointer) {
    HandlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.GameObject());
}

// Runs only in frames where the pointer moved. The frame that passes the threshold sends both
// begin drag and the first drag.
void PointerInputModule::ProcessDrag(PointerEventData& pointer) {
    if (!pointer.IsPointerMoving() || !pointer.pointerDrag.Get()) return;
    if (!pointer.dragging &&
        ShouldStartDrag(pointer.pressPosition, pointer.position, DragThreshold(), pointer.useDragThreshold)) {
        events::Execute<IBeginDragHandler>(pointer.pointerDrag.Get(),
                                           [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
        pointer.dragging = true;
    }
    if (!pointer.dragging) return;
    // The drag takes over from a press on another object: that one gets its up now and no click at
    // release. When both are the same object, the press stays and a click is still possible.
    if (pointer.pointerPress.Get() != pointer.pointerDrag.Get()) {
        events::Execute<IPointerUpHandler>(pointer.pointerPress.Get(),
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        pointer.eligibleForClick = false;
        SetPointerPress(pointer, nullptr);
        pointer.rawPointerPress = nullptr;
    }
    events::Execute<IDragHandler>(pointer.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(pointer); });
}

// Moves the hover to the target, sending exits from the innermost object outward before any enter.
// A null target ends the hover altogether.
void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& pointer, Object* target) {
    // No target, or nothing hovered yet: everything hovered gets its exit.
    if (!target || !pointer.pointerEnter.Get()) {
        // Innermost first: the chain from the hovered object up, then anything else still hovered.
        auto hovered = std::move(pointer.hovered);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        pointer.hovered.clear();
        std::vector<Object*> order;
        for (Object* t = pointer.pointerEnter.Get(); t; t = t->Parent())
            if (std::find(hovered.begin(), hovered.end(), Weak<Object>(t)) != hovered.end()) order.push_back(t);
        // Objects no longer on the parent chain, for example after the hovered one was destroyed
        // or moved, still get their exit.
        for (auto& h : hovered)
            if (Object* o = h.Get(); o && std::find(order.begin(), order.end(), o) == order.end()) order.push_back(o);
        for (Object* o : order)
            events::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(pointer); });
        if (!target) {
            pointer.pointerEnter = nullptr;
            return;
        }
    }
    if (pointer.pointerEnter.Get() == target) return;

    // Shared ancestors stay hovered: going from one child of a panel to another, the first child
    // exits, the second enters and the panel hears nothing. With no previous hover there is no
    // common object, and the whole chain up to the root enters.
    Object* common = CommonRoot(pointer.pointerEnter.Get(), target);
    for (Object* t = pointer.pointerEnter.Get(); t && t != common; t = t->Parent()) {
        events::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(pointer); });
        std::erase(pointer.hovered, Weak<Object>(t));
    }
    // Set before the enter handlers run, so they already read the new target.
    pointer.pointerEnter = target;
    for (Object* t = target; t && t != common; t = t->Parent()) {
        events::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(pointer); });
        pointer.hovered.push_back(Weak<Object>(t));
    }
}

}  // namespace host
