#include "host/input/InputTypes.h"

#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "host/input/EventSystem.h"
#include "host/input/GraphicRaycaster.h"
#include "host/input/PointerInputModule.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Slider.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Toggle.h"

namespace host {

void RegisterInputTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = TypeRegistry<Component>;
    R::Register<EventSystem>("EventSystem");
    R::Register<PointerInputModule>("PointerInputModule");
    R::Register<GraphicRaycaster>("GraphicRaycaster");
    R::Register<Button>("Button");
    R::Register<Toggle>("Toggle");
    R::Register<Slider>("Slider");
    R::Register<ScrollRect>("ScrollRect");
}

}  // namespace host
