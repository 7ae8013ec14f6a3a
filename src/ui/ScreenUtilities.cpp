/*
 * Independent helper components that adjust a canvas transform, a font size, a frame rate text and
 * a clock. They share no state; each works on its own object or on the texts assigned to it,
 * driven by the host's create, enable and frame calls.
 */
#include "ui/ScreenUtilities.h"

#include <cstdio>

#include "core/input/ScreenUtil.h"
#include "host/DateTime.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/ui/Text.h"

namespace OrbelSystem {

void CanvasCenterer::OnCreate() {
    if (constantScale) originalScale = GetObject()->LocalScale();
}

void CanvasCenterer::OnLateFrame() {
    host::Object* object = GetObject();
    if (constantScale) {
        const host::Vec3 world = object->LossyScale();
        // A zero scale on any axis skips the correction, which also keeps the divisions below from
        // meeting a zero parent scale.
        if (world.x * world.y * world.z > 0) {
            const host::Object* parent = object->Parent();
            const host::Vec3 p = parent ? parent->LossyScale() : host::Vec3{1, 1, 1};
            // An original x of 1 under a parent scaled by 2 becomes 0.5, so the world scale is 1
            // again; z keeps its original local value.
            object->SetLocalScale({originalScale.x / p.x, originalScale.y / p.y, originalScale.z});
        }
    }
    object->SetPosition({0, 0, 0});
    object->SetRotation(host::Quat::Identity());
}

void ScreenTextScaler::OnEnable() {
    if (auto* text = GetComponent<host::Text>())
        text->fontSize = ScreenUtil::ScreenInchSize() < treshold ? enlargedSize : normalSize;
}

void ShowFramerate::OnFrame() {
    const float dt = host::Time::UnscaledDeltaTime();
    // The first sample is taken whole, later ones move the average a tenth of the way: 0.020
    // followed by 0.030 gives 0.021.
    smoothed_ = smoothed_ == 0 ? dt : smoothed_ + (dt - smoothed_) * 0.1f;
    sinceUpdate_ += dt;
    if (sinceUpdate_ < UpdateTime || smoothed_ <= 0) return;
    sinceUpdate_ = 0;
    // A hair over the quotient, so 30 frames of a float thirtieth read 30 and not 29.
    if (auto* text = GetComponent<host::Text>()) text->text = "fps" + std::to_string(int(1.0 / smoothed_ + 1e-4));
}

void GetSystemTime::OnEnable() {
    const host::LocalDateTime now = host::DateTime::Now();
    // Room for two digits and the terminating zero.
    char buffer[3];
    if (hours) {
        std::snprintf(buffer, sizeof buffer, "%02d", now.hour);
        hours->text = buffer;
    }
    if (minutes) {
        std::snprintf(buffer, sizeof buffer, "%02d", now.minute);
        minutes->text = buffer;
    }
}

void GetSystemTime::OnFrame() {
    t += host::Time::DeltaTime();
    if (t >= 1) {
        t = 0;
        on(!_on);
    }
}

// The colour follows the value before the write, as the blink has always looked.
void GetSystemTime::on(bool value) {
    if (separator) separator->color = host::Color{0, 0, 0, _on ? 1.0f : 0.0f};
    _on = value;
}

}  // namespace OrbelSystem
