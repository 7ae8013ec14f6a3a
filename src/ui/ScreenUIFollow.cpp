/*
 * Places a canvas element beside the parent of this component's object. OnLateFrame gates
 * DefinePosition, which gathers camera, element, anchor and rectangles, lets PlaceOnScreen or
 * PlaceOffScreen choose, applies the chosen style through UIAlignPos and moves the wrapper last.
 * Points go from world space to screen pixels and are divided by the root canvas scale before they
 * reach the placement functions. OnStart records which way the skeleton faces, and mirroring is
 * measured against that record.
 */
#include "ui/ScreenUIFollow.h"

#include "core/content/Content.h"
#include "core/input/ScreenUtil.h"
#include "host/Object.h"
#include "host/anim/Skeleton.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/RectTransform.h"
#include "scene/Entity.h"
#include "world/Room.h"

namespace OrbelSystem {

namespace {
// Falls back to 1 when the element, its rectangle or its root canvas is missing, so callers that
// divide by the result keep plain pixels.
float RootScaleFactor(host::Object* element) {
    auto* rect = element ? element->GetComponent<host::RectTransform>() : nullptr;
    host::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    return canvas ? canvas->EffectiveScaleFactor() : 1.0f;
}

// The room's rule for this character off screen.
BubbleClamp RoomClamp(Entity* entity) {
    Content* content = Content::Instance();
    Room* room = content ? Room::FromName(content->CurrentRoomName()) : nullptr;
    if (!room || !room->clampBubbles) return BubbleClamp::None;
    // An empty list applies globalClamping to whoever asks. Once the list has an entry,
    // globalClamping no longer counts: a listed name gets its own side and an unlisted one gets
    // None.
    if (room->clampedCharacters.empty()) return static_cast<BubbleClamp>(room->globalClamping);
    const std::string name = Entity::NameOf(entity);
    // The first entry with the name wins if it is listed twice.
    for (const auto& entry : room->clampedCharacters)
        if (entry.entity == name) return static_cast<BubbleClamp>(entry.side);
    return BubbleClamp::None;
}
}  // namespace

host::Object* ScreenUIFollow::target() const { return GetObject() ? GetObject()->Parent() : nullptr; }

// The cache holds the component, not the interface, because the weak reference needs a
// host::Component; hence the cast on each use. A failed search is not remembered, so an element
// added later is still found.
IUIFollowElement* ScreenUIFollow::followElement() {
    if (auto* cached = dynamic_cast<IUIFollowElement*>(_UIFollowElement.Get())) return cached;
    for (auto* c : GetObject()->GetComponentsInChildren<host::Component>(true))
        if (dynamic_cast<IUIFollowElement*>(c)) {
            _UIFollowElement = c;
            return dynamic_cast<IUIFollowElement*>(c);
        }
    return nullptr;
}

BubbleScreen ScreenUIFollow::Screen() const {
    // The const_cast is needed because followElement fills its cache on first use.
    IUIFollowElement* element = const_cast<ScreenUIFollow*>(this)->followElement();
    return {float(host::Screen::Width()), float(host::Screen::Height()),
            RootScaleFactor(element ? element->UIWrapper() : nullptr), borderSize};
}

bool ScreenUIFollow::SkeletonFlipped() {
    IUIFollowElement* element = followElement();
    Entity* entity = element ? element->entity() : nullptr;
    host::Skeleton* skeleton = entity ? entity->skeletonAnimator() : nullptr;
    return skeleton && skeleton->FlipX();
}

// Compares with the facing at start, not with FlipX alone: a skeleton that started flipped counts
// as mirrored once FlipX becomes false. After OnStart an anchor off screen gives false even if the
// character has turned.
bool ScreenUIFollow::Mirrored() {
    IUIFollowElement* element = followElement();
    Entity* entity = element ? element->entity() : nullptr;
    host::Skeleton* skeleton = entity ? entity->skeletonAnimator() : nullptr;
    if (!skeleton || skeleton->FlipX() == originallyFlipped) return false;
    host::Object* anchor = target();
    return !playing || (anchor && ScreenUtil::IsOnScreen(anchor->Position()));
}

// The sign follows the current FlipX, not the change since the start: an offset of 15 becomes -15
// while the skeleton is flipped.
host::Vec3 ScreenUIFollow::rotationOffset() { return {0, 0, SkeletonFlipped() ? -_zRotationOffset : _zRotationOffset}; }

void ScreenUIFollow::UIAlignPos(const UIAlignPosition& position) {
    // Stored as given, before mirroring, so the getter returns the designer's values whichever way
    // the character faces.
    _UIAlignPos = position;
    IUIFollowElement* element = followElement();
    if (!element) return;
    const bool mirrored = Mirrored();
    if (host::LayoutGroup* layout = element->UILayoutGroup())
        layout->childAlignment = static_cast<host::TextAnchor>(mirrored ? FlipTextAnchor(position.textAnchor)
                                                                         : position.textAnchor);
    const host::Vec2 pivot = mirrored ? FlipPivot(position.rectPivot) : position.rectPivot;
    // Wrapper and content get the same pivot, so the box that is moved and the box that is
    // measured hang from the same point.
    for (host::Object* o : {element->UIWrapper(), element->UIContent()})
        if (auto* rect = o ? o->GetComponent<host::RectTransform>() : nullptr) rect->pivot = pivot;
    element->CurrentArrowDirection(mirrored ? FlipArrow(position.arrowDirection) : position.arrowDirection);
}

// Scales the point's offset from the anchor by the entity's world scale, rotates it about the
// anchor and adds the anchor back. With the anchor at x 10, a point at x 12, scale 0.5 and no
// rotation, the result is x 11. Gives the origin if the anchor or element is missing.
host::Vec3 ScreenUIFollow::ReturnScaledWorldSpacePivot(host::Vec3 p) {
    host::Object* anchor = target();
    IUIFollowElement* element = followElement();
    if (!anchor || !element) return {};
    // With alwaysHorizontal the anchor's own rotation and scale do not count; nothing is written to it.
    host::Vec3 euler = alwaysHorizontal ? host::Vec3{} : anchor->EulerAngles();
    // The designer's z offset is added even when alwaysHorizontal has dropped the anchor's
    // rotation.
    euler = euler + rotationOffset();
    Entity* entity = element->entity();
    const host::Vec3 s = entity ? entity->GetObject()->LossyScale() : host::Vec3{1, 1, 1};
    const host::Vec3 a = anchor->Position();
    const host::Vec3 d{(p.x - a.x) * s.x, (p.y - a.y) * s.y, (p.z - a.z) * s.z};
    return a + host::Quat::Euler(euler) * d;
}

// Turns a position's distance from the anchor into canvas units: world point, then screen pixels,
// then division by the canvas scale. Pixel x 960 at scale 2 gives 480.
host::Vec2 ScreenUIFollow::ReturnScreenPivot(const UIAlignPosition& position) {
    host::Object* anchor = target();
    Content* content = Content::Instance();
    host::Camera* camera = content ? content->MainCamera() : nullptr;
    if (!anchor || !camera) return {};
    const host::Vec3 a = anchor->Position();
    // The distance is flipped before the world point is built, so scale and rotation act on the
    // mirrored offset.
    const host::Vec2 distance = Mirrored() ? FlipDistance(position.distance) : position.distance;
    const host::Vec3 screen = camera->WorldToScreenPoint(ReturnScaledWorldSpacePivot({a.x + distance.x, a.y + distance.y, a.z}));
    const float scale = Screen().scaleFactor;
    return {screen.x / scale, screen.y / scale};
}

void ScreenUIFollow::OnStart() {
    IUIFollowElement* element = followElement();
    Entity* entity = element ? element->entity() : nullptr;
    // Baseline for Mirrored and for the off-screen choice; without a skeleton it stays false.
    if (host::Skeleton* skeleton = entity ? entity->skeletonAnimator() : nullptr) originallyFlipped = skeleton->FlipX();
    // From here on Mirrored also demands that the anchor is on screen.
    playing = true;
}

void ScreenUIFollow::OnLateFrame() {
    IUIFollowElement* element = followElement();
    host::Object* content = element ? element->UIContent() : nullptr;
    if (content && content->ActiveInHierarchy()) DefinePosition();
}

void ScreenUIFollow::DefinePosition() {
    Content* content = Content::Instance();
    host::Camera* camera = content ? content->MainCamera() : nullptr;
    IUIFollowElement* element = followElement();
    host::Object* anchor = target();
    // If any of these is missing, the element stays where the last placement left it.
    if (!camera || !element || !anchor) return;
    auto* wrapper = element->UIWrapper() ? element->UIWrapper()->GetComponent<host::RectTransform>() : nullptr;
    auto* contentRect = element->UIContent() ? element->UIContent()->GetComponent<host::RectTransform>() : nullptr;
    if (!wrapper || !contentRect) return;
    const BubbleScreen screen = Screen();
    BubbleChoice choice;
    if (ScreenUtil::IsOnScreen(anchor->Position())) {
        // The callback takes an index, so a position is projected only when PlaceOnScreen asks for
        // it.
        choice = PlaceOnScreen(alignPositions, contentRect->Size(), Mirrored(), screen,
                               [this](size_t i) { return ReturnScreenPivot(alignPositions[i]); });
    } else {
        // The anchor is brought to the screen in world space first, then projected and scaled like
        // the on-screen points.
        const host::Vec3 q = camera->WorldToScreenPoint(ScreenUtil::ClampToScreen(anchor->Position()));
        const float scale = screen.scaleFactor;
        // Mirrored() would report false here once playing, because the anchor is off screen, so
        // the turn is compared directly.
        choice = PlaceOffScreen(alignPositions, {q.x / scale, q.y / scale}, screen, RoomClamp(element->entity()),
                                SkeletonFlipped() != originallyFlipped);
    }
    if (!choice.moved) return;
    // A negative index means no listed position was chosen: the box still moves but keeps its
    // current pivot, text anchor and arrow.
    if (choice.position >= 0) UIAlignPos(alignPositions[static_cast<size_t>(choice.position)]);
    wrapper->SetAnchoredPosition(choice.anchoredPosition);
}

}  // namespace OrbelSystem
