/*
 * Derives a rectangle's size and position from its parent chain on demand and keeps the object's
 * local position in step. Size recurses up to the topmost rectangle without caching. ApplySelf
 * reconciles two writers, the stored anchored position and code that moves the object directly,
 * using the last written position and transform version. Queries in world or screen space call
 * Apply first, so they see current positions.
 */
#include "host/ui/RectTransform.h"

#include <algorithm>

#include "host/Object.h"
#include "host/ui/Canvas.h"

namespace host {

RectTransform* RectTransform::ParentRect() const {
    Object* o = GetObject();
    if (!o || !o->Parent()) return nullptr;
    return o->Parent()->GetComponent<RectTransform>();
}

Canvas* RectTransform::GetCanvas() const {
    Object* o = GetObject();
    return o ? o->GetComponentInParent<Canvas>(true) : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* c = GetCanvas();
    return c ? c->RootCanvas() : nullptr;
}

Vec2 RectTransform::Size() const {
    Object* o = GetObject();
    if (o && !ParentRect())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) c->ApplyRoot();
    Vec2 parentSize{};
    if (RectTransform* p = ParentRect()) parentSize = p->Size();
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 current = Size();
    if (axis == Axis::Horizontal)
        sizeDelta.x += size - current.x;
    else
        sizeDelta.y += size - current.y;
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The pivot picks the point within the anchor span: anchors 0.25 to 0.75 and pivot 0 in a parent
// from -200 to 200 give 0.25, so -100.
Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect();
    if (!p) return {};
    Rect pr = p->LocalRect();
    Vec2 a{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Vec2 RectTransform::AnchoredPosition() const {
    Object* o = GetObject();
    if (o && hasWritten_ && o->TransformVersion() != writtenVersion_) ApplySelf();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Adopt any direct move first, so that it does not override this write later.
    if (GetObject() && hasWritten_) ApplySelf();
    anchoredPosition_ = p;
    if (GetObject()) ApplySelf();
}

void RectTransform::ApplySelf() const {
    Object* o = GetObject();
    if (!o) return;
    if (!ParentRect()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) {
            c->ApplyRoot();
            return;
        }
    }
    Vec3 lp = o->LocalPosition();
    Vec2 ref = AnchorReference();
    // Adopts a move only if x or y really differ from the last write; a version change alone does
    // not count. With a reference of -100 and a stored 30 the object was put at -70; found at -50,
    // it now stores 50. Before the first write the stored value wins.
    if (hasWritten_ && o->TransformVersion() != writtenVersion_ && (lp.x != written_.x || lp.y != written_.y))
        anchoredPosition_ = Vec2{lp.x, lp.y} - ref;
    Vec2 want = ref + anchoredPosition_;
    if (lp.x != want.x || lp.y != want.y) o->SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    // Read after the write, so that this function's own change is not taken for a move by other
    // code.
    writtenVersion_ = o->TransformVersion();
    hasWritten_ = true;
}

void RectTransform::Apply() const {
    // Ancestors go first, because the world position of this object builds on theirs.
    if (RectTransform* p = ParentRect()) p->Apply();
    ApplySelf();
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Apply();
    Rect r = LocalRect();
    const Object* o = GetObject();
    Vec3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) corners[i] = o ? o->TransformPoint(local[i]) : local[i];
}

Vec2 RectTransform::WorldToScreen(Vec3 world) const {
    Canvas* c = RootCanvas();
    return c ? c->WorldToScreen(world) : Vec2{world.x, world.y};
}

Rect RectTransform::ScreenRect() const {
    Vec3 corners[4];
    GetWorldCorners(corners);
    // Takes the extremes of all four corners, since a rotated rectangle's bounds are not set by
    // two of them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& c : corners) {
        Vec2 s = WorldToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const {
    Apply();
    const Object* o = GetObject();
    if (!o) return false;
    // Without a canvas, screen pixels serve as world units on the object's own depth. On failure
    // localPoint stays untouched.
    Vec3 world{screenPoint.x, screenPoint.y, o->Position().z};
    if (Canvas* c = RootCanvas())
        if (!c->ScreenToWorld(screenPoint, o->Position().z, world)) return false;
    Vec3 local = o->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

// Tests in local space, so a rotated rectangle is hit by its true shape and not by its screen
// bounds.
bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    return LocalRect().Contains(local);
}

}  // namespace host
