#pragma once
// The hint hand: one animated hand on the interface canvas that story tasks move between named targets
// (entity records, scene objects, interface objects, or whatever a PositionRequest subscriber answers),
// press and release, and circle around a target.
//
// - Screen positions are pixels, origin bottom left. A glide moves at most MovementSpeed pixels a second
//   and ends within 0.1 pixel; a circle turns at most TurningSpeed degrees a second, counter-clockwise for
//   positive angles.
// - One move or circle runs at a time: starting another, or hiding the hand, drops the running one, whose
//   completion is then never called.
// - In skip mode presses and releases hide the hand and complete at once, a glide jumps to its end, a
//   release on a target only jumps there; a circle ends at its end point in its first step.
// - A press or release completes when the hand's animator next leaves the state it played; a hand without
//   an animator state of that name completes at once, so a waiting task never hangs on missing art.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Identity.h"
#include "host/Math.h"

namespace host {
class Animator;
class Canvas;
class RectTransform;
}  // namespace host

namespace OrbelSystem {

struct PositionRequestEventData {
    enum class SpaceType { World = 0, Local = 1, Screen = 2, View = 3 };
    std::string query;
    bool gotResult = false;
    host::Vec3 result{};
    SpaceType space = SpaceType::World;

    void SetResult(host::Vec3 position, SpaceType inSpace) {
        result = position;
        space = inSpace;
        gotResult = true;
    }
};

class PointerHelper : public host::Component {
public:
    using DoAfter = std::function<void()>;
    using PositionRequestEvent = host::Event<PositionRequestEventData&>;

    host::Weak<host::Object> VisualElement;
    std::string PointerDownAnimation = "PointerDownAnimation";
    std::string PointerUpAnimation = "PointerUpAnimation";
    float MovementSpeed = 100;
    float TurningSpeed = 100;

    template <class V>
    void VisitFields(V& v) {
        v("VisualElement", VisualElement);
        v("PointerDownAnimation", PointerDownAnimation);
        v("PointerUpAnimation", PointerUpAnimation);
        v("MovementSpeed", MovementSpeed);
        v("TurningSpeed", TurningSpeed);
    }

    static PointerHelper* Instance();
    static PositionRequestEvent& PositionRequest();

    bool visible() const;
    void visible(bool value);
    host::Vec3 screenPosition() const;
    void screenPosition(host::Vec3 screen);
    // Whether a move or circle is running.
    bool Busy() const { return routine_.has_value(); }

    void PositionAt(std::string_view target, host::Vec2 offset);
    void PointerDownOn(std::string_view target, DoAfter doAfter);
    void PointerUpOn(std::string_view target, DoAfter doAfter);
    void PointerDown(DoAfter doAfter);
    void PointerUp(DoAfter doAfter);
    void MoveTo(std::string_view target, DoAfter doAfter);
    void MovePixels(host::Vec3 offset, DoAfter doAfter);
    void PointerDownOnScreenPosition(host::Vec3 screen, DoAfter doAfter);
    void PointerUpOnScreenPosition(host::Vec3 screen, DoAfter doAfter);
    void MoveToScreenPosition(host::Vec3 screen, DoAfter doAfter);
    void RotateAround(std::string_view centre, double degrees, DoAfter doAfter);

    static host::Vec3 LocateTargetScreenPosition(std::string_view target);
    static host::Vec3 GetScreenCoordinates(const host::RectTransform& rect);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    // The running glide or circle, advanced once a frame.
    struct Motion {
        bool circle = false;
        host::Vec2 target{};    // glide
        host::Vec2 tracked{};   // glide
        host::Vec2 centre{};    // circle
        double startAngle = 0, radius = 0, angle = 0, passed = 0;
        DoAfter doAfter;
    };

    void Press(const std::string& state, DoAfter doAfter);
    void StopRunning(const char* warning);
    void Glide(host::Vec3 target, DoAfter doAfter);
    void Place(host::Vec2 screen);
    void Finish();
    host::Animator* animator();

    std::optional<Motion> routine_;
    host::Weak<host::Animator> _animator;
};

}  // namespace OrbelSystem
