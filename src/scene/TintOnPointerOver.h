#pragma once
// Tints sprites toward a highlight colour while the pointer is over the object and back when it leaves or
// is released, eased by a curve. Both directions share `currentFade`, so a fade reversed halfway goes back
// from the blend it reached. Without targets, the object's own sprite is tinted.
#include <vector>

#include "host/Component.h"
#include "host/Curve.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Routine.h"
#include "host/input/PointerHandlers.h"
#include "host/render/SpriteRenderer.h"

namespace OrbelSystem {

class TintOnPointerOver : public host::Component,
                          public host::IPointerEnterHandler,
                          public host::IPointerExitHandler,
                          public host::IPointerUpHandler {
public:
    std::vector<host::Weak<host::SpriteRenderer>> _targets;
    host::Color RestTint{1, 1, 1, 1};
    host::Color HighlightTint{1, 0, 0, 1};
    float transitionTime = 0.2f;  // seconds of a full fade
    host::Curve FadeAnimation = host::Curve::EaseInOut(0, 0, 1, 1);
    host::RoutineHandle currentFadeRoutine;
    float currentFade = 0;  // 0 at rest, transitionTime highlighted

    template <class V>
    void VisitFields(V& v) {
        v("_targets", _targets);
        v("RestTint", RestTint);
        v("HighlightTint", HighlightTint);
        v("transitionTime", transitionTime);
        v("FadeAnimation", FadeAnimation);
    }

    const std::vector<host::Weak<host::SpriteRenderer>>& targets();
    void FadeIn() { StartFade(true); }
    void FadeOut() { StartFade(false); }

    void OnPointerEnter(host::PointerEventData&) override { FadeIn(); }
    void OnPointerExit(host::PointerEventData&) override { FadeOut(); }
    void OnPointerUp(host::PointerEventData&) override { FadeOut(); }

private:
    void StartFade(bool in);
    host::Routine Fade(bool in);
    void Paint(host::Color color);
};

}  // namespace OrbelSystem
