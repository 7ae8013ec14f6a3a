/*
 * Turns a scene object's polygon into walkable ground and answers path, reach and constrain
 * queries on it. Preparation runs once: it reads the outline, collects the other blockers in the
 * scene, then takes the stored bake or makes a new one and mirrors the bake's blockers as child
 * colliders. Queries pass through Walkable(), which prepares on demand, so they may come before
 * the creation step. Taps take a separate path: an accepted one raises the area's own event, then
 * the one shared by all areas.
 */
#include "world/MovementArea.h"

#include <cmath>
#include <numbers>

#include "core/content/Content.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Scene.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/PolygonCollider2D.h"
#include "world/BakedNavMeshJson.h"
#include "world/NavMeshBaker.h"
#include "world/Room.h"

namespace OrbelSystem {

using host::Vec2;
using host::Vec3;

namespace {

// The carve test matches a prefix, so Carve_1 and Carve_12 both count.
bool IsBakedChildName(const std::string& name) { return name == "NavMeshInverse" || name.starts_with("Carve_"); }

// A collider's world outline as closed even-odd paths, the form the blocker tests take.
PolygonShape BlockerOf(const host::geom2d::Shape& shape) {
    using Kind = host::geom2d::Shape::Kind;
    std::vector<PolygonPath> paths;
    // Area paths pass through unchanged, because under the even-odd rule an inner path already
    // cuts a hole.
    if (shape.kind == Kind::Area) {
        paths = shape.paths;
    } else if (shape.kind == Kind::Circle) {
        // Circumscribed, so the polygon blocks at least what the circle does.
        constexpr int kSides = 32;
        // Dividing by the cosine of half a step puts the edge midpoints, not the corners, on the
        // circle. For radius 1 and 32 sides the corners lie at about 1.0048 and the midpoints at
        // 1.
        const float r = shape.radius / std::cos(std::numbers::pi_v<float> / kSides);
        PolygonPath ring;
        for (int i = 0; i < kSides; ++i) {
            // Steps of 11.25 degrees. The first point is not repeated at the end, since the paths
            // count as closed.
            float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
            ring.push_back(shape.center + Vec2{std::cos(a), std::sin(a)} * r);
        }
        paths.push_back(std::move(ring));
    } else {
        // An open polyline: each segment as a path of two points, which closes onto itself and encloses nothing.
        for (const PolygonPath& line : shape.paths)
            for (size_t i = 1; i < line.size(); ++i) paths.push_back({line[i - 1], line[i]});
    }
    return PolygonShape(std::move(paths));
}

}  // namespace

// ---- stored bake

void StoredNavMeshBake::WriteXml(host::XmlWriter&, pugi::xml_node& self) const {
    // A null bake writes no text, which ReadXml turns back into null.
    if (!data.is_null()) self.append_child(pugi::node_pcdata).set_value(data.dump().c_str());
}

void StoredNavMeshBake::ReadXml(host::XmlReader& reader, const pugi::xml_node& self) {
    std::string text = self.child_value();
    // Cleared before the early returns, so empty or broken text leaves null, which Prepare takes
    // as no stored bake.
    data = nullptr;
    if (text.empty()) return;
    // The last argument turns exceptions off; bad text gives a discarded value instead, tested
    // next.
    host::Json parsed = host::Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        reader.Fail(reader.Path(), "the stored bake is not JSON");
        return;
    }
    data = std::move(parsed);
}

// ---- layers

int MovementArea::navMesh() { return host::Layers::NameToLayer("navMesh"); }
int MovementArea::navMeshIgnore() { return host::Layers::NameToLayer("navMeshIgnore"); }
int MovementArea::outlineLayer() { return host::Layers::NameToLayer("Outline"); }
// Callers test for a negative index: without the layer no other blockers are collected, and the
// blocker children keep the layer they have.
int MovementArea::navMeshConcave() { return host::Layers::NameToLayer("navMeshConcave"); }
// A bit mask over several layers, not an index like the functions above, so the two cannot be
// swapped.
std::uint32_t MovementArea::navMeshLayer() { return host::Layers::Mask({"navMesh", "navMeshIgnore", "Outline"}); }
std::uint32_t MovementArea::concaveLayer() { return host::Layers::Mask({"navMeshConcave"}); }

