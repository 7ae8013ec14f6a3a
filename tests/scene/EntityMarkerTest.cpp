// Placing an entity's walk-to marker beside it on the room's walkable area.
#include "scene/SceneFixture.h"

#include <algorithm>

#include "host/Log.h"
#include "scene/WalkableAreas.h"

namespace scenetest {
namespace {

// A walkable rectangle from (0, 0) to (10, 5); its nearest reachable point is the clamped one.
struct Rectangle : NoWalkableAreas {
    // The point tests below treat the edges as inside, so (10, 5) is reachable and (10.1, 5) is
    // not. The room is ignored, and the one rectangle serves for whatever room is passed.
    bool HasWalkableArea(IRoomSide&) override { return true; }
    bool IsPointReachable(IRoomSide&, host::Vec2 p) override { return p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 5; }
    // Each coordinate is clamped on its own, so (10.5, 2) becomes (10, 2), (5, -1) becomes (5, 0),
    // and a point already inside comes back unchanged.
    host::Vec2 GetReachablePoint(IRoomSide&, host::Vec2 p) override {
        return {std::clamp(p.x, 0.0f, 10.0f), std::clamp(p.y, 0.0f, 5.0f)};
    }
};

struct Markers : SceneFixture {
    Rectangle area;
    host::Object* garden = nullptr;

    // The first call builds the garden, and later calls in the same test reuse it as the parent.
    // The room component is on the garden before it is activated, and the entity is given its
    // position before it is activated.
    Entity* Placed(host::Vec3 at) {
        if (!garden) {
            garden = Hidden("Garden");
            garden->AddComponent<FakeRoom>();
            garden->SetActive(true);
        }
        Entity* e = EntityObject("Stone", garden);
        e->GetObject()->SetPosition(at);
        e->GetObject()->SetActive(true);
        return e;
    }
    static host::Vec3 MarkerAt(Entity* e) { return e->marker()->GetObject()->Position(); }
};

TEST_F(Markers, TheMarkerGoesAGrabDistanceBesideTheEntityWhereThePlayerCanStand) {
    struct Case {
        const char* where;
        host::Vec3 entity;
        host::Vec3 marker;
    } cases[] = {
        {"in the middle: to the right", {5, 2, 3}, {6, 2, 0}},
        {"at the right edge: the corrected right one, nearer than the left", {9.5f, 2, 0}, {9.9f, 2, 0}},
        {"below the area: from the nearest point pulled inside", {5, -1, 0}, {6, 0.1f, 0}},
    };
    InstalledSide<IWalkableAreas> installed(area);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Entity* e = Placed(c.entity);
        e->RegenerateMarker();
        // An ASSERT, because the lines after it dereference the marker.
        ASSERT_NE(e->marker(), nullptr);
        EXPECT_EQ(e->marker()->GetObject()->Name(), "Marker");
        EXPECT_EQ(e->marker()->GetObject()->Parent(), e->GetObject());
        const host::Vec3 at = MarkerAt(e);
        EXPECT_NEAR(at.x, c.marker.x, 1e-4);
        EXPECT_NEAR(at.y, c.marker.y, 1e-4);
        EXPECT_NEAR(at.z, c.marker.z, 1e-4);
        e->GetObject()->Destroy();
    }
}

TEST_F(Markers, AnExistingMarkerIsMovedUnlessItIsProtectedAndGenerateLeavesItAlone) {
    InstalledSide<IWalkableAreas> installed(area);
    Entity* e = Placed({5, 2, 0});
    // This marker gets no position of its own, so it starts at the entity's x of 5. That makes a
    // regenerated one, at x = 6, easy to tell apart.
    host::Object* hand = world.CreateObject("Marker", e->GetObject());
    Marker* placed = hand->AddComponent<Marker>();
    e->GenerateMarker();
    EXPECT_EQ(MarkerAt(e).x, 5);  // it has one: not regenerated
    e->RegenerateMarker();
    // The pointer is the same as before, so the component made by hand was moved and not replaced
    // by a new one.
    EXPECT_EQ(e->marker(), placed);
    EXPECT_EQ(MarkerAt(e).x, 6);
    placed->DoNotRegenerate = true;
    e->GetObject()->SetPosition({2, 2, 0});  // the marker moves along, one to the right
    e->RegenerateMarker();
    EXPECT_EQ(MarkerAt(e).x, 3);
}

TEST_F(Markers, WithoutAWalkableAreaNoMarkerIsMadeAndTheMissingSideWarnsOnce) {
    Entity* e = Placed({5, 2, 0});
    NoWalkableAreas none;
    {
        InstalledSide<IWalkableAreas> installed(none);
        e->RegenerateMarker();
        EXPECT_EQ(e->marker(), nullptr);
    }
    // Install has no guard object here, so the earlier implementation is kept and put back by hand
    // on the last line of the test.
    IWalkableAreas* before = Neighbour<IWalkableAreas>::Installed();
    Neighbour<IWalkableAreas>::Install(nullptr);
    host::LogCapture log;
    e->RegenerateMarker();
    e->RegenerateMarker();
    EXPECT_EQ(e->marker(), nullptr);
    // Two calls give one warning, so the count covers both.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "The walkable areas (IWalkableAreas) is not installed"));
    Neighbour<IWalkableAreas>::Install(before);
}

}  // namespace
}  // namespace scenetest
