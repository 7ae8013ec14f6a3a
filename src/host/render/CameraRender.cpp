/*
 * Runs a camera's drawing on demand, either as a normal pass or with one layer drawn through a
 * replacement effect. Both ways first settle the target, wrap it in a software device, hand the
 * scene to RenderCamera and raise postRender last, so handlers get the finished picture. When
 * there is no target or no object, a warning is logged and postRender is not raised.
 */
#include "host/Log.h"
#include "host/World.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/RenderPipeline.h"
#include "host/render/RenderSystem.h"
#include "host/render/RenderTexture.h"
#include "host/render/SoftwareRenderer.h"

namespace host {
namespace {
// The picture the camera draws into: its texture, else the current frame.
RenderTexture* TargetOf(Camera& c) {
    if (c.targetTexture) return c.targetTexture.get();
    if (RenderSystem* rs = RenderSystem::Current()) {
        RenderTexture& f = rs->FrameBuffer();
        // A frame of zero width counts as no target, so callers warn instead of drawing.
        if (f.Width() > 0) return &f;
    }
    return nullptr;
}
}  // namespace

void Camera::Render() {
    RenderTexture* target = TargetOf(*this);
    if (!target || !GetObject()) {
        Log::Warning("Camera " + (GetObject() ? GetObject()->HierarchyPath() : std::string("?")) +
                     " has nothing to render into");
        return;
    }
    SoftwareRenderer device(*target);
    RenderCamera(GetObject()->GetWorld(), *this, device);
    postRender.Raise(*this, *target);
}

void Camera::RenderWithReplacement(const std::string& effect, int layer) {
    if (!Material::EffectExists(effect)) {
        Log::Error("Unknown render effect: " + effect);
        return;
    }
    RenderTexture* target = TargetOf(*this);
    if (!target || !GetObject()) {
        Log::Warning("Camera " + (GetObject() ? GetObject()->HierarchyPath() : std::string("?")) +
                     " has nothing to render into");
        return;
    }
    World& world = GetObject()->GetWorld();
    CameraPass pass{TexelMode::WhiteCutout, layer, true};
    // The plain cutout goes straight into the target, while the outline needs a separate mask
    // first.
    if (effect == effects::kPlainWhiteCutout) {
        SoftwareRenderer device(*target);
        RenderCamera(world, *this, device, pass);
    } else {
        // Outline: the cutout of the layer as a mask, then the ring around it over what the target holds.
        RenderTexture mask(target->Width(), target->Height());
        // The mask has the target's size, so PaintOutline can match the two pixel by pixel.
        SoftwareRenderer device(mask);
        // PaintOutline paints near solid mask pixels but not on them. Clearing the mask to an
        // opaque background would make every pixel solid and leave no ring.
        pass.clear = false;
        RenderCamera(world, *this, device, pass);
        if (clearFlags == ClearFlags::SolidColor) {
            SoftwareRenderer clearer(*target);
            // The clip keeps the clear inside this camera's rectangle, so the rest of a shared
            // target survives.
            clearer.SetClip(PixelRect());
            clearer.Clear(backgroundColor);
        }
        PaintOutline(mask, *target, outlineWidth, outlineColor);
    }
    postRender.Raise(*this, *target);
}

}  // namespace host
