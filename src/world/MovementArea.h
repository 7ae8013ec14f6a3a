#pragma once
// The walkable ground of a room as a scene component. Its polygon is the PolygonCollider2D on its object
// (path 0 the outline, further paths holes, taken into world space through the object's transform). At its
// creation step it takes the bake stored in its designer data, or bakes from the polygon, and makes or
// updates its blocker children "NavMeshInverse" and "Carve_" + hole number on layer "navMeshConcave".
// Queries go to the walkable-area model, whose own geometry decides what is walkable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/JsonFields.h"
#include "host/input/PointerHandlers.h"
#include "world/IConstrainPosition.h"
#include "world/INavigationSupplier.h"
#include "world/WalkableArea.h"

namespace host {
class PolygonCollider2D;
}

namespace OrbelSystem {

// A teleport below a walkable area: the bake joins its two ends. The teleport component derives from this.
class IMovementAreaTeleport {
public:
    virtual ~IMovementAreaTeleport() = default;
    virtual TeleportEnds Ends() const = 0;  // world positions, z included
};

// A bake kept with the scene data, in the form BakedNavMeshToJson writes; null when the scene holds none.
struct StoredNavMeshBake {
    host::Json data;

    void WriteXml(host::XmlWriter& writer, pugi::xml_node& self) const;
    void ReadXml(host::XmlReader& reader, const pugi::xml_node& self);
};

class MovementArea : public host::Component,
                     public host::IPointerClickHandler,
                     public INavigationSupplier,
                     public IConstrainPosition {
public:
    using AreaClickEvent = host::Event<const AreaClickEventData&>;

    // Designer data.
    PathStep::FacingOption facing = PathStep::FacingOption::MoveDirection;
    std::string animationParameter;
    StoredNavMeshBake bakedGraph;

    template <class V> void VisitFields(V& v) {
        v("facing", facing);
        v("animationParameter", animationParameter);
        v("bakedGraph", bakedGraph);
    }

    // Queries.
    std::optional<std::vector<PathStep>> Path(host::Vec2 startPosRaw, host::Vec2 targetPosRaw) override;
    host::Vec2 GetReachablePoint(host::Vec2 point) override;
    bool IsPointReachable(host::Vec2 point) override;
    host::Object* sceneObject() override { return GetObject(); }
    // pos unchanged when its (x, y) is walkable, else the reachable point with z 0.
    host::Vec3 Constrain(host::Vec3 pos) override;
    const WalkableArea& Walkable();

    // Taps.
    AreaClickEvent AreaClick;
    static AreaClickEvent& AnyAreaClick();
    // Nothing without a main camera or outside the current room; the tap feedback comes with the click
    // feedback component.
    void OnPointerClick(host::PointerEventData& eventData) override;
    // Raises AreaClick, then AnyAreaClick.
    virtual void OnNavMeshClick(const AreaClickEventData& data);
    // Raises AnyAreaClick only (taps forwarded from other surfaces).
    static void TriggerAreaClick(const AreaClickEventData& data);
    // Empties AreaClick of every walkable area in the loaded scenes, then AnyAreaClick.
    static void ClearEventListeners();

    // Whether a tap counts: the facade has a main camera and its current room is the area's room.
    bool AcceptsTap() const;

    // Scene-editor operations. BakeNavMesh bakes from the current polygon and teleports, updates the blocker
    // children and keeps the result in bakedGraph, so a saved scene holds it; false when the polygon is
    // unusable (logged with the object path) or missing.
    bool BakeNavMesh();
    // Reverses the points of one path; a path of two points or fewer stays as it is.
    static void InvertVertexOrder(host::PolygonCollider2D& collider, int pathNumber);

    // Layers, looked up by name each time.
    static int navMesh();
    static int navMeshIgnore();
    static int outlineLayer();
    static int navMeshConcave();
    static std::uint32_t navMeshLayer();
    static std::uint32_t concaveLayer();

protected:
    void OnCreate() override { Prepare(); }

private:
    // Reads the polygon and takes or makes the bake, once; queries before the creation step do it first.
    void Prepare();
    bool ReadPolygon();
    std::vector<TeleportEnds> CollectTeleports() const;
    std::vector<PolygonShape> CollectOtherBlockers() const;
    void UpdateBlockerChildren();
    std::string AreaName() const;

    WalkableArea area_;
    bool prepared_ = false;
};

}  // namespace OrbelSystem

namespace host {
template <>
struct JsonCodec<OrbelSystem::StoredNavMeshBake> {
    static bool Read(const Json& j, OrbelSystem::StoredNavMeshBake& out, std::string&) {
        out.data = j;
        return true;
    }
    static Json Write(const OrbelSystem::StoredNavMeshBake& value) { return value.data; }
};
}  // namespace host
