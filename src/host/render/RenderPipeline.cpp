/*
 * Turns the world into draw calls on a device. RenderFrame sorts the active cameras, lets those
 * with a texture of their own render themselves, runs RenderCamera for the rest and finishes with
 * the overlay canvases. The passes gather what they draw into scratch lists, tag the entries with
 * their position in the list and sort with that position as the last key. Batches opened here
 * nest, so a device may hold drawing back until the outermost one ends.
 */
#include "host/render/RenderPipeline.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "host/Scratch.h"
#include "host/World.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Skeleton.h"
#include "host/render/AnimatedDrawing.h"
#include "host/render/Camera.h"
#include "host/render/Light2D.h"
#include "host/render/Renderer.h"
#include "host/render/SortingLayers.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"

namespace host {
namespace {

struct UiItem {
    int order;
    size_t index;
    const Graphic* graphic;
};

// Walks the hierarchy depth first, an object's own graphics before its children's, so at equal
// order children paint over their parents and later siblings over earlier ones. An inactive object
// or a disabled canvas drops its whole subtree.
void CollectUi(const Object& o, int order, std::vector<UiItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    // An overriding canvas replaces the order for itself and what lies below it: under a root at
    // 0, a nested canvas at 5 has its graphics sorted after those left at 0.
    if (auto* c = o.GetComponent<Canvas>(); c && c->IsEnabled() && c->overrideSorting) order = c->sortingOrder;
    else if (c && !c->IsEnabled()) return;
    o.ForEachComponent<Graphic>([&](const Graphic& g) {
        if (g.IsActiveAndEnabled()) out.push_back({order, out.size(), &g});
    });
    o.ForEachChild([&](const Object& child) { CollectUi(child, order, out); });
}

// Sorting layer and order; ties keep scene order (sorted with an index: a stable sort would allocate).
struct RootCanvas {
    int layer, order;
    size_t index;
    const Canvas* canvas;
};

void RootCanvases(World& world, std::vector<RootCanvas>& out) {
    world.ForEachComponent<Canvas>([&](const Canvas& c) {
        // Nested canvases are left out because CollectUi reaches them from their root; listing
        // them here as well would draw them twice.
        if (c.IsActiveAndEnabled() && c.IsRootCanvas())
            out.push_back({SortingLayers::Rank(c.sortingLayerName), c.sortingOrder, out.size(), &c});
    });
    std::sort(out.begin(), out.end(), [](const RootCanvas& a, const RootCanvas& b) {
        return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
    });
}

}  // namespace

void RenderCanvas(const Canvas& canvas, const Camera* camera, RenderDevice& device, TexelMode mode) {
    if (!canvas.GetObject()) return;
    canvas.ApplyRoot();
    Scratch<UiItem> items;
    CollectUi(*canvas.GetObject(), canvas.sortingOrder, *items);
    std::sort(items->begin(), items->end(),
              [](const UiItem& a, const UiItem& b) { return std::tie(a.order, a.index) < std::tie(b.order, b.index); });
    // Without a camera, ToPixels hands x and y through unchanged, which is what a canvas laid out
    // in screen coordinates needs.
    RenderContext ctx{device, canvas.UsesScreenCoordinates() ? nullptr : camera, mode};
    device.BeginBatch();
    for (const UiItem& it : *items) it.graphic->DrawUi(ctx);
    device.EndBatch();
}

void RenderCamera(World& world, const Camera& camera, RenderDevice& device, const CameraPass& pass) {
    device.BeginBatch();
    // The clip has to be set before clearing, since Clear fills only the clip: a camera covering
    // the left half must leave the right half as it was.
    device.SetClip(camera.PixelRect());
    if (pass.clear && camera.clearFlags == Camera::ClearFlags::SolidColor) device.Clear(camera.backgroundColor);
    auto sees = [&](int layer) { return pass.onlyLayer >= 0 ? layer == pass.onlyLayer : camera.SeesLayer(layer); };

    // Renderers, skeletons and particle systems, in scene order, then sorted together.
    struct Item {
        int layer, order;
        float z;
        size_t index;
        const Renderer* renderer;
        const Skeleton* skeleton;
        const ParticleSystem* particles;
    };
    Scratch<Item> items;
    auto add = [&](const Component& c, const std::string& layer, int order, const Renderer* r, const Skeleton* s,
                   const ParticleSystem* p) {
        if (!c.IsActiveAndEnabled() || !sees(c.GetObject()->Layer())) return;
        // The list size before the push serves as the index, so it counts up in scene order across
        // all three kinds of item.
        items->push_back({SortingLayers::Rank(layer), order, c.GetObject()->Position().z, items->size(), r, s, p});
    };
    world.ForEachActiveObject([&](const Object& o) {
        o.ForEachComponent<Renderer>(
            [&](const Renderer& r) { add(r, r.sortingLayerName, r.sortingOrder, &r, nullptr, nullptr); });
        o.ForEachComponent<Skeleton>(
            [&](const Skeleton& s) { add(s, s.sortingLayerName, s.sortingOrder, nullptr, &s, nullptr); });
        o.ForEachComponent<ParticleSystem>(
            [&](const ParticleSystem& p) { add(p, p.sortingLayerName, p.sortingOrder, nullptr, nullptr, &p); });
        return true;
    });
    std::sort(items->begin(), items->end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // With equal layer and order, an item at z 10 is painted before one at z 2 and ends up
        // underneath.
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    RenderContext ctx{device, &camera, pass.texelMode};
    for (const Item& it : *items) {
        // Exactly one of the three pointers is set per item, so the last branch can dereference
        // particles without a test.
        if (it.renderer) it.renderer->Draw(ctx);
        else if (it.skeleton) DrawSkeleton(*it.skeleton, ctx);
        else DrawParticles(*it.particles, ctx);
    }
    // Lights come after the sorted items and before the canvases, so the canvases are painted over
    // the lit scene.
    DrawLights(world, ctx, pass.onlyLayer);

    Scratch<RootCanvas> canvases;
    RootCanvases(world, *canvases);
    for (const RootCanvas& root : *canvases) {
        const Canvas* c = root.canvas;
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) continue;
        bool shown = c->renderMode == Canvas::RenderMode::ScreenSpaceCamera ? c->worldCamera.Get() == &camera
                                                                            : sees(c->GetObject()->Layer());
        // A canvas that uses screen coordinates is left to RenderOverlayCanvases whatever its
        // render mode; drawing it here too would show it twice.
        if (shown && !c->UsesScreenCoordinates()) RenderCanvas(*c, &camera, device, pass.texelMode);
    }
    device.ResetClip();
    device.EndBatch();
}

void RenderOverlayCanvases(World& world, RenderDevice& device) {
    Scratch<RootCanvas> canvases;
    RootCanvases(world, *canvases);
    for (const RootCanvas& root : *canvases)
        if (root.canvas->UsesScreenCoordinates()) RenderCanvas(*root.canvas, nullptr, device);
}

void RenderFrame(World& world, RenderDevice& device) {
    // Cameras with their own texture first, then by depth; ties keep scene order.
    struct Cam {
        bool ownTexture;
        float depth;
        size_t index;
        Camera* camera;
    };
    Scratch<Cam> cams;
    world.ForEachComponent<Camera>([&](Camera& c) {
        if (c.IsActiveAndEnabled()) cams->push_back({c.targetTexture != nullptr, c.depth, cams->size(), &c});
    });
    std::sort(cams->begin(), cams->end(), [](const Cam& a, const Cam& b) {
        // Returning a.ownTexture puts true before false, so the cameras with textures are done
        // before the ones that draw into the frame.
        if (a.ownTexture != b.ownTexture) return a.ownTexture;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    device.BeginBatch();
    // A clip left by earlier drawing would keep the black fill from covering the whole target.
    device.ResetClip();
    device.Clear(Color::Black());
    for (const Cam& cam : *cams) {
        Camera* c = cam.camera;
        if (c->targetTexture) {
            c->Render();
            continue;
        }
        RenderCamera(world, *c, device);
        // Target() makes the software renderer flush what it has recorded, so handlers get this
        // camera's finished pixels although the batch is still open.
        c->postRender.Raise(*c, device.Target());
    }
    RenderOverlayCanvases(world, device);
    device.EndBatch();
}

}  // namespace host
