#pragma once
// Ray caster of one canvas: hits the ray-cast target graphics below the canvas whose rectangle contains the
// pointer, unless a canvas group above them stops blocking ray casts. Graphics of a nested canvas with its
// own caster are left to that caster. Hits come topmost first (later in drawing order is on top).
#include <optional>
#include <vector>

#include "host/Component.h"
#include "host/input/Raycaster.h"

namespace host {

class Canvas;
class Object;

class GraphicRaycaster : public Component, public Raycaster {
public:
    template <class V> void VisitFields(V&) {}

    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    bool IsRaycasterActive() const override { return IsActiveAndEnabled(); }
    std::optional<float> EventCameraDepth() const override;
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
    const void* RootId() const override;

    // The graphic kinds the caster can hit: an enabled graphic with its ray-cast target flag set.
    static bool IsRaycastTarget(const Object& object);

protected:
    void OnEnable() override { RegisterRaycaster(); }
    void OnDisable() override { UnregisterRaycaster(); }

private:
    Canvas* OwnCanvas() const;
};

}  // namespace host
