/*
 * Places a background layer from the position OnStart saved, not from its last one, so shifts
 * don't add up over frames.
 */
#include "world/Parallax.h"

#include "core/content/Content.h"
#include "host/Object.h"
#include "host/render/Camera.h"

namespace OrbelSystem {

void Parallax::OnFrame() {
    const Content* facade = Content::Instance();
    const host::Camera* camera = facade ? facade->MainCamera() : nullptr;
    if (!camera) return;
    const host::Vec3 at = camera->GetObject()->Position();
    // Start x 3, camera x 10 and amount 0.5 give x -2.
    GetObject()->SetPosition(
        {startPosition.x - at.x * parallaxAmount, startPosition.y - at.y * parallaxAmount, 0});
}

}  // namespace OrbelSystem
