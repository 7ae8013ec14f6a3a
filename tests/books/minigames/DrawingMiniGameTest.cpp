// Free drawing: ink per pencil, the point spacing, the drawing area, erasing, and the screenshot's restore.
#include <gtest/gtest.h>

#include <string>

#include "books/minigames/DrawingMiniGame.h"
#include "books/minigames/PhotoAlbumCapture.h"
#include "core/CoreStatics.h"
#include "core/Semaphore.h"
#include "core/content/Content.h"
#include "host/HostTypes.h"
#include "host/Layers.h"
#include "host/Object.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/render/RenderSystem.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;
using host::Vec3;

// Builds a small world with a canvas, a line template and two pencils, then lets the game start.
// Tests draw through Stroke and read back the ink left, how far a pencil has slid and how many
// positions a line has.
struct DrawingFixture {
    host::World world;
    DrawingMiniGame* game = nullptr;

    // Two pencils 100 units wide with `budget` points each; the area a 10 x 10 box when asked.
    explicit DrawingFixture(int budget = 10, bool area = false) {
        // The statics outlive a world, so they are cleared here and again in the destructor; no
        // test then sees the state of another.
        CoreStatics::ResetAll();
        host::RegisterHostTypes();
        host::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<host::Canvas>();
        canvas->AddComponent<host::RectTransform>();
        host::Object* lineTemplate = world.CreateObject("LineTemplate");
        lineTemplate->AddComponent<host::LineRenderer>()->positions.resize(2);
        lineTemplate->SetActive(false);
        host::Object* owner = world.CreateObject("Drawing");
        // The box reaches 5 units to each side of the owner at the origin, so a point at x = 9
        // lies outside. Without the collider the tests draw with no area set.
        if (area) owner->AddComponent<host::BoxCollider2D>()->SetSize({10, 10});
        game = owner->AddComponent<DrawingMiniGame>();
        game->lineTemplate = lineTemplate;
        game->maxPointsPerColor = budget;
        for (host::Color color : {host::Color{1, 0, 0, 1}, host::Color{0, 0, 1, 1}}) {
            host::Object* pencil = world.CreateObject("Pencil", canvas);
            pencil->AddComponent<host::RectTransform>();
            pencil->AddComponent<host::Image>();
            // The order matters: index 0 is the red pencil, selected at the start, and index 1 the
            // blue one. SelectColor, ink and slid use these indices.
            game->colorButtons.push_back({.color = color, .button = pencil->AddComponent<host::Button>()});
        }
        // The first step runs the game's start, which tints the pencils and fills their ink.
        // Template, budget and buttons therefore have to be set before it.
        world.Step(1.0f / 60);
    }
    ~DrawingFixture() { CoreStatics::ResetAll(); }

    int ink(size_t pencil) const { return game->colorButtons[pencil].remainingPoints; }
    float slid(size_t pencil) const { return game->colorButtons[pencil].rect()->AnchoredPosition().x; }
    // One drag through the points.
    void Stroke(std::initializer_list<Vec3> points) {
        // The first point is passed twice, to BeginLine and then to DragTo. The repeat has
        // distance 0 and adds no position, so it costs nothing. The list must not be empty.
        game->BeginLine(*points.begin());
        for (const Vec3& p : points) game->DragTo(p);
        game->EndLine();
    }
    size_t positions(size_t line) const { return game->lines()[line].line->positions.size(); }
};

TEST(DrawingMiniGame, StartTintsThePencilsFillsTheirInkAndSlidesAWholeBudgetByTheFirstWidth) {
    DrawingFixture f(50);
    EXPECT_EQ(f.game->colorButtons[1].image()->color, (host::Color{0, 0, 1, 1}));
    EXPECT_EQ(f.ink(0), 50);
    // A whole budget moves the pencil by its width: 100 units over 50 points is 2 units per point.
    EXPECT_FLOAT_EQ(f.game->colorConsumptionRate(), 100.0f / 50);
    EXPECT_EQ(f.game->selectedColor(), 0);
}

