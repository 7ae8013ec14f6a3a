/*
 * Checks how RaycastAll sorts the hits of several casters and when a hit stops counting. The
 * fixture adds a second RectCaster with priority 0 to the scene caster of the base, so both kinds
 * take part in one cast. Everything is hit at {10, 10}, inside target rectangles from 0 to 50,
 * which leaves the sorting keys alone to decide the order.
 */
#include <gtest/gtest.h>

#include "PointerFixture.h"

namespace {

using namespace pointertest;
using host::Rect;

struct RaycastOrder : PointerFixture {
    RectCaster overlay;  // stands for a screen-overlay canvas caster
    void SetUp() override {
        PointerFixture::SetUp();
        overlay.priority = 0;
        overlay.RegisterRaycaster();
    }
    std::vector<std::string> HitNames() {
        host::PointerEventData p;
        p.position = {10, 10};
        std::vector<host::RaycastResult> results;
        host::RaycastAll(p, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.GameObject()->Name());
        return names;
    }
    void Scene(const char* name, int layer, int order, float distance) {
        // Registered with the base's caster, which has no priority and so counts as part of the
        // scene.
        caster.targets.push_back({world.CreateObject(name), Rect{0, 0, 50, 50}, layer, order, distance});
    }
};

TEST_F(RaycastOrder, UiBeforeSceneThenSortingLayerThenOrderThenDistance) {
    Scene("far", 0, 0, 5);
    Scene("near", 0, 0, 1);
    Scene("order3", 0, 3, 9);
    Scene("layer1", 1, -10, 9);
    Scene("order-1", 0, -1, 0);
    overlay.targets.push_back({world.CreateObject("ui"), Rect{0, 0, 50, 50}});
    // "layer1" leads the scene despite order -10, and "order3" follows despite distance 9. "near"
    // and "far" tie on both keys, so distance 1 beats 5; "order-1" is last even at distance 0.
    EXPECT_EQ(HitNames(), (Lines{"ui", "layer1", "order3", "near", "far", "order-1"}));
}

TEST_F(RaycastOrder, InactiveCastersAndObjectsGiveNoHits) {
    Scene("scene", 0, 0, 0);
    overlay.targets.push_back({world.CreateObject("ui"), Rect{0, 0, 50, 50}});
    overlay.active = false;
    EXPECT_EQ(HitNames(), (Lines{"scene"}));
    caster.targets[0].object->SetActive(false);
    EXPECT_EQ(HitNames(), Lines{});
}

TEST_F(RaycastOrder, HigherCameraDepthWinsBetweenSceneCasters) {
    RectCaster front;
    front.cameraDepth = 2;
    caster.cameraDepth = 1;
    front.RegisterRaycaster();
    Scene("back", 5, 5, 0);
    front.targets.push_back({world.CreateObject("front"), Rect{0, 0, 50, 50}});
    // Depth 2 beats 1 although "back" has layer 5 and order 5: camera depth is compared before the
    // sorting keys.
    EXPECT_EQ(HitNames(), (Lines{"front", "back"}));
}

TEST_F(RaycastOrder, FirstHitBecomesTheCurrentResultOfTheRecord) {
    Scene("low", 0, 0, 0);
    Scene("high", 0, 1, 0);
    MouseMove({10, 10});
    auto& hit = module->FindPointerData(-1)->pointerCurrentRaycast;
    ASSERT_TRUE(hit.IsValid());
    EXPECT_EQ(hit.GameObject()->Name(), "high");
    EXPECT_EQ(hit.Module(), &caster);
    // Distance and layer are equal, so the order of 1 against 0 alone picked this hit.
    EXPECT_EQ(hit.sortingOrder, 1);
}

TEST_F(RaycastOrder, AHitOfADestroyedCasterIsNoLongerValid) {
    host::RaycastResult r;
    r.object = world.CreateObject("o");
    {
        // Lives only in this block. The object outlives it, so the lost caster is the only thing
        // that can make the result invalid.
        RectCaster gone;
        r.SetModule(&gone);
        EXPECT_TRUE(r.IsValid());
    }
    EXPECT_EQ(r.Module(), nullptr);
    EXPECT_FALSE(r.IsValid());
}

}  // namespace
