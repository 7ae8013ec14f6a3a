#include "host/render/RenderTypes.h"

#include "host/TypeRegistry.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "host/render/ShapeRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace host {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = TypeRegistry<Component>;
    R::Register<Camera>("Camera");
    R::Register<SpriteRenderer>("SpriteRenderer");
    R::Register<LineRenderer>("LineRenderer");
    R::Register<ShapeRenderer>("ShapeRenderer");
    R::Register<Canvas>("Canvas");
    R::Register<CanvasGroup>("CanvasGroup");
    R::Register<RectTransform>("RectTransform");
    R::Register<Image>("Image");
    R::Register<Text>("Text");
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    R::Register<GridLayoutGroup>("GridLayoutGroup");
    R::Register<LayoutElement>("LayoutElement");
}

}  // namespace host
