/*
 * Finds the main camera and converts points between world, viewport and screen space. The
 * conversions rest on PixelRect, the clamped pixel rectangle on the target, from which the aspect
 * ratio and then the view size follow. World and screen points are converted by way of the
 * viewport in both directions. The object's position enters the conversions, its rotation does
 * not.
 */
#include "host/render/Camera.h"

#include "host/Object.h"
#include "host/World.h"
#include "host/render/RenderTexture.h"
#include "host/render/Screen.h"

namespace host {

Camera* Camera::Main() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    Camera* found = nullptr;
    // The callbacks return true to go on and false to stop. A tagged object whose cameras are all
    // disabled does not end the search, because found is still null.
    w->ForEachActiveObject([&](const Object& o) {
        if (o.Tag() != kMainCameraTag) return true;
        o.ForEachComponent<Camera>([&](Camera& c) {
            if (c.IsEnabled()) found = &c;
            return !found;
        });
        return !found;
    });
    return found;
}

Rect Camera::PixelRect() const {
    float w = targetTexture ? float(targetTexture->Width()) : float(Screen::Width());
    float h = targetTexture ? float(targetTexture->Height()) : float(Screen::Height());
    // The origin is clamped first so that the size can be cut to what is left: {0.5, 0, 1, 1} on
    // an 800 by 600 target gives {400, 0, 400, 600}.
    Rect r{Clamp01(rect.x), Clamp01(rect.y), 0, 0};
    r.width = Clamp(rect.width, 0, 1 - r.x);
    r.height = Clamp(rect.height, 0, 1 - r.y);
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

int Camera::PixelWidth() const { return int(PixelRect().width + 0.5f); }
int Camera::PixelHeight() const { return int(PixelRect().height + 0.5f); }

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A rectangle without height counts as square, which keeps ViewSize finite.
    return r.height > 0 ? r.width / r.height : 1;
}

Vec2 Camera::ViewSize() const { return {2 * orthographicSize * Aspect(), 2 * orthographicSize}; }

static Vec3 CameraPosition(const Camera& c) { return c.GetObject() ? c.GetObject()->Position() : Vec3{}; }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 cp = CameraPosition(*this);
    Vec2 view = ViewSize();
    // With orthographicSize 5 and aspect 2 the view is 20 by 10 units, so a point 5 units right of
    // the camera gets 5 / 20 + 0.5 = 0.75. A view without extent yields the middle instead of a
    // division by zero.
    float vx = view.x != 0 ? (world.x - cp.x) / view.x + 0.5f : 0.5f;
    float vy = view.y != 0 ? (world.y - cp.y) / view.y + 0.5f : 0.5f;
    return {vx, vy, world.z - cp.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 cp = CameraPosition(*this);
    Vec2 view = ViewSize();
    return {cp.x + (viewport.x - 0.5f) * view.x, cp.y + (viewport.y - 0.5f) * view.y, cp.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::CopyFrom(const Camera& other) {
    orthographicSize = other.orthographicSize;
    backgroundColor = other.backgroundColor;
    clearFlags = other.clearFlags;
    cullingMask = other.cullingMask;
    depth = other.depth;
    rect = other.rect;
    // The texture is shared, so both cameras then draw into the same picture. Handlers of
    // postRender are not taken over.
    targetTexture = other.targetTexture;
    outlineColor = other.outlineColor;
    outlineWidth = other.outlineWidth;
    if (GetObject() && other.GetObject()) {
        GetObject()->SetPosition(other.GetObject()->Position());
        GetObject()->SetRotation(other.GetObject()->Rotation());
    }
}

}  // namespace host
