#pragma once
// The standard pointer input module: each frame it turns the touches (or, without touches, the primary mouse
// button) into pointer notifications. Process() is the per-frame processing and may be overridden; its steps
// are callable on any record, so a derived module or a replay can drive them with a pointer of its own:
//   RaycastPointer(record)                       every caster's first hit becomes the current result
//   ProcessTouchPress(record, pressed, released) down, up, click, drop, end drag; enter at press, exit at release
//   ProcessMousePress(record, pressed, released) the same without the touch enter and exit
//   ProcessMove(record)                          enter and exit as the hovered object changes
//   ProcessDrag(record)                          begin drag past the threshold, drag while moving
#include <map>
#include <memory>
#include <vector>

#include "host/Component.h"
#include "host/input/PointerEventData.h"
#include "host/input/RaycastResult.h"

namespace host {

class Object;
struct Touch;

class PointerInputModule : public Component {
public:
    template <class V> void VisitFields(V&) {}

    virtual void Process();

    void RaycastPointer(PointerEventData& pointer);
    void ProcessTouchPress(PointerEventData& pointer, bool pressed, bool released);
    void ProcessMousePress(PointerEventData& pointer, bool pressed, bool released);
    void ProcessMove(PointerEventData& pointer);
    void ProcessDrag(PointerEventData& pointer);

    // The module's record of a pointer, made on first use and kept for the module's life.
    PointerEventData& GetPointerData(int pointerId);
    PointerEventData* FindPointerData(int pointerId) const;
    std::vector<RaycastResult>& RaycastResultCache() { return raycastResultCache_; }
    float DragThreshold() const;

protected:
    // The standard processing in two halves; each samples the real input.
    bool ProcessTouchEvents();  // true when touches were present
    void ProcessMouseEvent();

    // Enter and exit along the chains of the old and the new hovered object, up to their common ancestor.
    void HandlePointerExitAndEnter(PointerEventData& pointer, Object* newEnterTarget);

private:
    void Press(PointerEventData& pointer, bool touch);
    void Release(PointerEventData& pointer, bool touch);
    static void SetPointerPress(PointerEventData& pointer, Object* press);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    std::map<int, bool> touchDown_;  // fingers in a press
    std::vector<RaycastResult> raycastResultCache_;
};

}  // namespace host
