#include "host/input/GraphicRaycaster.h"

#include "host/Object.h"
#include "host/Scratch.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"
#include "host/render/SortingLayers.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

struct Hit {
    Object* object;
    int depth;
};

// Depth-first in drawing order over the whole root canvas, so that the depths of the casters under one root
// compare; only the own canvas's graphics are hit, nested canvases with their own caster are left to it.
void Collect(Object& o, const Canvas* own, bool mine, Vec2 screen, int& order, std::vector<Hit>& hits) {
    if (!o.ActiveInHierarchy()) return;
    if (Canvas* c = o.GetComponent<Canvas>(); c == own) {
        mine = true;
    } else if (c) {
        auto* caster = o.GetComponent<GraphicRaycaster>();
        if (caster && caster->IsActiveAndEnabled()) mine = false;
    }
    ++order;
    if (mine && GraphicRaycaster::IsRaycastTarget(o)) {
        auto* rt = o.GetComponent<RectTransform>();
        if (rt && rt->ContainsScreenPoint(screen) && CanvasGroup::BlocksRaycastsOf(o)) hits.push_back({&o, order});
    }
    // Walked in place: a pointer frame over a canvas allocates nothing.
    o.ForEachChild([&](Object& child) { Collect(child, own, mine, screen, order, hits); });
}

}  // namespace

Canvas* GraphicRaycaster::OwnCanvas() const { return GetObject() ? GetObject()->GetComponent<Canvas>() : nullptr; }

std::optional<float> GraphicRaycaster::EventCameraDepth() const {
    Canvas* c = OwnCanvas();
    if (!c || c->UsesScreenCoordinates()) return std::nullopt;
    if (Camera* cam = c->EffectiveCamera()) return cam->depth;
    return std::nullopt;
}

int GraphicRaycaster::SortOrderPriority() const {
    Canvas* c = OwnCanvas();
    return c && c->UsesScreenCoordinates() ? c->EffectiveSortingOrder() : kNoPriority;
}

int GraphicRaycaster::RenderOrderPriority() const { return kNoPriority; }

const void* GraphicRaycaster::RootId() const {
    Canvas* c = OwnCanvas();
    return c ? static_cast<const void*>(c->RootCanvas()) : this;
}

void GraphicRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    Canvas* canvas = OwnCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Camera* cam = canvas->UsesScreenCoordinates() ? nullptr : canvas->EffectiveCamera();
    if (cam) {
        // Outside the camera's view nothing on its canvas is hit.
        Vec3 vp = cam->ScreenToViewportPoint(Vec3(pointer.position));
        if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return;
    }
    Scratch<Hit> scratch;
    std::vector<Hit>& hits = *scratch;
    // Room for a crowded panel from the first frame, so a pointer moving over more graphics than before
    // does not grow the lists mid-frame.
    constexpr size_t kRoom = 64;
    if (hits.capacity() < kRoom) hits.reserve(kRoom);
    if (results.capacity() < kRoom) results.reserve(kRoom);
    int order = 0;
    Object* root = canvas->RootCanvas()->GetObject();
    Collect(root ? *root : *GetObject(), canvas, false, pointer.position, order, hits);

    const int layer = SortingLayers::Rank(canvas->EffectiveSortingLayer());
    const int sortingOrder = canvas->EffectiveSortingOrder();
    // Topmost first.
    for (size_t i = hits.size(); i-- > 0;) {
        RaycastResult r;
        r.object = hits[i].object;
        r.SetModule(this);
        r.depth = hits[i].depth;
        r.sortingLayer = layer;
        r.sortingOrder = sortingOrder;
        r.screenPosition = pointer.position;
        r.index = static_cast<float>(results.size());
        if (cam) {
            Vec3 world;
            if (canvas->ScreenToWorld(pointer.position, hits[i].object->Position().z, world)) r.worldPosition = world;
            Vec3 camPos = cam->GetObject() ? cam->GetObject()->Position() : Vec3{};
            r.distance = r.worldPosition.z - camPos.z;
        } else {
            r.worldPosition = Vec3(pointer.position);
        }
        results.push_back(r);
    }
}

}  // namespace host
