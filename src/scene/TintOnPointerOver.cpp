/*
 * Runs one fade coroutine at a time, which moves the shared fade time by each frame's delta and
 * repaints the targets until an end is reached. StartFade stops a running fade first, so two never
 * pull in opposite directions.
 */
#include "scene/TintOnPointerOver.h"

#include <algorithm>

#include "host/Object.h"
#include "host/World.h"

namespace OrbelSystem {

const std::vector<host::Weak<host::SpriteRenderer>>& TintOnPointerOver::targets() {
    if (_targets.empty()) _targets.emplace_back(GetComponent<host::SpriteRenderer>());
    return _targets;
}

void TintOnPointerOver::Paint(host::Color color) {
    for (auto& target : targets())
        if (target) target->color = color;
}

void TintOnPointerOver::StartFade(bool in) {
    if (currentFadeRoutine.IsRunning()) StopRoutine(currentFadeRoutine);
    currentFadeRoutine = {};
    currentFadeRoutine = StartRoutine(Fade(in));
}

host::Routine TintOnPointerOver::Fade(bool in) {
    for (bool first = true;; first = false) {
        // The first pass adds no time, so a reversed fade begins at the blend on screen: with
        // transitionTime 0.2 and currentFade 0.1 the curve is read at 0.5.
        if (!first) currentFade += in ? GetWorld().Time().deltaTime : -GetWorld().Time().deltaTime;
        if (in ? currentFade >= transitionTime : currentFade <= 0) break;
        float blend = transitionTime > 0 ? std::clamp(FadeAnimation.Evaluate(currentFade / transitionTime), 0.f, 1.f) : 1;
        Paint(host::Color::Lerp(RestTint, HighlightTint, blend));
        co_await host::NextFrame{};
    }
    currentFade = in ? transitionTime : 0;
    Paint(in ? HighlightTint : RestTint);
    currentFadeRoutine = {};
}

}  // namespace OrbelSystem