TEST(DrawingMiniGame, ALineCostsTwoAndEachPointFartherThanTheToleranceOne) {
    DrawingFixture f;
    // 0.3 and 0.4 from the last point are not farther than 0.4; 0.5 is.
    f.Stroke({{0, 0, 0}, {0.3f, 0, 0}, {0.4f, 0, 0}, {0.9f, 0, 0}, {1.5f, 0, 0}});
    // Traced: the beginning makes 2 positions, 0.3 and 0.4 are dropped, 0.9 is 0.5 from the start
    // and 1.5 is 0.6 from 0.9. That gives 4 positions and 6 points of ink left. At 100 / 10 = 10
    // units a point the pencil has slid 40.
    ASSERT_EQ(f.game->lines().size(), 1u);
    EXPECT_EQ(f.positions(0), 4u);
    EXPECT_EQ(f.ink(0), 10 - 4);
    EXPECT_FLOAT_EQ(f.slid(0), 4 * f.game->colorConsumptionRate());
    EXPECT_EQ(f.game->lines()[0].line->color, (host::Color{1, 0, 0, 1}));
}

TEST(DrawingMiniGame, APencilWithOnePointLeftBeginsALineButDrawsNoFurther) {
    DrawingFixture f(5);
    f.Stroke({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});  // 2 + 3 = 5: empty
    EXPECT_EQ(f.ink(0), 0);
    // Set by hand, because one point left is the edge case: enough to begin a line, though
    // beginning one costs 2.
    f.game->colorButtons[0].remainingPoints = 1;
    f.Stroke({{0, 2, 0}, {1, 2, 0}});
    // 1 - 2 = -1: the ink may go below zero by the cost of the beginning. The line keeps its first
    // two positions and the drag to (1, 2) adds none.
    EXPECT_EQ(f.ink(0), -1);
    EXPECT_EQ(f.positions(1), 2u);
    // With the ink at -1 no line begins at all, so the count stays at 2.
    f.Stroke({{0, 3, 0}, {1, 3, 0}});
    EXPECT_EQ(f.game->lines().size(), 2u);
    f.game->SelectColor(1);  // the other pencil still draws
    f.Stroke({{0, 3, 0}, {1, 3, 0}});
    EXPECT_EQ(f.game->lines().size(), 3u);
}

