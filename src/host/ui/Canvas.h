#pragma once
// Root of a UI tree. An overlay canvas covers the screen in pixels (divided by the scale factor) and is drawn
// after every camera; a camera canvas lies on a plane in front of its camera and fills its view; a world
// canvas is placed by its own transform and drawn by the cameras that see its layer. A canvas below another
// canvas only groups drawing: it may override the sorting order.
#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Identity.h"
#include "host/Math.h"

namespace host {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Weak<Camera> worldCamera;
    float planeDistance = 100;
    float scaleFactor = 1;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    template <class V> void VisitFields(V& v) {
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("planeDistance", planeDistance);
        v("scaleFactor", scaleFactor);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
    }

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The camera that shows this canvas: none for overlays (and for camera canvases without one).
    Camera* EffectiveCamera() const;
    // Overlays use screen pixels as world units: the camera does not map them.
    bool UsesScreenCoordinates() const;
    // Scale factor of the root canvas, times the screen's UiScale unless it lies in the world (at least a
    // tiny positive value).
    float EffectiveScaleFactor() const;
    // Sorting order and layer of this canvas's drawing (inherited unless overridden).
    int EffectiveSortingOrder() const;
    const std::string& EffectiveSortingLayer() const;

    // Places a root canvas: size, position and scale from the screen or the camera.
    void ApplyRoot() const;
    // World point on this canvas to screen pixels, and back onto the canvas plane at the given world z.
    Vec2 WorldToScreen(Vec3 world) const;
    bool ScreenToWorld(Vec2 screen, float worldZ, Vec3& world) const;
};

HOST_ENUM(Canvas::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

}  // namespace host
