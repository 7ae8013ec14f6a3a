#pragma once
// A background layer shifted against the room camera, so that distant layers seem to move more slowly:
// each frame it stands at its start position minus the camera's position times parallaxAmount, at z = 0.
// Without a running facade or a current room camera it stays where it is.
#include "host/Component.h"
#include "host/Math.h"
#include "host/Object.h"

namespace OrbelSystem {

class Parallax : public host::Component {
public:
    float parallaxAmount = 0;  // 0 keeps the layer still in the world
    host::Vec3 startPosition{};

    template <class V>
    void VisitFields(V& v) {
        v("parallaxAmount", parallaxAmount);
    }

protected:
    void OnStart() override { startPosition = GetObject()->Position(); }
    void OnFrame() override;
};

}  // namespace OrbelSystem