// ---- loading and baking

std::string MovementArea::AreaName() const {
    const host::Object* o = GetObject();
    if (!o) return "(no object)";
    std::string name = o->HierarchyPath();
    if (const host::Scene* s = o->GetScene()) name += " (scene " + (s->Path().empty() ? s->Name() : s->Path()) + ")";
    return name;
}

bool MovementArea::ReadPolygon() {
    const auto* collider = GetComponent<host::PolygonCollider2D>();
    if (!collider) {
        host::Log::Error("The MovementArea component on " + AreaName() + " has no PolygonCollider2D for its outline.");
        return false;
    }
    // The outline is taken in world space as it stands now. Prepare does this once, so a later
    // move of the object reaches the model only through BakeNavMesh.
    area_.SetPolygon(collider->WorldShape().paths);
    return true;
}

std::vector<TeleportEnds> MovementArea::CollectTeleports() const {
    std::vector<TeleportEnds> out;
    for (const IMovementAreaTeleport* t : GetObject()->GetComponentsInChildren<IMovementAreaTeleport>()) out.push_back(t->Ends());
    return out;
}

// Colliders on the blocker layer in the area's scene, leaving out walkable areas and their baked children:
// the bake's own blockers come from the bake, and another area's frame would cover this whole area.
std::vector<PolygonShape> MovementArea::CollectOtherBlockers() const {
    std::vector<PolygonShape> out;
    const int layer = navMeshConcave();
    const host::Scene* scene = GetObject()->GetScene();
    if (layer < 0 || !scene) return out;
    for (const host::Object* root : scene->RootObjects()) {
        root->VisitTree(false, [&](const host::Object& o) {
            if (o.Layer() != layer || o.GetComponent<MovementArea>()) return true;
            // Name and parent must both match, so a collider placed by hand below an area under
            // another name still blocks.
            if (o.Parent() && o.Parent()->GetComponent<MovementArea>() && IsBakedChildName(o.Name())) return true;
            for (const host::Collider2D* c : o.GetComponents<host::Collider2D>())
                if (c->IsEnabled()) out.push_back(BlockerOf(c->WorldShape()));
            return true;
        });
    }
    return out;
}

void MovementArea::UpdateBlockerChildren() {
    host::Object* self = GetObject();
    const int layer = navMeshConcave();
    for (const BlockerShape& b : area_.Baked().blockers) {
        // Children are found by name, so a second bake updates them instead of adding duplicates.
        host::Object* child = self->FindChild(b.name);
        if (!child) child = self->GetWorld().CreateObject(b.name, self);
        if (layer >= 0) child->SetLayer(layer);
        // The bake is in world space; the child sits on the area so its local paths follow the area's transform.
        child->SetLocalPosition({});
        child->SetLocalRotation(host::Quat{});
        child->SetLocalScale({1, 1, 1});
        auto* collider = child->GetComponent<host::PolygonCollider2D>();
        if (!collider) collider = child->AddComponent<host::PolygonCollider2D>();
        std::vector<std::vector<Vec2>> local;
        for (const auto& path : b.paths) {
            local.emplace_back();
            // The child's reset transform makes the area's local space its own. With the area at
            // (10, 0), unrotated and unscaled, world point (12, 3) is stored as (2, 3).
            for (Vec2 p : path) local.back().push_back(self->InverseTransformPoint(Vec3(p, 0)).xy());
        }
        // An offset left on a reused collider would shift all its paths.
        collider->SetOffset({});
        collider->SetPaths(std::move(local));
    }
}

void MovementArea::Prepare() {
    if (prepared_ || !GetObject()) return;
    // Set before the work, so an unusable outline is logged once and not again at each query.
    prepared_ = true;
    if (!ReadPolygon()) return;
    // Comes before the branch, so a stored bake and a new one both get the blockers now in the
    // scene.
    area_.SetOtherBlockers(CollectOtherBlockers());
    if (!bakedGraph.data.is_null()) {
        // A stored bake that cannot be read is logged by the reader; the area then bakes from its outline.
        if (auto baked = BakedNavMeshFromJson(nlohmann::json(bakedGraph.data), AreaName())) {
            area_.SetBaked(std::move(*baked));
            UpdateBlockerChildren();
            return;
        }
    }
    // This result stays in area_; unlike BakeNavMesh, loading does not write it to bakedGraph.
    if (!area_.BakeNavMesh(CollectTeleports(), AreaName())) return;
    host::Log::Info("Baked the walkable area " + AreaName() + " at load: " +
                    std::to_string(area_.Baked().computedConnections.size()) + " nodes.");
    UpdateBlockerChildren();
}

