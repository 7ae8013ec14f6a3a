// Placing an entity's walk-to marker beside it on the room's walkable area: a grab distance to the right
// where the player can stand there, else to the left, else where the entity is. Called by editing tools
// and scene data, never by the entity itself.
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/World.h"
#include "scene/Entity.h"
#include "scene/WalkableAreas.h"

namespace OrbelSystem {

IWalkableAreas& IWalkableAreas::Absent() {
    static NoWalkableAreas areas;
    return areas;
}

namespace {
// A point nudged a little past the area's nearest reachable point, so it lies inside, not on the edge.
host::Vec2 PullInside(IWalkableAreas& areas, IRoomSide& room, host::Vec2 point) {
    const host::Vec2 nearest = areas.GetReachablePoint(room, point);
    const host::Vec2 toward = nearest - point;
    const float length = toward.Length();
    return length <= 0.00001f ? nearest : nearest + toward * (0.1f / length);
}

struct Candidate {
    host::Vec2 point;
    bool usable = false;
    bool corrected = false;
};

Candidate Check(IWalkableAreas& areas, IRoomSide& room, host::Vec2 point) {
    if (areas.IsPointReachable(room, point)) return {point, true, false};
    const host::Vec2 inside = PullInside(areas, room, point);
    return {inside, areas.IsPointReachable(room, inside), true};
}

float DistanceSquared(host::Vec2 a, host::Vec2 b) {
    const host::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void Entity::GenerateMarker() {
    if (!marker()) RegenerateMarker();
}

void Entity::RegenerateMarker() {
    Marker* existing = marker();
    if (existing && existing->DoNotRegenerate) return;
    IRoomSide* where = room();
    if (!where) return;
    IWalkableAreas& areas = Neighbour<IWalkableAreas>::Get();
    if (!areas.HasWalkableArea(*where)) return;

    const host::Vec3 position = GetObject()->Position();
    host::Vec2 p{position.x, position.y};
    if (!areas.IsPointReachable(*where, p)) p = PullInside(areas, *where, p);
    const Content* content = Content::Instance();
    const float grab = content ? content->GrabDistance : 1.0f;
    const Candidate left = Check(areas, *where, p - host::Vec2{grab, 0});
    const Candidate right = Check(areas, *where, p + host::Vec2{grab, 0});

    host::Vec2 chosen = p;
    if (left.usable && right.usable) {
        // Both corrected or one of them: the one nearer to the entity, the right one on a tie.
        const bool rightNearer = DistanceSquared(right.point, p) <= DistanceSquared(left.point, p);
        chosen = (!left.corrected && !right.corrected) || rightNearer ? right.point : left.point;
    } else if (left.usable) {
        chosen = left.point;
    } else if (right.usable) {
        chosen = right.point;
    }

    host::Object* target = existing ? existing->GetObject() : nullptr;
    if (!target) {
        target = GetObject()->GetWorld().CreateObject("Marker", GetObject());
        _marker = target->AddComponent<Marker>();
    } else if (target->Parent() != GetObject()) {
        target->SetParent(GetObject());
    }
    target->SetPosition({chosen.x, chosen.y, 0});
}

}  // namespace OrbelSystem
