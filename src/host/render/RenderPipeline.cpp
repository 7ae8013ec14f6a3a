#include "host/render/RenderPipeline.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "host/World.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Skeleton.h"
#include "host/render/AnimatedDrawing.h"
#include "host/render/Camera.h"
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

void CollectUi(const Object& o, int order, std::vector<UiItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && c->IsEnabled() && c->overrideSorting) order = c->sortingOrder;
    else if (c && !c->IsEnabled()) return;
    for (auto* g : o.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({order, out.size(), g});
    for (Object* child : o.Children()) CollectUi(*child, order, out);
}

std::vector<const Canvas*> RootCanvases(World& world) {
    std::vector<const Canvas*> out;
    for (auto* c : world.FindAll<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return std::tuple(SortingLayers::Rank(a->sortingLayerName), a->sortingOrder) <
               std::tuple(SortingLayers::Rank(b->sortingLayerName), b->sortingOrder);
    });
    return out;
}

}  // namespace

void RenderCanvas(const Canvas& canvas, const Camera* camera, RenderDevice& device, TexelMode mode) {
    if (!canvas.GetObject()) return;
    canvas.ApplyRoot();
    std::vector<UiItem> items;
    CollectUi(*canvas.GetObject(), canvas.sortingOrder, items);
    std::stable_sort(items.begin(), items.end(), [](const UiItem& a, const UiItem& b) { return a.order < b.order; });
    RenderContext ctx{device, canvas.UsesScreenCoordinates() ? nullptr : camera, mode};
    device.BeginBatch();
    for (const UiItem& it : items) it.graphic->DrawUi(ctx);
    device.EndBatch();
}

void RenderCamera(World& world, const Camera& camera, RenderDevice& device, const CameraPass& pass) {
    device.BeginBatch();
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
    std::vector<Item> items;
    auto add = [&](const Component& c, const std::string& layer, int order, const Renderer* r, const Skeleton* s,
                   const ParticleSystem* p) {
        if (!c.IsActiveAndEnabled() || !sees(c.GetObject()->Layer())) return;
        items.push_back({SortingLayers::Rank(layer), order, c.GetObject()->Position().z, items.size(), r, s, p});
    };
    world.ForEachActiveObject([&](const Object& o) {
        for (auto* r : o.GetComponents<Renderer>()) add(*r, r->sortingLayerName, r->sortingOrder, r, nullptr, nullptr);
        for (auto* s : o.GetComponents<Skeleton>()) add(*s, s->sortingLayerName, s->sortingOrder, nullptr, s, nullptr);
        for (auto* p : o.GetComponents<ParticleSystem>())
            add(*p, p->sortingLayerName, p->sortingOrder, nullptr, nullptr, p);
        return true;
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    RenderContext ctx{device, &camera, pass.texelMode};
    for (const Item& it : items) {
        if (it.renderer) it.renderer->Draw(ctx);
        else if (it.skeleton) DrawSkeleton(*it.skeleton, ctx);
        else DrawParticles(*it.particles, ctx);
    }

    for (const Canvas* c : RootCanvases(world)) {
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) continue;
        bool shown = c->renderMode == Canvas::RenderMode::ScreenSpaceCamera ? c->worldCamera.Get() == &camera
                                                                            : sees(c->GetObject()->Layer());
        if (shown && !c->UsesScreenCoordinates()) RenderCanvas(*c, &camera, device, pass.texelMode);
    }
    device.ResetClip();
    device.EndBatch();
}

void RenderOverlayCanvases(World& world, RenderDevice& device) {
    for (const Canvas* c : RootCanvases(world))
        if (c->UsesScreenCoordinates()) RenderCanvas(*c, nullptr, device);
}

void RenderFrame(World& world, RenderDevice& device) {
    std::vector<Camera*> cams;
    for (auto* c : world.FindAll<Camera>())
        if (c->IsActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    device.BeginBatch();
    device.ResetClip();
    device.Clear(Color::Black());
    for (Camera* c : cams) {
        if (c->targetTexture) {
            c->Render();
            continue;
        }
        RenderCamera(world, *c, device);
        c->postRender.Raise(*c, device.Target());
    }
    RenderOverlayCanvases(world, device);
    device.EndBatch();
}

}  // namespace host
