// The records of the layered-image import.
#include <gtest/gtest.h>

#include "host/Object.h"
#include "host/World.h"
#include "host/physics/PolygonCollider2D.h"
#include "world/LayeredImport.h"

namespace worldtest {
namespace {

using OrbelSystem::MovementAreaCarve;
using OrbelSystem::PhotoshopGenerated;
using OrbelSystem::PhotoshopScene;

// One state is not enough, even beside another image: {"State", "Image"} gives false. A type such
// as "StateOpen" counts as a state too, and further images that are no states do not spoil the
// result.
TEST(LayeredImport, ALayerHasStatesWithTwoImagesOrMoreOfWhichMoreThanOneIsAState) {
    struct Case {
        std::vector<std::string> types;
        bool hasStates;
    } cases[] = {
        {{}, false},
        {{"State"}, false},
        {{"State", "Image"}, false},
        {{"State", "StateOpen"}, true},
        {{"Image", "State", "State"}, true},
    };
    for (const Case& c : cases) {
        PhotoshopScene::Layer layer;
        for (const std::string& type : c.types) {
            PhotoshopScene::Image image;
            image.type = type;
            layer.images.push_back(image);
        }
        EXPECT_EQ(layer.hasStates(), c.hasStates) << c.types.size();
    }
}

TEST(LayeredImport, AnImportedImageFindsTheCarveBelowItWhoseOutlineMovesOutFromItsCentre) {
    host::World world;
    host::Object* image = world.CreateObject("Table");
    auto* marker = image->AddComponent<PhotoshopGenerated>();
    host::Object* hole = world.CreateObject("TableCarve", image);
    hole->SetLocalPosition({10, 0, 0});
    hole->AddComponent<host::PolygonCollider2D>()->SetPaths({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    hole->AddComponent<MovementAreaCarve>();
    // Set inactive only after its components are added; the lookup from the marker must include
    // inactive children.
    hole->SetActive(false);  // an editor aid, found all the same
    MovementAreaCarve* carve = marker->carve();
    ASSERT_NE(carve, nullptr);
    // No mask was made below the image, so the lookup gives null.
    EXPECT_EQ(marker->mask(), nullptr);
    std::vector<host::Vec2> data{{-1, -1}};
    carve->Carve(data);
    // One point from before plus the four corners of the hole.
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(data[0], (host::Vec2{-1, -1}));  // appended behind what was there
    // Each corner moves 0.2 away from the centre. The hole is centred on (11, 1) in the world, so
    // (10, 0) moves along the diagonal by 0.2 / sqrt(2), about 0.141, on each axis.
    const float d = 0.2f / std::sqrt(2.0f);
    EXPECT_NEAR(data[1].x, 10 - d, 1e-5f);
    EXPECT_NEAR(data[1].y, -d, 1e-5f);
    EXPECT_NEAR(data[3].x, 12 + d, 1e-5f);
    EXPECT_NEAR(data[3].y, 2 + d, 1e-5f);
}

}  // namespace
}  // namespace worldtest
