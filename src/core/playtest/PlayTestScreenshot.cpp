/*
 * Renders one camera's view into a texture and writes that to an image file.
 * SavePlayTestScreenshot picks the content's main camera and hands over to SaveCameraPicture,
 * which does the work for whichever camera it is given. The caller's texture pointer is filled
 * when empty and reused on later calls.
 */
#include "core/playtest/PlayTestScreenshot.h"

#include <string>

#include "core/content/Content.h"
#include "core/input/ScreenUtil.h"
#include "host/Storage.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"

namespace OrbelSystem {

bool SavePlayTestScreenshot(std::shared_ptr<host::RenderTexture>& texture, std::uint32_t layerMask, std::string_view path) {
    host::Camera* camera = Content::Instance() ? Content::Instance()->MainCamera() : nullptr;
    // Leaves before a texture or folder is made.
    if (!camera || !camera->IsAlive()) return false;
    return SaveCameraPicture(*camera, texture, layerMask, path);
}

bool SaveCameraPicture(host::Camera& camera, std::shared_ptr<host::RenderTexture>& texture, std::uint32_t layerMask,
                       std::string_view path) {
    if (!texture) texture = ScreenUtil::ScreenSizedRenderTexture();
    const std::string relative(path);
    const size_t slash = relative.rfind('/');
    // For "Tests/Reports/a/evt_0.png" this makes "Tests/Reports/a"; a path without a slash needs
    // no folder.
    if (slash != std::string::npos) host::Storage::CreateDirectory(relative.substr(0, slash));
    auto file = host::Storage::FullPath(relative);
    if (!file) return false;
    // Render once into the texture with the wanted layers, then give the camera back its own settings.
    auto target = camera.targetTexture;
    const std::uint32_t mask = camera.cullingMask;
    camera.targetTexture = texture;
    camera.cullingMask = layerMask;
    camera.Render();
    // Without this the camera would go on drawing into the texture.
    camera.targetTexture = std::move(target);
    camera.cullingMask = mask;
    return ScreenUtil::SaveRenderTextureToFile(*texture, *file);
}

}  // namespace OrbelSystem
