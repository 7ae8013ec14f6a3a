#pragma once
// What gets drawn where. A camera draws, within its viewport: its background, the scene renderers,
// skeletons and particle systems it sees (sorting layer, sorting order, then farther z first, then scene
// order), its 2D lights (Light2D.h), then the canvases shown through it (camera canvases naming it, world canvases on a layer it sees).
// A frame is every enabled camera by depth, then the overlay canvases by sorting order. Each pass is one
// device batch.
#include "host/render/RenderDevice.h"

namespace host {

class Camera;
class Canvas;
class World;

struct CameraPass {
    TexelMode texelMode = TexelMode::Tinted;
    int onlyLayer = -1;  // draw objects on this layer alone (ignoring the culling mask); -1: culling mask
    bool clear = true;   // apply the camera's clear flags
};

void RenderCamera(World& world, const Camera& camera, RenderDevice& device, const CameraPass& pass = {});
// Draws one root canvas's graphics (camera null: overlay coordinates).
void RenderCanvas(const Canvas& canvas, const Camera* camera, RenderDevice& device,
                  TexelMode mode = TexelMode::Tinted);
void RenderOverlayCanvases(World& world, RenderDevice& device);
// The whole frame into the device's target: cameras with their own texture draw there first.
void RenderFrame(World& world, RenderDevice& device);

}  // namespace host
