#pragma once
// The camera of one room, on a child of the room with the host camera and the pointer ray caster. Only
// the current room's camera is enabled. It follows an entity (the player by default) at `speed`, keeps
// the view inside the room's extents (`horizontal`, `vertical`: offsets from the room's position) and an
// optional restriction rectangle applied last, glides and zooms in timed focus moves, pinch-zooms when
// enabled, and hands its state to the save game.
//
// - Every position the camera takes keeps the z it had at first use.
// - A view wider (or taller) than the room stays on the room's x (or y).
// - When the window's aspect changes, the edges (and the drag companion's) are computed anew in the next
//   frame and the camera is put back inside them, so a resized window never shows beyond the room.
// - A focus move with time 0 or in skip mode ends within the call. A new focus replaces a running one:
//   the replaced move reports at once (so nothing waits on it forever), and the drag flag restored at the
//   end is the one found before the first of them.
// - While an object is dragged and nothing is followed (or the camera drags), a pointer in an edge band
//   (the scroll tolerances, fractions of the screen) scrolls the view towards it, at the drag companion's
//   time-adjusted speed when there is one. Every drag end stops the camera where it is.
// - The camera's pointer caster never hits the walkable areas' blockers (layer "navMeshConcave"): a tap
//   just off the floor reaches the thing drawn there, never the floor behind it.
// - The optional companions on the same object register themselves: SystemCameraDrag, SystemCameraOutline.
#include <functional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Curve.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/Routine.h"

namespace host {
class Camera;
class RenderTexture;
}  // namespace host

namespace OrbelSystem {

class Room;
class Entity;
class SystemCameraDrag;
class SystemCameraOutline;
struct _CameraState;

struct CameraRestriction {
    host::Vec3 center{};
    float vertical = 0;    // half height
    float horizontal = 0;  // half width
    float MinX() const { return center.x - horizontal; }
    float MaxX() const { return center.x + horizontal; }
    float MinY() const { return center.y - vertical; }
    float MaxY() const { return center.y + vertical; }

    template <class V>
    void VisitFields(V& v) {
        v("center", center);
        v("vertical", vertical);
        v("horizontal", horizontal);
    }
};

class SystemCamera : public host::Component {
public:
    using Done = std::function<void()>;

    // Every live room camera, in creation order.
    static std::vector<host::Weak<SystemCamera>>& All() {
        static std::vector<host::Weak<SystemCamera>> cameras;
        return cameras;
    }
    // Enables the given room camera and disables every other one.
    static void SetActiveCamera(SystemCamera* camera);
    void SetActiveCamera() { SetActiveCamera(this); }
    // The camera of the facade's current room; none without.
    static SystemCamera* Current();

    // -- designer data
    bool IsStatic = false;
    bool hasRestriction = false;  // "_ActiveRestriction" is set
    CameraRestriction _ActiveRestriction;
    host::Vec2 horizontal{};  // x: left bound, y: right bound
    host::Vec2 vertical{};    // x: bottom bound, y: top bound
    float speed = 3;
    host::Curve TransitionPositionAdjustment = host::Curve::EaseInOut(0, 0, 1, 1);
    host::Curve TransitionZoomAdjustment = host::Curve::Linear(0, 0, 1, 1);
    bool follow = true;
    float verticalScrollTolerance = 0.2f;
    float horizontalScrollTolerance = 0.2f;
    std::string TargetEntity;
    float orthoZoomSpeed = 0.5f;
    float orthoMin = 0, orthoMax = 0;
    bool _zoomEnabled = false;

    template <class V>
    void VisitFields(V& v) {
        v("IsStatic", IsStatic);
        v("hasRestriction", hasRestriction);
        v("_ActiveRestriction", _ActiveRestriction);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("speed", speed);
        v("TransitionPositionAdjustment", TransitionPositionAdjustment);
        v("TransitionZoomAdjustment", TransitionZoomAdjustment);
        v("follow", follow);
        v("verticalScrollTolerance", verticalScrollTolerance);
        v("horizontalScrollTolerance", horizontalScrollTolerance);
        v("TargetEntity", TargetEntity);
        v("orthoZoomSpeed", orthoZoomSpeed);
        v("orthoMin", orthoMin);
        v("orthoMax", orthoMax);
        v("zoomEnabled", _zoomEnabled);
    }

