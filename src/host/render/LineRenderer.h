#pragma once
// A polyline of constant width through world-space points (or points relative to the object).
#include <vector>

#include "host/render/Renderer.h"

namespace host {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float width = 0.1f;  // world units
    Color color = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    template <class V> void VisitFields(V& v) {
        Renderer::VisitFields(v);
        v("positions", positions);
        v("width", width);
        v("color", color);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
    }

    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void Draw(const RenderContext& context) const override;
};

}  // namespace host
