// The outline overlay: a ring in the outline colour around the "Outline" layer, faded out and released.
#include "world/RoomFixture.h"

#include "host/Layers.h"
#include "host/render/RenderTexture.h"
#include "host/render/ShapeRenderer.h"
#include "world/SystemCameraOutline.h"

namespace worldtest {
namespace {

// Draws the scene into a small picture and compares its middle row as text, so a wrong ring or a
// leftover one shows as a changed string.
struct Outline : RoomFixture {
    Room* room = nullptr;
    SystemCameraOutline* outline = nullptr;
    std::shared_ptr<host::RenderTexture> picture = std::make_shared<host::RenderTexture>(32, 18);
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Garden");
        host::Object* cameraObject = room->Camera()->GetObject();
        host::Camera* view = room->Camera()->cam();
        // The size is half the view's height: 9 units up and down fill the 18 rows, and the 4 unit
        // box covers columns 14 to 17.
        view->orthographicSize = 9;  // one world unit per pixel
        view->backgroundColor = {0, 0, 1, 1};
        view->targetTexture = picture;
        outline = cameraObject->AddComponent<SystemCameraOutline>();
        host::Object* box = world.CreateObject("Box", room->GetObject());
        box->SetLayer(host::Layers::NameToLayer("Outline"));
        box->AddComponent<host::ShapeRenderer>()->size = {4, 4};
        Enter("Garden");
    }
    // The middle row: '#' the box, 'r' the outline, '.' the background.
    std::string MiddleRow() {
        // Rendering by hand shows the state at this moment without stepping the world.
        room->Camera()->cam()->Render();
        std::string row;
        for (int x = 0; x < picture->Width(); ++x) {
            const host::Color c = picture->GetPixel(x, 9);
            row += c.b > 0.5f && c.r > 0.5f ? '#' : c.r > 0.5f ? 'r' : '.';
        }
        return row;
    }
};

TEST_F(Outline, AHighlightRingsTheOutlineLayerAndFadesOutReleasingItsResources) {
    EXPECT_EQ(MiddleRow(), "..............####..............");
    outline->StartHighlight();
    EXPECT_EQ(MiddleRow(), "............rr####rr............");
    EXPECT_NE(outline->outlineCamera(), nullptr);
    Frames(4, 0.25f);  // one second of two
    const host::Material* material = outline->outlineMaterial();
    ASSERT_NE(material, nullptr);
    // A 0.25 s frame is 0.125 of the two-second fade, so the tolerance allows one frame either
    // way.
    EXPECT_NEAR(material->GetColor("_Color").a, 0.5f, 0.13f);
    // Ten frames make 2.5 s, past the end of the fade.
    Frames(6, 0.25f);
    EXPECT_FALSE(outline->highlight());
    EXPECT_EQ(outline->outlineMaterial(), nullptr);
    EXPECT_EQ(world.FindObject("Outline Camera"), nullptr);
    EXPECT_EQ(MiddleRow(), "..............####..............");
}

TEST_F(Outline, StartingAgainRestartsTheFadeAtFullColour) {
    outline->StartHighlight();
    MiddleRow();
    Frames(6, 0.25f);
    outline->StartHighlight();
    MiddleRow();
    // After 1.5 s a fade still running would be near 0.25; with no frame since the restart, the
    // alpha is exactly 1.
    EXPECT_EQ(outline->outlineMaterial()->GetColor("_Color").a, 1);
}

}  // namespace
}  // namespace worldtest
