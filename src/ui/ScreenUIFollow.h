#pragma once
// Keeps an interface element drawn on a screen canvas (a speech box) beside the character it belongs to:
// late in every frame it tries the designer's positions around the character's anchor in order and uses the
// first at which the whole element fits on screen, mirrors them while the character's skeleton has turned
// round since the start, and sticks the element to an edge (or the room's fixed spot) while the character
// is off screen. The anchor is this object's parent; the element is found among this object's children.
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "ui/BubblePlacement.h"

namespace host {
class CanvasGroup;
class LayoutGroup;
class Object;
class RectTransform;
}  // namespace host

namespace OrbelSystem {

class Entity;

class IUIFollowElement {
public:
    virtual ~IUIFollowElement() = default;
    virtual host::Object* gameObject() const = 0;
    virtual Entity* entity() = 0;
    virtual host::Object* UIWrapper() = 0;  // what is moved
    virtual host::Object* UIContent() = 0;  // whose size is tested
    virtual host::CanvasGroup* UICanvasGroup() = 0;
    virtual host::LayoutGroup* UILayoutGroup() = 0;
    virtual UIFollowElementArrowDirection CurrentArrowDirection() const = 0;
    virtual void CurrentArrowDirection(UIFollowElementArrowDirection direction) = 0;
};

class ScreenUIFollow : public host::Component {
public:
    float borderSize = 20;  // screen pixels
    std::vector<UIAlignPosition> alignPositions;
    bool alwaysHorizontal = true;
    float _zRotationOffset = 0;

    template <class V>
    void VisitFields(V& v) {
        v("borderSize", borderSize);
        v("alignPositions", alignPositions);
        v("alwaysHorizontal", alwaysHorizontal);
        v("_zRotationOffset", _zRotationOffset);
    }

    const UIAlignPosition& UIAlignPos() const { return _UIAlignPos; }
    // Applies the position's text anchor, pivots and arrow, each mirrored while the character is turned.
    void UIAlignPos(const UIAlignPosition& position);
    // One placement step.
    void DefinePosition();
    host::Vec2 ReturnScreenPivot(const UIAlignPosition& position);
    host::Vec3 ReturnScaledWorldSpacePivot(host::Vec3 point);
    host::Vec3 rotationOffset();
    // The character has turned round since the start (and, once playing, its anchor is on screen).
    bool Mirrored();
    IUIFollowElement* followElement();

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    host::Object* target() const;
    BubbleScreen Screen() const;
    bool SkeletonFlipped();

    UIAlignPosition _UIAlignPos;
    bool originallyFlipped = false;
    bool playing = false;
    host::Weak<host::Component> _UIFollowElement;
};

}  // namespace OrbelSystem
