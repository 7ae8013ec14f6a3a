/*
 * Fills the component registry with the toolkit's types, each under the text name given here, at
 * the first call only.
 */
#include "host/ui/UiToolkitTypes.h"

#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

namespace host {

void RegisterUiToolkitTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a further call returns without registering a name twice.
    done = true;
    using R = TypeRegistry<Component>;
    // The name is a separate string from the type, so renaming a class leaves its registered name
    // as it was.
    R::Register<Canvas>("Canvas");
    R::Register<CanvasGroup>("CanvasGroup");
    R::Register<RectTransform>("RectTransform");
    R::Register<Image>("Image");
    R::Register<Text>("Text");
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    R::Register<GridLayoutGroup>("GridLayoutGroup");
    R::Register<LayoutElement>("LayoutElement");
    R::Register<Button>("Button");
    R::Register<Toggle>("Toggle");
    R::Register<Slider>("Slider");
    R::Register<ScrollRect>("ScrollRect");
}

}  // namespace host