TEST(DrawingMiniGame, ADragThatLeftTheAreaAddsNothingWhenItComesBackTheNextDrawsAgain) {
    // A budget of 100 rules out empty ink as the reason for missing points.
    DrawingFixture f(100, true);
    // Beginning makes 2 positions and x = 1 a third. x = 9 is outside the area and ends the
    // drawing for this drag, so 2 and 3 are ignored although they lie inside. The next stroke
    // starts afresh and gets 2 + 2 = 4.
    f.Stroke({{0, 0, 0}, {1, 0, 0}, {9, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(f.positions(0), 3u);
    f.Stroke({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    EXPECT_EQ(f.positions(1), 4u);
}

TEST(DrawingMiniGame, ErasingRemovesTheNearestLineWithinTheRadiusAndRefundsItsPositions) {
    struct Case {
        const char* what;
        Vec3 tap;
        int linesLeft;
        int erased;  // index of the line gone, -1 for none
    } cases[] = {
        {"a tap on the second line", {5, 1.05f, 0}, 1, 1},
        {"a tap between both lines at the same distance", {5, 0.5f, 0}, 2, -1},
        {"a tap farther than 0.1 from every point", {5.15f, 0, 0}, 2, -1},
        {"a tap near both, equally: the earlier line", {5, 0.0f, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        DrawingFixture f(100);
        // Each stroke leaves 3 positions, two from the beginning and one at x = 5, so both lines
        // together cost 6 of the 100 points.
        f.Stroke({{0, 0, 0}, {5, 0, 0}});
        f.Stroke({{0, 1, 0}, {5, 1, 0}});
        // Index 2 is the last position of the second line. Moved to (5, 0), it is as near to the
        // tap as the first line's end, which makes the tie; unmoved it would be 1 unit away.
        if (c.erased == 0) f.game->lines()[1].line->positions[2] = {5, 0, 0};  // both lines through (5, 0)
        // Taken before erasing, since the indices shift once a line is gone. Afterwards only the
        // address is compared, never followed. For a case that erases nothing it stays null, which
        // no remaining line equals.
        const host::LineRenderer* erasedLine = c.erased >= 0 ? f.game->lines()[size_t(c.erased)].line.Get() : nullptr;
        f.game->erase(true);
        f.game->EraseAt(c.tap);
        EXPECT_EQ(int(f.game->lines().size()), c.linesLeft) << c.what;
        for (const auto& left : f.game->lines()) EXPECT_NE(left.line.Get(), erasedLine) << c.what;
        // The refund is the full 3 positions of the erased line: 97 points with one line left, 94
        // with both. The pencil slides back by the same measure, here 1 unit a point.
        EXPECT_EQ(f.ink(0), 100 - 3 * c.linesLeft) << c.what;
        EXPECT_FLOAT_EQ(f.slid(0), float(3 * c.linesLeft) * f.game->colorConsumptionRate()) << c.what;
    }
}

TEST(DrawingMiniGame, EraseModeDrawsNothingAndAPencilEndsIt) {
    DrawingFixture f;
    f.game->erase(true);
    f.Stroke({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(f.game->lines().empty());
    f.game->SelectColor(1);
    EXPECT_FALSE(f.game->erase());
    f.Stroke({{0, 0, 0}, {1, 0, 0}});
    // The stroke is paid by the pencil just chosen: 2 for the beginning and 1 for the second point
    // leave 7.
    EXPECT_EQ(f.ink(1), 10 - 3);
}

TEST(DrawingMiniGame, TheChosenPencilOrTheEraserStandsOutAndTheOthersDoNot) {
    DrawingFixture f;
    host::Object* eraser = f.world.CreateObject("Eraser");
    eraser->AddComponent<host::RectTransform>();
    f.game->deleteButton = eraser->AddComponent<host::Button>();
    // Scales of the pencils in order, then of the eraser. to_string writes 1.250000, and its first
    // four characters are enough to compare.
    auto scales = [&] {
        std::string trace;
        for (const auto& pencil : f.game->colorButtons)
            trace += std::to_string(pencil.button->GetObject()->LocalScale().x).substr(0, 4) + " ";
        return trace + std::to_string(eraser->LocalScale().x).substr(0, 4);
    };
    EXPECT_EQ(scales(), "1.25 1.00 1.00");
    f.game->SelectColor(1);
    EXPECT_EQ(scales(), "1.00 1.25 1.00");
    f.game->erase(true);
    // Erase mode takes the emphasis from the selected pencil as well, so just one of the three is
    // enlarged at a time.
    EXPECT_EQ(scales(), "1.00 1.00 1.25");
    f.game->SelectColor(0);
    EXPECT_EQ(scales(), "1.25 1.00 1.00");
}

TEST(DrawingMiniGame, TheInteractionLockStopsDrawingUnlessTheGameIgnoresIt) {
    for (bool respect : {true, false}) {
        DrawingFixture f;
        f.game->RespectInteractionLock = respect;
        host::Identity blocker;
        Content::InteractionLock().Block(blocker);
        f.Stroke({{0, 0, 0}, {1, 0, 0}});
        EXPECT_EQ(f.game->lines().size(), respect ? 0u : 1u) << respect;
        // The lock is reached through Content and not through the fixture, so it is released
        // before the next pass builds a new game.
        Content::InteractionLock().Unblock(blocker);
    }
}

// Adds what a screenshot touches: the album, two cameras and, if asked, the in-game UI. Only the
// first camera carries the main camera tag; a test can move the tag to play a change of room.
struct ScreenshotFixture : DrawingFixture {
    host::Camera* roomCamera = nullptr;
    host::Camera* nextRoomCamera = nullptr;
    host::Object* ui = nullptr;

    explicit ScreenshotFixture(bool withUi = true) {
        world.CreateObject("Album")->AddComponent<PhotoAlbumCapture>();
        roomCamera = world.CreateObject("RoomCamera")->AddComponent<host::Camera>();
        roomCamera->GetObject()->SetTag(host::Camera::kMainCameraTag);
        nextRoomCamera = world.CreateObject("NextRoomCamera")->AddComponent<host::Camera>();
        if (withUi) ui = world.CreateObject("InGameUI");
    }
};

TEST(DrawingMiniGame, TheAnswerOfTheAlbumRestoresTheCameraOfTheScreenshotAfterARoomChange) {
    ScreenshotFixture f;
    f.game->TakeScreenShot();
    // Until the album answers, the camera leaves out the UI layer and the in-game UI is inactive,
    // which keeps both out of the picture.
    EXPECT_EQ(f.roomCamera->cullingMask, host::Layers::kAll & ~host::Layers::Mask({"UI"}));
    EXPECT_FALSE(f.ui->ActiveSelf());
    // The room changes before the album answers: another camera is the room's now.
    f.roomCamera->GetObject()->SetTag("");
    f.nextRoomCamera->GetObject()->SetTag(host::Camera::kMainCameraTag);
    // Any value other than kAll serves here: if the answer restored the camera that is tagged now,
    // this mask would be overwritten and the check below would fail.
    f.nextRoomCamera->cullingMask = 1u;
    // Raised by hand in place of the album. A failure has to restore the view just as a saved
    // picture does, or the UI would stay hidden.
    PhotoAlbumCapture::Failed().Raise("no album");
    EXPECT_EQ(f.roomCamera->cullingMask, host::Layers::kAll);
    EXPECT_EQ(f.nextRoomCamera->cullingMask, 1u);
    EXPECT_TRUE(f.ui->ActiveSelf());
}

TEST(DrawingMiniGame, AScreenshotWithoutInGameUIStillRestoresTheCamera) {
    ScreenshotFixture f(false);
    f.game->TakeScreenShot();
    PhotoAlbumCapture::Saved().Raise("Pictures/x.png");
    EXPECT_EQ(f.roomCamera->cullingMask, host::Layers::kAll);
}

TEST(DrawingMiniGame, TheScreenshotIsIgnoredUnderTheInteractionLockEvenWhenTheGameIgnoresIt) {
    ScreenshotFixture f;
    // This setting lets strokes through the lock, but not the screenshot: mask and UI stay as they
    // were.
    f.game->RespectInteractionLock = false;
    host::Identity blocker;
    Content::InteractionLock().Block(blocker);
    f.game->TakeScreenShot();
    EXPECT_EQ(f.roomCamera->cullingMask, host::Layers::kAll);
    EXPECT_TRUE(f.ui->ActiveSelf());
    Content::InteractionLock().Unblock(blocker);
}

TEST(PhotoAlbumCapture, StoresThePictureAsAPngAndAnswersInTheNextFrame) {
    testsupport::TempDir saves;
    // Sends the pictures to a temporary folder. It is declared before the inner block, so it
    // outlives the world that writes into it, and the root is set back only after that block has
    // ended.
    host::Storage::SetRoot(saves.Path());
    {
        ScreenshotFixture f;
        // Declared after the fixture, so it is destroyed before the world it refers to.
        host::RenderSystem render{f.world};
        std::string answer;
        host::Identity listener;
        PhotoAlbumCapture::Saved().Add(listener, [&](const std::string& path) { answer = path; });
        f.game->TakeScreenShot();
        f.world.Step(1.0f / 60);
        // The first step brings no answer yet; the second does. Callers can't expect the path in
        // the frame of the request.
        EXPECT_EQ(answer, "");
        f.world.Step(1.0f / 60);
        // The listener writes to a local string through a reference, so it must be gone before
        // that string is.
        PhotoAlbumCapture::Saved().Remove(listener);
        PhotoAlbumCapture* album = PhotoAlbumCapture::InScene();
        ASSERT_EQ(album->storedPictures().size(), 1u);
        EXPECT_EQ(answer, album->storedPictures()[0]);
        EXPECT_TRUE(host::Storage::Exists(answer));
        EXPECT_TRUE(f.ui->ActiveSelf());
        EXPECT_EQ(f.roomCamera->cullingMask, host::Layers::kAll);
    }
    host::Storage::SetRoot(host::Storage::DefaultRoot());
}

}  // namespace
}  // namespace booktest
