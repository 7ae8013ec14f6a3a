/*
 * Adds the rendering components to the component type table under their names; a static flag makes
 * the second and later calls return at once, so no type is registered twice.
 */
#include "host/render/RenderTypes.h"

#include "host/TypeRegistry.h"
#include "host/render/Camera.h"
#include "host/render/Light2D.h"
#include "host/render/LineRenderer.h"
#include "host/render/ShapeRenderer.h"
#include "host/render/SpriteRenderer.h"

namespace host {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = TypeRegistry<Component>;
    R::Register<Camera>("Camera");
    R::Register<SpriteRenderer>("SpriteRenderer");
    R::Register<Light2D>("Light2D");
    R::Register<LineRenderer>("LineRenderer");
    R::Register<ShapeRenderer>("ShapeRenderer");
}

}  // namespace host
