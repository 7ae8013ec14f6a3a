// Parallax layers against the current room's camera.
#include "world/RoomFixture.h"

#include "world/Parallax.h"

namespace worldtest {
namespace {

struct ParallaxLayers : RoomFixture {
    Parallax* Layer(Room* room, host::Vec3 at, float amount) {
        host::Object* clouds = world.CreateObject("Clouds", room->GetObject());
        clouds->SetPosition(at);
        auto* layer = clouds->AddComponent<Parallax>();
        layer->parallaxAmount = amount;
        return layer;
    }
};

TEST_F(ParallaxLayers, ALayerMovesAgainstTheCameraAtZeroDepth) {
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    Enter("Garden");
    Parallax* layer = Layer(room, {1, 3, 4}, 0.5f);
    // Keeps the camera where the test puts it.
    room->Camera()->follow = false;
    Frames();
    // The first frame only flattens z from 4 to 0; x and y stay as long as the camera has not
    // moved.
    EXPECT_EQ(layer->GetObject()->Position(), (host::Vec3{1, 3, 0}));
    room->Camera()->position({6, 2, 0});
    Frames();
    // The camera moved by (6, 2); half of that, (3, 1), is taken from (1, 3), giving (-2, 2).
    EXPECT_EQ(layer->GetObject()->Position(), (host::Vec3{-2, 2, 0}));
}

TEST_F(ParallaxLayers, WithoutACurrentRoomCameraALayerStaysPut) {
    Room* room = MakeRoom("Garden");
    Parallax* layer = Layer(room, {1, 3, 4}, 0.5f);
    // The room is never entered. A layer at work would have set z to 0.
    Frames(2);
    EXPECT_EQ(layer->GetObject()->Position(), (host::Vec3{1, 3, 4}));
}

}  // namespace
}  // namespace worldtest
