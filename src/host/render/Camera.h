#pragma once
// Orthographic 2D camera. It looks along +z from its object's position; it sees the objects whose layer is
// in its culling mask and draws them into its target texture, or into the screen frame when it has none.
// Screen points are pixels with the origin at the bottom left; their z is the distance in front of the
// camera. Viewport points run from 0 to 1 over the camera's own rectangle.
#include <cstdint>
#include <memory>
#include <string>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Layers.h"
#include "host/Math.h"

namespace host {

class RenderTexture;

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    std::uint32_t cullingMask = Layers::kAll;
    float depth = 0;                 // cameras draw in increasing depth
    Rect rect{0, 0, 1, 1};           // viewport rectangle on the screen, in fractions
    std::shared_ptr<RenderTexture> targetTexture;

    // Raised after the camera has drawn, with the picture it drew into.
    Event<Camera&, RenderTexture&> postRender;

    template <class V> void VisitFields(V& v) {
        v("orthographicSize", orthographicSize);
        v("backgroundColor", backgroundColor);
        v("clearFlags", clearFlags);
        v("cullingMask", cullingMask);
        v("depth", depth);
        v("rect", rect);
    }

    // The enabled camera tagged "MainCamera" that is active in the current world (the first one found),
    // else none.
    static Camera* Main();
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Pixel rectangle on its target (the texture, or the screen).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // World-space size of the view.
    Vec2 ViewSize() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // Takes over every setting of the other camera (and its object's position and rotation).
    void CopyFrom(const Camera& other);

    // Draws the camera's view now into its target texture (or the screen frame when it has none).
    void Render();
    // Draws only the objects on one layer, each through the named replacement effect
    // ("Outline/SpriteOutline", "Outline/PlainWhiteCutout"); an unknown effect is logged and nothing drawn.
    void RenderWithReplacement(const std::string& effect, int layer);
    // Outline effect settings.
    Color outlineColor = Color::White();
    int outlineWidth = 2;
};

HOST_ENUM(Camera::ClearFlags, SolidColor, DepthOnly, Nothing);

}  // namespace host
