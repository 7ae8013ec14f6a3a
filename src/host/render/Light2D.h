#pragma once
// A 2D light a camera draws over the scene renderers it sees, before its canvases.
//
// - Global: the scene is dimmed to `intensity` (1 leaves it as drawn, 0 is black); several global lights
//   multiply. Its colour is not used.
// - Point: a round glow of `color` around the object, `radius` world units wide, strongest (alpha
//   `intensity`, at most 1) at the centre and gone at the edge; drawn after the dimming, so a lamp shines
//   in a dark room.
// A light draws while it is enabled and its object active, like any renderer.
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/render/RenderContext.h"

namespace host {

class World;

class Light2D : public Component {
public:
    enum class LightType { Global = 0, Point = 1 };

    LightType lightType = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float radius = 1;

    template <class V>
    void VisitFields(V& v) {
        v("lightType", lightType);
        v("color", color);
        v("intensity", intensity);
        v("radius", radius);
    }
};
HOST_ENUM(Light2D::LightType, Global, Point);

// The lights of the world that the context's camera sees (onlyLayer >= 0: that layer alone).
void DrawLights(const World& world, const RenderContext& context, int onlyLayer);

}  // namespace host
