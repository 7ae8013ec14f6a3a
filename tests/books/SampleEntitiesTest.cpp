// The sample's entities played through the real pointer path: the ball is an entity that moves the story
// on, and the stone in the garden moves aside when tapped and uncovers the key.
#include <gtest/gtest.h>

#include <functional>

#include "SampleStart.h"
#include "books/Start.h"
#include "books/sample/SampleContent.h"
#include "core/CoreStatics.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "scene/Entity.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

// Loads the master scene into a world with drawing and physics, waits until the game has started,
// and taps at world points. The tests look at an entity from two sides: the component in the
// scene, found by its name, and the content object on the facade that holds its state.
struct SampleEntities : ::testing::Test {
    testsupport::TempDir dir;
    host::World world;
    // Both systems are built on the world and must stay declared after it: members are constructed
    // in this order and destroyed in reverse.
    host::RenderSystem render{world};
    host::PhysicsSystem physics{world};
    SampleContent* content = nullptr;

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        ASSERT_TRUE(world.Scenes_().LoadScene("MasterScene"));
        content = world.FindFirst<SampleContent>();
        ASSERT_NE(content, nullptr);
        // At most 600 frames of 1/60 s, ten seconds of game time; the assertion after the loop
        // catches a game that never starts.
        for (int i = 0; i < 600 && !content->GameStarted; ++i) Frames(1);
        ASSERT_TRUE(content->GameStarted);
        Frames(2);
    }
    void TearDown() override {
        EndSampleRun();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    void TapAt(host::Vec3 point) {
        host::Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint(point).xy());
        Frames(1);
        host::Input::SetMouseButton(0, true);
        Frames(1);
        host::Input::SetMouseButton(0, false);
        Frames(2);
    }
};

TEST_F(SampleEntities, TheBallIsARegisteredEntityOfTheGarden) {
    Entity* ball = Entity::ByName().Get("Ball").Get();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->room()->name(), "DemoRoom1");
    EXPECT_EQ(ball->GetObject()->Position().x, 1);
}

TEST_F(SampleEntities, TappingTheStoneMovesItAsideAndUncoversTheKey) {
    Entity* stone = Entity::ByName().Get("Stone").Get();
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(content->Stone->state(), "Liegt");
    TapAt(stone->GetObject()->Position());
    Frames(2);
    EXPECT_EQ(content->Stone->state(), "Beiseite");
    EXPECT_EQ(stone->currentState(), "Beiseite");
    EXPECT_FALSE(stone->GetObject()->FindChild("Liegt")->ActiveSelf());
    // Each state has a child object of the same name. The key is asked for its activity in the
    // hierarchy because it counts as uncovered only when its parent is active too.
    EXPECT_TRUE(stone->GetObject()->FindChild("Beiseite/Key")->ActiveInHierarchy());
    EXPECT_EQ(content->DemoClicks.Integer(), 0);  // the ball's count is untouched
}

}  // namespace
}  // namespace booktest
