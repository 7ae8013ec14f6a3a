#pragma once
// Base of scene renderers. Drawing order within a camera: sorting layer, then sorting order, then depth
// (larger z, farther from the camera, first); ties keep scene order.
#include <string>

#include "host/Component.h"
#include "host/render/RenderContext.h"

namespace host {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    template <class V> void VisitFields(V& v) {
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }

    virtual void Draw(const RenderContext& context) const = 0;
};

}  // namespace host
