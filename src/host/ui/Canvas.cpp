/*
 * Answers where a canvas lies, which camera shows it and how its drawing sorts, and places root
 * canvases. Mode, camera and scale are read from the outermost canvas, so nested canvases follow
 * their root, while sorting comes from the nearest canvas that overrides it. Nothing is cached:
 * each query walks up the parents again.
 */
#include "host/ui/Canvas.h"

#include "host/Object.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "host/ui/RectTransform.h"

namespace host {

bool Canvas::IsRootCanvas() const {
    const Object* o = GetObject();
    return !o || !o->Parent() || !o->Parent()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Climbs to the top without stopping at the first hit, so the outermost canvas wins; with none
    // above, the result is this canvas.
    for (const Object* o = GetObject() ? GetObject()->Parent() : nullptr; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

Camera* Canvas::EffectiveCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    // Only a world canvas falls back to the main camera. A camera canvas without a camera gets
    // null, in line with UsesScreenCoordinates.
    return root->renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

bool Canvas::UsesScreenCoordinates() const {
    const Canvas* root = RootCanvas();
    // A camera canvas without a camera falls back to overlay drawing.
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera.Get());
}

float Canvas::EffectiveScaleFactor() const {
    const Canvas* root = RootCanvas();
    float s = root->scaleFactor;
    if (root->renderMode != RenderMode::WorldSpace) s *= Screen::UiScale();
    // The floor keeps the division by the scale in ApplyRoot finite when scaleFactor is zero or
    // negative.
    return s > 1e-4f ? s : 1e-4f;
}

int Canvas::EffectiveSortingOrder() const {
    // The walk starts at this canvas's own object. A nested canvas without an override below a
    // root of order 5 therefore yields 5, whatever its own sortingOrder says.
    for (const Object* o = GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && (c->overrideSorting || c->IsRootCanvas())) return c->sortingOrder;
    return sortingOrder;
}

const std::string& Canvas::EffectiveSortingLayer() const {
    for (const Object* o = GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && (c->overrideSorting || c->IsRootCanvas()))
            return c->sortingLayerName;
    return sortingLayerName;
}

void Canvas::ApplyRoot() const {
    Object* o = GetObject();
    if (!o || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    float scale = EffectiveScaleFactor();
    Camera* cam = UsesScreenCoordinates() ? nullptr : worldCamera.Get();
    Vec2 pixels = cam ? Vec2{float(cam->PixelWidth()), float(cam->PixelHeight())}
                      : Vec2{float(Screen::Width()), float(Screen::Height())};
    if (rt) {
        // With both anchors on one point, sizeDelta alone sets the size: 1920x1080 pixels at scale
        // 2 give 960x540 units, which the object's scale enlarges back to the full screen.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = pixels / scale;
    }
    Vec3 pos;
    float worldScale = scale;
    if (cam) {
        Vec3 cp = cam->GetObject() ? cam->GetObject()->Position() : Vec3{};
        pos = {cp.x, cp.y, cp.z + planeDistance};
        // Converts pixels to world units: a view 10 units high over 1000 pixels makes each pixel
        // 0.01 units, times the canvas scale.
        worldScale = scale * cam->ViewSize().y / pixels.y;
    } else {
        Rect pr{0, 0, pixels.x, pixels.y};
        // The pivot is the middle, so the position is the screen's centre, (960, 540) for
        // 1920x1080. The object's own z is kept.
        pos = {pr.center().x, pr.center().y, o->Position().z};
    }
    Vec3 s{worldScale, worldScale, 1};
    // A world position: a canvas inside a room placed away from the origin still covers the screen.
    // Compared with a margin: the parent's offset need not cancel exactly, and a write each frame would
    // lay the canvas out again each frame.
    if ((o->Position() - pos).Length() > 1e-3f) o->SetPosition(pos);
    if (o->LocalScale() != s) o->SetLocalScale(s);
    if (!(o->LocalRotation() == Quat::Identity())) o->SetLocalRotation(Quat::Identity());
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (UsesScreenCoordinates()) return {world.x, world.y};
    if (Camera* cam = EffectiveCamera()) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

bool Canvas::ScreenToWorld(Vec2 screen, float worldZ, Vec3& world) const {
    if (UsesScreenCoordinates()) {
        world = {screen.x, screen.y, worldZ};
        return true;
    }
    Camera* cam = EffectiveCamera();
    // Without a camera there is no mapping back, and world is left untouched; WorldToScreen passes
    // x and y through instead.
    if (!cam) return false;
    float camZ = cam->GetObject() ? cam->GetObject()->Position().z : 0;
    // The camera takes a depth measured from itself: a plane at z 90 seen from z -10 lies at depth
    // 100.
    world = cam->ScreenToWorldPoint({screen.x, screen.y, worldZ - camZ});
    return true;
}

}  // namespace host
