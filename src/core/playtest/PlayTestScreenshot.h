#pragma once
// One picture of what the current room camera sees, for the play-test files. The texture is made at screen
// size on first use and kept by the caller; without a facade or room camera there is no picture.
#include <cstdint>
#include <memory>
#include <string_view>

namespace host {
class Camera;
class RenderTexture;
}

namespace OrbelSystem {

// path is below the persistent data folder ("Tests/Reports/<stamp>/evt_0.png"); its folder is made when missing.
bool SavePlayTestScreenshot(std::shared_ptr<host::RenderTexture>& texture, std::uint32_t layerMask, std::string_view path);
// The same picture of a given camera.
bool SaveCameraPicture(host::Camera& camera, std::shared_ptr<host::RenderTexture>& texture, std::uint32_t layerMask,
                       std::string_view path);

}  // namespace OrbelSystem
