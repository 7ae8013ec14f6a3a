#pragma once
// The rendering service of a world: in the render phase it draws the frame (screen-sized) through the
// screen device, by default a software renderer into its own picture. A window back end replaces the
// device. Cameras without a texture that render on demand draw into the current frame.
#include <memory>

#include "host/System.h"
#include "host/render/RenderDevice.h"
#include "host/render/RenderTexture.h"
#include "host/render/SoftwareRenderer.h"

namespace host {

class World;

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The system of the current world, if any.
    static RenderSystem* Current();

    void Render() override;
    // Draws the frame now (also usable outside the player loop).
    void RenderNow();

    const RenderTexture& Frame() const { return frame_; }
    RenderDevice& Device() { return device_ ? *device_ : software_; }
    // A device drawing into Frame() and showing it (the window); null restores the plain software device.
    void SetScreenDevice(RenderDevice* device) { device_ = device; }
    RenderTexture& FrameBuffer() { return frame_; }

private:
    World& world_;
    RenderTexture frame_;
    SoftwareRenderer software_{frame_};
    RenderDevice* device_ = nullptr;
};

}  // namespace host