    // -- computed
    float screenHorizontal = 0, screenVertical = 0;
    float rightEdge = 0, leftEdge = 0, topEdge = 0, bottomEdge = 0;
    host::Vec3 target{};
    host::Weak<SystemCameraDrag> dragComponent;
    host::Weak<SystemCameraOutline> outlineComponent;

    host::Camera* cam();
    Room* room();
    float originalZ();

    host::Vec3 position() const;
    void position(host::Vec3 wanted);
    host::Vec3 ConstraintTarget(host::Vec3 wanted);
    float size();
    void size(float value);
    const CameraRestriction* ActiveRestriction() const { return hasRestriction ? &_ActiveRestriction : nullptr; }
    void ActiveRestriction(const CameraRestriction* restriction);
    void CalculateRestictions();
    bool RestrictionValid() const { return rightEdge >= leftEdge && topEdge >= bottomEdge; }

    _CameraState state();
    void state(const _CameraState& saved);

    // -- moves
    void JumpTo(std::string_view name);
    void JumpToSceneObject(std::string_view name);
    void MoveToSceneObject(std::string_view name, float time, Done done);
    void MoveToSceneObject(host::Object& object, float time, Done done);
    void MoveToGameObject(host::Object& object, float time, Done done) { MoveToSceneObject(object, time, std::move(done)); }
    void FocusOn(host::Vec3 wanted, float zoom, float time, Done done);
    bool IsFocusing() const { return focus_.IsRunning(); }
    // Ends a running focus move without reporting it, restoring the drag flag it switched off.
    void CancelFocus();
    void FocusPlayer();
    void SetFollowTarget(Entity* entity);
    Entity* EntityToFollow();
    void EntityToFollow(Entity* entity);

    bool zoomEnabled() const { return _zoomEnabled; }
    void zoomEnabled(bool value);
    // A scene drag of the camera is under way (its drag component's, when it has one); never while an
    // object is dragged.
    bool inSceneDrag() const;
    void inSceneDrag(bool value) { _inSceneDrag = value; }

    // Draws the view once into the texture, with the given culling layers when a mask is given.
    void TakeScreenShot(host::RenderTexture& texture);
    void TakeScreenShot(host::RenderTexture& texture, std::uint32_t layerMask);
    // Run at the end of every object drag.
    void ResetInteraction();

    // Moves from `from` towards `to` by at most `step`, stopping on the point.
    static host::Vec3 MoveTowards(host::Vec3 from, host::Vec3 to, float step);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    host::Routine Focus(host::Vec3 wanted, float zoom, float time, Done done);
    host::Routine Pinch();
    host::Vec3 FollowPoint(Entity& entity);
    // Where an object drag scrolls the view: towards the pointer while it is in an edge band.
    host::Vec3 EdgeScrollPoint();
    void FinishFocus();
    // Recomputes the edges when the view's aspect is no longer the one they were computed for.
    void FollowAspect();

    host::Weak<host::Camera> cam_;
    host::Weak<Room> room_;
    host::Weak<Entity> entityToFollow_;
    bool gotOriginalZ_ = false;
    float originalZ_ = 0;
    bool _inSceneDrag = false;
    host::RoutineHandle focus_;
    Done focusDone_;
    bool focusRestoresDragging_ = false;
    bool focusDragFlag_ = false;
    host::Vec3 focusWanted_{};
    float focusZoom_ = 0;
    host::RoutineHandle pinch_;
    float edgesAspect_ = 0;  // the aspect the edges were computed for
};

}  // namespace OrbelSystem
