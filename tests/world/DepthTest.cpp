// Depth scale by height and sorting against markers, as the room applies them to walkers.
#include "world/RoomFixture.h"

#include "host/Log.h"
#include "host/render/ShapeRenderer.h"
#include "world/Depth.h"
#include "world/Movement.h"

namespace worldtest {
namespace {

// Builds walkers, scalers and markers in one room and checks the two effects of depth: the scale a
// walker gets from its height, and its sorting order relative to a marker's sprite. Scale is
// mostly checked after a frame has run, while sorting is applied by a direct call to the room.
struct Depth : RoomFixture {
    Room* room = nullptr;
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Garden");
    }
    Movement* Walker(const std::string& name, host::Vec3 at, host::Object* parent = nullptr) {
        host::Object* object = world.CreateObject(name, parent ? parent : room->GetObject());
        // The walker is switched on only when its position and renderer are in place, because it
        // takes its base scale when it is created.
        object->SetActive(false);
        object->SetPosition(at);
        object->AddComponent<host::ShapeRenderer>()->sortingOrder = 0;
        auto* walker = object->AddComponent<Movement>();
        object->SetActive(true);
        return walker;
    }
    DepthScaler* Scaler(std::vector<ScalePoint> points) {
        host::Object* object = world.CreateObject("Scaler", room->GetObject());
        object->SetActive(false);
        auto* scaler = object->AddComponent<DepthScaler>();
        // An empty list is allowed and leaves the scaler with its default samples.
        scaler->_scalePoints = std::move(points);
        object->SetActive(true);
        return scaler;
    }
    // The marker sits on a child of the sprite object: the line gives the height to compare with,
    // the parent's renderer gives the sorting order.
    DepthMarker* Marker(float y, int spriteOrder, std::vector<std::string> only = {}) {
        host::Object* sprite = world.CreateObject("Bush", room->GetObject());
        sprite->AddComponent<host::ShapeRenderer>()->sortingOrder = spriteOrder;
        host::Object* line = world.CreateObject("Line", sprite);
        line->SetPosition({0, y, 0});
        auto* marker = line->AddComponent<DepthMarker>();
        marker->targetExclusively = std::move(only);
        return marker;
    }
};

// Between two samples the scale is linear: y = -2 is halfway from 0.6 at 0 to 1 at -4, which gives
// 0.8. Beyond the outermost samples it stays at the nearest one, so y = 6 gives 0.2.
TEST_F(Depth, AScalerBlendsTheScaleBetweenTheSamplesAroundTheWalkersHeight) {
    struct Case {
        std::vector<ScalePoint> points;
        float y, scale;
    } cases[] = {
        {{}, 0, 0.75f},  // the defaults: 0.5 at y = 1, 1 at y = -1
        {{}, 1, 0.5f},
        {{}, 3, 0.5f},
        {{}, -1, 1},
        {{}, -4, 1},
        {{{{0, 4, 0}, 0.2f}, {{0, 0, 0}, 0.6f}, {{0, -4, 0}, 1}}, 0, 0.6f},  // exactly at a sample
        {{{{0, 4, 0}, 0.2f}, {{0, 0, 0}, 0.6f}, {{0, -4, 0}, 1}}, 2, 0.4f},
        {{{{0, 4, 0}, 0.2f}, {{0, 0, 0}, 0.6f}, {{0, -4, 0}, 1}}, -2, 0.8f},
        {{{{0, 4, 0}, 0.2f}, {{0, 0, 0}, 0.6f}, {{0, -4, 0}, 1}}, 6, 0.2f},
    };
    for (const Case& c : cases) {
        DepthScaler* scaler = Scaler(c.points);
        EXPECT_NEAR(scaler->FactorAt(c.y), c.scale, 1e-5f) << "y=" << c.y << " samples=" << c.points.size();
        scaler->GetObject()->Destroy();
    }
}

// At y = 0 the default samples give 0.75. The parent is scaled by 2, so the local scale must be
// 0.375 for the walker to appear at 0.75 in the world.
TEST_F(Depth, TheScaleIsRelativeToTheBaseScaleAndDividedByTheParentsWorldScale) {
    Scaler({});
    host::Object* stage = world.CreateObject("Stage", room->GetObject());
    stage->SetLocalScale({2, 2, 2});
    Movement* walker = Walker("Mia", {0, 0, 0}, stage);
    walker->GetObject()->SetLocalScale({1, 1, 1});
    Frames();
    EXPECT_NEAR(walker->GetObject()->LocalScale().x, 0.75f / 2, 1e-5f);
    EXPECT_NEAR(walker->GetObject()->LossyScale().y, 0.75f, 1e-5f);
}

TEST_F(Depth, WithoutAScalerAWalkerKeepsItsBaseScaleAndDestroyingAScalerRestoresIt) {
    Movement* walker = Walker("Mia", {0, 0, 0});
    // Changed after creation, so it is not the base scale, and the next frame puts it back to 1.
    walker->GetObject()->SetLocalScale({3, 3, 3});
    Frames();
    EXPECT_EQ(walker->GetObject()->LocalScale(), (host::Vec3{1, 1, 1}));  // the scale taken at creation

    Room* other = MakeRoom("Field");
    host::Object* object = world.CreateObject("Scaler", other->GetObject());
    object->AddComponent<DepthScaler>();
    // Moves the walker away from its base scale first, so the 1 expected below cannot be a
    // leftover.
    walker->ScaleTo(0.5f);
    object->Destroy();
    Frames();
    EXPECT_EQ(walker->GetObject()->LocalScale(), (host::Vec3{1, 1, 1}));
}

// The marker's sprite has order 5, so moving in front means 6 and moving behind means 4. An order
// already on the right side is kept: 2 stays behind and 8 stays in front.
TEST_F(Depth, MarkersPutAWalkerInFrontAtOrBelowTheirHeightAndBehindAbove) {
    struct Case {
        float walkerY;
        int order;
        std::vector<std::string> only;
        int expected;
    } cases[] = {
        {-1, 0, {}, 6},       // below, sorted behind: moves in front
        {0, 0, {}, 6},        // exactly at the marker counts as below
        {1, 9, {}, 4},        // above, sorted in front: moves behind
        {1, 2, {}, 2},        // already behind
        {-1, 8, {}, 8},       // already in front
        {-1, 0, {"Tom"}, 0},  // the marker is for someone else
        {-1, 0, {"Mia"}, 6},
    };
    Marker(0, 5);
    for (const Case& c : cases) {
        Movement* walker = Walker("Mia", {0, c.walkerY, 0});
        walker->sortingOrder(c.order);
        // The marker made above is the only one in the room, so index 0 is that one; each case
        // replaces its list of names.
        room->depthMarkers()[0]->targetExclusively = c.only;
        room->ApplyDepth(*walker);
        EXPECT_EQ(walker->sortingOrder(), c.expected) << "y=" << c.walkerY << " order=" << c.order;
        walker->GetObject()->Destroy();
    }
}

TEST_F(Depth, AMarkerWithoutAnySpriteLogsAndCountsAsZero) {
    host::Object* line = world.CreateObject("Line", room->GetObject());
    room->GetObject()->GetComponent<Room>();
    auto* marker = line->AddComponent<DepthMarker>();
    host::Object* bare = world.CreateObject("Bare");
    // The marker is created under the room and then moved below an object that has no renderer, so
    // it finds no sprite to take an order from. The message names that parent, not the line
    // itself.
    line->SetParent(bare);
    host::LogCapture log;
    EXPECT_EQ(marker->value(), 0);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "No TargetRender set for DepthMarker on Bare"));
}

// The scaler would give 0.75 at y = 0, so a scale of 1 after the frame shows that the walker was
// skipped.
TEST_F(Depth, AWalkerThatDoesNotFollowDepthSortingIsLeftAlone) {
    Scaler({});
    Movement* walker = Walker("Mia", {0, 0, 0});
    walker->_followDepthSorting = false;
    // Set by hand after the flag, so any scaling done at creation does not affect the result.
    walker->GetObject()->SetLocalScale({1, 1, 1});
    Frames();
    EXPECT_EQ(walker->GetObject()->LocalScale(), (host::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace worldtest
