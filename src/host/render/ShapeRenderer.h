#pragma once
// Filled placeholder shapes in the object's local space: a rectangle or an ellipse of a size around the
// object's position, or a polygon through local points.
#include <span>
#include <vector>

#include "host/Fields.h"
#include "host/render/Renderer.h"

namespace host {

class ShapeRenderer : public Renderer {
public:
    enum class Shape { Rectangle, Ellipse, Polygon };

    Shape shape = Shape::Rectangle;
    Vec2 size{1, 1};              // rectangle and ellipse, world units before the object's scale
    std::vector<Vec2> points;     // polygon
    Color color = Color::White();

    template <class V> void VisitFields(V& v) {
        Renderer::VisitFields(v);
        v("shape", shape);
        v("size", size);
        v("points", points);
        v("color", color);
    }

    // Outline in local space; valid until the fields change. Rectangles and ellipses are built once per
    // shape and size, not per frame.
    std::span<const Vec2> LocalOutline() const;
    void Draw(const RenderContext& context) const override;

private:
    mutable std::vector<Vec2> outline_;
    mutable Shape outlineShape_ = Shape::Polygon;  // Polygon: nothing built yet
    mutable Vec2 outlineSize_{};
};

HOST_ENUM(ShapeRenderer::Shape, Rectangle, Ellipse, Polygon);

}  // namespace host
