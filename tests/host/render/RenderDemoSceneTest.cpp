#include <gtest/gtest.h>

#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneLoader.h"
#include "host/World.h"
#include "host/render/RenderSystem.h"
#include "host/HostTypes.h"
#include "host/render/RenderTypes.h"
#include "host/render/Screen.h"
#include "host/render/SpriteRenderer.h"
#include "support/TempDir.h"

namespace {

// The demo scene is the designer's reference for every render component: it must load without a fault and
// draw sprites, shapes and text.
TEST(RenderDemoSceneTest, LoadsAndDraws) {
    host::RegisterRenderTypes();  // idempotent
    host::RegisterHostTypes();    // the demo also has pointer input
    host::Resources::SetDataRoot(testsupport::DataDir());
    host::Screen::SetSize(320, 240);
    host::LogCapture log;
    host::World world;
    host::RenderSystem render(world);
    auto file = testsupport::DataDir() / "Scenes" / "RenderDemo.json";
    ASSERT_NE(nullptr, host::SceneLoader::LoadFile(world, "RenderDemo", file.string()));
    world.Step(1.0f / 60);
    EXPECT_EQ(0u, log.Count(host::LogLevel::Error));
    EXPECT_EQ(0u, log.Count(host::LogLevel::Warning));
    auto* tree = world.FindObject("Tree Near")->GetComponent<host::SpriteRenderer>();
    ASSERT_TRUE(tree->GetSprite());
    EXPECT_EQ(128, tree->GetSprite()->rect.width);
    // Sky at the top corner, ground at the bottom edge.
    auto sky = render.Frame().At(2, 237);
    EXPECT_GT(sky.b, sky.r);
    auto ground = render.Frame().At(2, 2);
    EXPECT_GT(ground.g, ground.b);
    host::Screen::Reset();
}

}  // namespace
