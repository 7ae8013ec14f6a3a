#pragma once
// Outline overlay of a room camera, on the same object: on request it draws a ring in the facade's
// outline colour around everything on the render layer "Outline" over the camera's picture, and fades it
// out over fadeSpeed seconds.
//
// - A hidden silhouette camera (a child of the room camera) draws the layer as white cut-outs into a
//   screen-sized texture; the outline effect paints the ring from that mask over the picture.
// - The silhouette camera, the textures and the material exist only while a highlight runs; they are made
//   anew for each highlight, so a screen-size change between highlights is picked up.
#include <memory>

#include "host/Component.h"
#include "host/Routine.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"

namespace host {
class Camera;
class Object;
}  // namespace host

namespace OrbelSystem {

class SystemCameraOutline : public host::Component {
public:
    static constexpr const char* kLayer = "Outline";
    float fadeSpeed = 2;  // seconds of the fade-out

    template <class V>
    void VisitFields(V& v) {
        v("fadeSpeed", fadeSpeed);
    }

    host::Camera* cam();
    bool highlight() const { return _highlight; }
    // Setting false releases the silhouette camera, the textures and the material.
    void highlight(bool value);
    // Restarts the fade at full colour.
    void StartHighlight();
    // Composites the outline over the picture the camera drew (its render hook).
    void OnRendered(host::RenderTexture& picture);

    host::Camera* outlineCamera() const;
    const host::Material* outlineMaterial() const { return material_.get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    host::Routine Fade();
    void Release();
    void EnsureResources(const host::RenderTexture& picture);

    host::Weak<host::Camera> cam_;
    bool _highlight = false;
    host::Weak<host::Object> outlineCamera_;
    std::shared_ptr<host::RenderTexture> mask_;
    std::unique_ptr<host::Material> material_;
    host::RoutineHandle fade_;
};

}  // namespace OrbelSystem