bool MovementArea::BakeNavMesh() {
    if (!GetObject() || !ReadPolygon()) return false;
    // Keeps a later query from running Prepare, which would put the older stored bake over this
    // result.
    prepared_ = true;
    area_.SetOtherBlockers(CollectOtherBlockers());
    if (!area_.BakeNavMesh(CollectTeleports(), AreaName())) return false;
    UpdateBlockerChildren();
    // Reached only after a successful bake, so a failure leaves the previous stored bake in place.
    bakedGraph.data = host::Json(BakedNavMeshToJson(area_.Baked()));
    return true;
}

void MovementArea::InvertVertexOrder(host::PolygonCollider2D& collider, int pathNumber) {
    // Works on a local list; the collider changes only at SetPath, and only in the one path.
    std::vector<PolygonPath> paths = collider.Paths();
    if (pathNumber < 0 || pathNumber >= static_cast<int>(paths.size()) || paths[pathNumber].size() <= 2) return;
    NavMeshBaker::InvertVertexOrder(paths, pathNumber);
    collider.SetPath(static_cast<size_t>(pathNumber), std::move(paths[pathNumber]));
}

// ---- queries

const WalkableArea& MovementArea::Walkable() {
    Prepare();
    // Copied at each query, so a change to either field takes effect without a new bake.
    area_.facing = facing;
    area_.animationParameter = animationParameter;
    return area_;
}

std::optional<std::vector<PathStep>> MovementArea::Path(Vec2 startPosRaw, Vec2 targetPosRaw) {
    return Walkable().Path(startPosRaw, targetPosRaw);
}

Vec2 MovementArea::GetReachablePoint(Vec2 point) { return Walkable().GetReachablePoint(point); }

bool MovementArea::IsPointReachable(Vec2 point) { return Walkable().IsPointReachable(point); }

Vec3 MovementArea::Constrain(Vec3 pos) { return Walkable().Constrain(pos); }

// ---- taps

MovementArea::AreaClickEvent& MovementArea::AnyAreaClick() {
    // Belongs to no area, so ClearEventListeners has to empty it separately.
    static AreaClickEvent event;
    return event;
}

bool MovementArea::AcceptsTap() const {
    const Content* content = Content::Instance();
    if (!content || !content->MainCamera()) return false;
    const Room* room = GetObject()->GetComponentInParent<Room>(true);
    // The room is matched by name, and an area with no Room above it takes no taps.
    return room && room->name() == content->CurrentRoomName();
}

void MovementArea::OnPointerClick(host::PointerEventData& eventData) {
    // Must come first: it also establishes that Content::Instance() is not null, which the
    // feedback line relies on.
    if (!AcceptsTap()) return;
    const host::Vec3 p = eventData.pointerCurrentRaycast.worldPosition;
    if (IClickFeedback* feedback = Content::Instance()->click()) feedback->SpawnFeedback(p);
    OnNavMeshClick(AreaClickEventData{p, this});
}

void MovementArea::OnNavMeshClick(const AreaClickEventData& data) {
    AreaClick.Raise(data);
    AnyAreaClick().Raise(data);
}

void MovementArea::TriggerAreaClick(const AreaClickEventData& data) { AnyAreaClick().Raise(data); }

void MovementArea::ClearEventListeners() {
    if (host::World* world = host::World::CurrentOrNull())
        for (host::Scene* scene : world->Scenes())
            for (host::Object* root : scene->RootObjects())
                root->VisitTree(true, [](const host::Object& o) {
                    for (MovementArea* area : o.GetComponents<MovementArea>()) area->AreaClick.Clear();
                    return true;
                });
    // Outside the world check, so the shared event is emptied even when no world exists.
    AnyAreaClick().Clear();
}

}  // namespace OrbelSystem
