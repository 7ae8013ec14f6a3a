/*
 * Converts between screen, viewport and world positions through the room camera, which is asked
 * for anew in each call, so a change of room takes effect at once. Without a camera the
 * conversions still answer, with a hit's own position, zero, false or the position unchanged. The
 * other helpers use the screen's size in pixels or pass a texture on to be saved.
 */
#include "core/input/ScreenUtil.h"

#include <cmath>
#include <string>

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/render/Screen.h"

namespace OrbelSystem {

using host::Vec3;

namespace {
// The current room's camera as the facade reports it; none without a facade, a room or a camera.
host::Camera* RoomCamera() {
    Content* content = Content::Instance();
    host::Camera* cam = content ? content->MainCamera() : nullptr;
    // A camera that is no longer alive counts as none, so callers need to test for null only.
    return cam && cam->IsAlive() ? cam : nullptr;
}
}  // namespace

Vec3 ScreenUtil::WorldPositionFromPointerEvent(const host::PointerEventData* pointer) {
    host::Camera* cam = RoomCamera();
    if (!pointer) return cam ? cam->ScreenToWorldPoint(Vec3(OrbelInput::pointerPosition(), 0)) : Vec3{};
    const auto& hit = pointer->pointerCurrentRaycast;
    // A hit on the "UI" layer is passed over, and the pointer's screen position is used instead.
    if (hit.IsValid() && hit.GameObject()->Layer() != host::Layers::NameToLayer("UI")) return hit.worldPosition;
    if (cam) return cam->ScreenToWorldPoint(Vec3(pointer->position, 0));
    return {};
}

bool ScreenUtil::IsOnScreen(Vec3 worldPosition) {
    host::Camera* cam = RoomCamera();
    if (!cam) return false;
    Vec3 vp = cam->WorldToViewportPoint(worldPosition);
    // The bounds are strict: a viewport x of exactly 1, which ClampToScreen can produce, counts as
    // off screen.
    return vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1;
}

Vec3 ScreenUtil::ClampToScreen(Vec3 worldPosition) {
    host::Camera* cam = RoomCamera();
    if (!cam) return worldPosition;
    // The facade exists here, as RoomCamera gives a camera only through it.
    if (Content::Instance()->InCloseup()) return cam->ViewportToWorldPoint({0.5f, 1, 0});
    Vec3 vp = cam->WorldToViewportPoint(worldPosition);
    // A viewport position of (1.3, 0.4) becomes (1, 0.4).
    return cam->ViewportToWorldPoint({host::Clamp01(vp.x), host::Clamp01(vp.y), 0});
}

float ScreenUtil::ScreenInchSize() {
    const int w = host::Screen::Width(), h = host::Screen::Height();
    const float dpi = host::Screen::Dpi();
    host::Log::Info("Screen Size: " + std::to_string(w) + "x" + std::to_string(h) + "px @ " + host::FloatToText(dpi));
    // Written as a negation so that a NaN is caught along with zero and negative values before the
    // division.
    if (!(dpi > 0)) {
        host::Log::Error("The screen reports no dots per inch; its size in inches is unknown.");
        return 0;
    }
    const float x = static_cast<float>(w) / dpi, y = static_cast<float>(h) / dpi;
    // 1920x1080 pixels at 96 dots per inch are 20 by 11.25 inches, a diagonal of about 22.9.
    return std::sqrt(x * x + y * y);
}

std::shared_ptr<host::RenderTexture> ScreenUtil::ScreenSizedRenderTexture() {
    return std::make_shared<host::RenderTexture>(host::Screen::Width(), host::Screen::Height());
}

bool ScreenUtil::SaveRenderTextureToFile(const host::RenderTexture& texture, const std::filesystem::path& path) {
    return texture.SavePng(path);
}

}  // namespace OrbelSystem
