// Room costs: a room change into a room of 150 entities (no fades), the camera's frame while it follows
// an entity with its drag companion and while a dragged object scrolls it at the screen edges, and the
// outline overlay on a full HD picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/render/Screen.h"
#include "host/render/ShapeRenderer.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/Room.h"
#include "world/SystemCameraDrag.h"
#include "world/SystemCameraOutline.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {
namespace {

// Simulated seconds per step, fixed so that each step advances the scene equally however long it
// takes to compute.
constexpr float kFrame = 1.0f / 60;

// Builds the scene as one JSON string: a root named like the room, with the camera as its first
// child. Each entity brings its own leading comma, which works because the camera comes before it.
// The name goes in unescaped, so it must hold no quotes or backslashes.
std::string RoomScene(const std::string& name, int entities) {
    std::string json = R"({"objects":[{"name":")" + name + R"(","components":[{"type":"Room"}],"children":[)"
                       R"({"name":"Camera","position":[0,0,-10],"components":[{"type":"Camera"},)"
                       R"({"type":"Physics2DRaycaster"},{"type":"SystemCamera","horizontal":[-20,20],"vertical":[-5,5]}]})";
    for (int i = 0; i < entities; ++i) {
        // Fifteen to a row, one unit apart: i = 37 gives x = 37 % 15 - 7 = 0 and y = 37 / 15 - 5 =
        // -3. At size 0.5 neighbours do not touch.
        json += R"(,{"name":"Thing)" + std::to_string(i) + R"(","position":[)" + std::to_string(i % 15 - 7) + "," +
                std::to_string(i / 15 - 5) + R"(,0],"components":[{"type":"ShapeRenderer","size":[0.5,0.5]},)"
                R"({"type":"BoxCollider2D","size":[0.5,0.5]},{"type":"Entity"}]})";
    }
    return json + "]}]}";
}

// The setting the benchmarks share. The world is declared first, so it is destroyed last, after
// the records and the room record.
struct Facade {
    host::World world;
    Content* content = nullptr;
    std::vector<std::shared_ptr<EntityContent>> records;
    Facade() {
        // An empty sink drops log lines, so writing them takes no part in the timings.
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        CoreStatics::ResetAll();
        garden.emplace("Garden");  // after the reset, which forgets every room record
        RegisterSceneTypes();
        RegisterWorldTypes();
        content = world.CreateObject("MasterScene")->AddComponent<Content>();
        world.Step(kFrame);
    }
    // The reset runs before the members are destroyed, while the world and the records still
    // exist.
    ~Facade() { CoreStatics::ResetAll(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // A hidden room "Garden" with a camera object holding the host camera; Open() shows and enters it.
    std::optional<RoomContent> garden;
    host::Object* root = nullptr;
    // Builds the room inactive, so a benchmark can add its components and entities before the room
    // starts. Call it before Open(), which uses root unchecked.
    host::Object* GardenCamera() {
        root = world.CreateObject("Garden");
        root->SetActive(false);
        root->AddComponent<Room>();
        host::Object* cameraObject = world.CreateObject("Camera", root);
        cameraObject->SetPosition({0, 0, -10});
        cameraObject->AddComponent<host::Camera>();
        return cameraObject;
    }
    // Activates the finished room before switching to it, then runs ten frames, about 0.17
    // simulated seconds, so the room change stays out of the measured loop.
    void Open() {
        root->SetActive(true);
        content->SwitchScene("Garden", false, false);
        Steps(10);
    }
};

void BM_RoomChangeInto150Entities(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "orbel-room-bench";
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes" / "BenchA.json") << RoomScene("BenchA", 150);
    std::ofstream(dir / "Scenes" / "BenchB.json") << RoomScene("BenchB", 150);
    host::Resources::SetDataRoot(dir);
    Facade f;
    // Made after the facade, whose constructor resets the statics and would forget them.
    RoomContent a("BenchA"), b("BenchB");
    // Both rooms use the names Thing0 to Thing149, so one set of records serves whichever room is
    // loaded.
    for (int i = 0; i < 150; ++i) {
        f.records.push_back(std::make_shared<EntityContent>("Thing" + std::to_string(i)));
        f.records.back()->Register();
    }
    bool toB = true;
    for (auto _ : state) {
        const std::string target = toB ? "BenchB" : "BenchA";
        f.content->SwitchScene(target, false, false);
        int frames = 0;
        // The change counts as done when the room has the target's name and no change is still
        // running. The limit of 100 frames keeps a change that never finishes from hanging the
        // benchmark.
        while ((f.content->CurrentRoomName() != target || Content::inRoomChange()) && frames < 100) {
            f.world.Step(kFrame);
            ++frames;
        }
        // Overwritten on each pass, so the report shows the frames of the last change.
        state.counters["frames"] = frames;
        toB = !toB;
    }
    state.counters["entities"] = static_cast<double>(f.world.FindAll<Entity>().size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoomChangeInto150Entities)->Unit(benchmark::kMillisecond);

void BM_CameraFrameFollowingAndDragging(benchmark::State& state) {
    Facade f;
    host::Object* cameraObject = f.GardenCamera();
    auto* camera = cameraObject->AddComponent<SystemCamera>();
    camera->horizontal = {-40, 40};
    camera->vertical = {-20, 20};
    auto* drag = cameraObject->AddComponent<SystemCameraDrag>();
    drag->DragHorizontal = {-30, 30};
    drag->DragVertical = {-15, 15};
    drag->_draggingEnabled = true;
    // The record is registered under the name the entity's object gets below, before that object
    // exists.
    auto mia = std::make_shared<EntityContent>("Mia");
    mia->Register();
    host::Object* walker = f.world.CreateObject("Mia", f.root);
    walker->AddComponent<Entity>();
    f.Open();
    camera->SetFollowTarget(walker->GetComponent<Entity>());
    drag->draggingEnabled(false);
    float x = 0;
    for (auto _ : state) {
        // At 0.05 a frame the walker needs about 600 frames from 0 to 30, then jumps to -30 and
        // takes about 1,200 for each later crossing. It thus stays inside the camera's range of
        // -40 to 40 but reaches both ends of the drag range.
        x = x > 30 ? -30 : x + 0.05f;
        walker->SetPosition({x, 0, 0});
        f.world.Step(kFrame);
    }
}
BENCHMARK(BM_CameraFrameFollowingAndDragging)->Unit(benchmark::kMicrosecond);

void BM_CameraFrameScrollingAtTheEdgeWhileAnObjectIsDragged(benchmark::State& state) {
    Facade f;
    // A fixed size gives the pixel positions below a known distance to the edges: 100 and 924 both
    // lie 100 pixels inside a width of 1024.
    host::Screen::SetSize(1024, 768);
    host::Object* cameraObject = f.GardenCamera();
    cameraObject->AddComponent<host::Physics2DRaycaster>();
    auto* camera = cameraObject->AddComponent<SystemCamera>();
    camera->horizontal = {-40, 40};
    camera->vertical = {-20, 20};
    auto* drag = cameraObject->AddComponent<SystemCameraDrag>();
    drag->DragHorizontal = {-40, 40};
    drag->DragVertical = {-20, 20};
    drag->_draggingEnabled = true;
    auto cupRecord = std::make_shared<EntityContent>("Cup");
    cupRecord->Register();
    host::Object* cupObject = f.world.CreateObject("Cup", f.root);
    cupObject->AddComponent<host::BoxCollider2D>()->SetSize({1, 1});
    auto* cup = cupObject->AddComponent<Entity>();
    cupObject->AddComponent<Dragable>();
    f.Open();
    Content::InteractionLock().Free();
    host::PointerEventData pointer;
    // Moves the event data and the polled pointer together, so both report the same place. The
    // delta is taken before the position is overwritten; from (512, 384) to (100, 384) it is
    // (-412, 0), and in the other order it would be zero.
    auto pointAt = [&](host::Vec2 screen) {
        pointer.delta = screen - pointer.position;
        pointer.position = screen;
        OrbelInput::UpdatePointer(screen, false, false);
    };
    // The press happens at the centre of the screen, and a frame passes before the pointer moves
    // to the left edge, so press and movement fall in separate frames.
    pointAt({512, 384});
    cup->OnPointerDown(pointer);
    f.Steps(1);
    pointAt({100, 384});
    f.Steps(1);
    int frames = 0;
    for (auto _ : state) {
        // Back and forth between the left and the right edge band, so the view keeps scrolling.
        if (++frames % 240 == 0) pointAt({frames % 480 == 0 ? 100.0f : 924.0f, 384});
        f.world.Step(kFrame);
    }
    // Shows in the report whether the drag was still going on when the loop ended.
    state.counters["dragged"] = Dragable::inDrag();
    // Pointer state and screen size are static and outlive this function, so they are put back for
    // the benchmarks that run after it.
    OrbelInput::ResetPointerState();
    host::Screen::Reset();
}
BENCHMARK(BM_CameraFrameScrollingAtTheEdgeWhileAnObjectIsDragged)->Unit(benchmark::kMicrosecond);

void BM_OutlineOverlayFullHd(benchmark::State& state) {
    Facade f;
    host::Object* cameraObject = f.GardenCamera();
    auto* view = cameraObject->GetComponent<host::Camera>();
    view->targetTexture = std::make_shared<host::RenderTexture>(1920, 1080);
    cameraObject->AddComponent<SystemCamera>();
    auto* outline = cameraObject->AddComponent<SystemCameraOutline>();
    // Eight shapes in a row at x = -7, -5 and so on up to 7, each one unit wide, so a gap of one
    // unit separates their outlines.
    for (int i = 0; i < 8; ++i) {
        host::Object* thing = f.world.CreateObject("Outlined" + std::to_string(i), f.root);
        thing->SetLayer(host::Layers::NameToLayer("Outline"));
        thing->SetPosition({static_cast<float>(i * 2 - 7), 0, 0});
        thing->AddComponent<host::ShapeRenderer>()->size = {1, 1};
    }
    f.Open();
    host::RenderTexture picture(1920, 1080);
    outline->highlight(true);
    // Calls the overlay directly without stepping the world, so the figure leaves out the rest of
    // the frame. The same picture is drawn on in each pass.
    for (auto _ : state) outline->OnRendered(picture);
}
BENCHMARK(BM_OutlineOverlayFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace OrbelSystem
