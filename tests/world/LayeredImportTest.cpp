// The records of the layered-image import.
#include <gtest/gtest.h>

#include "world/LayeredImport.h"

namespace worldtest {
namespace {

using OrbelSystem::PhotoshopScene;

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

}  // namespace
}  // namespace worldtest
