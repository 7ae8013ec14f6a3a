#pragma once
// Screen and camera geometry of the current room, and screenshots.
#include <filesystem>
#include <memory>

#include "host/Math.h"

namespace host {
class PointerEventData;
class RenderTexture;
}  // namespace host

namespace OrbelSystem {

class ScreenUtil {
public:
    // The hit's world position when the pointer's current hit is valid and not on the "UI" layer; else its
    // screen position through the current room camera at depth 0; else zero. Without a record: the static
    // pointer position through the room camera (zero without one).
    static host::Vec3 WorldPositionFromPointerEvent(const host::PointerEventData* pointer);
    // Strictly inside the room camera's viewport; false without a room camera.
    static bool IsOnScreen(host::Vec3 worldPosition);
    // The position with its viewport x and y clamped to 0..1 (in a close-up always the top centre), at
    // viewport depth 0; unchanged without a room camera.
    static host::Vec3 ClampToScreen(host::Vec3 worldPosition);
    // Screen diagonal in inches; logs the screen size. 0 when the screen reports no dots per inch.
    static float ScreenInchSize();
    static std::shared_ptr<host::RenderTexture> ScreenSizedRenderTexture();
    // PNG of the whole picture, replacing any file there; false (and logged) when it cannot be written.
    static bool SaveRenderTextureToFile(const host::RenderTexture& texture, const std::filesystem::path& path);
};

}  // namespace OrbelSystem
