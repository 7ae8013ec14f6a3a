// A load that waits makes its scene over several frames; nothing of it may show before it activates, and the
// scene it gives must not depend on how much was made before.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 0.02f;  // one fixed step a frame
std::string* trace = nullptr;
int made = 0;  // Stepper instances alive

struct Stepper : host::Component {
    std::string label;
    host::Weak<Stepper> peer;
    Stepper() { ++made; }
    ~Stepper() override { --made; }

    template <class V> void VisitFields(V& v) {
        v("label", label);
        v("peer", peer);
    }
    void Note(const std::string& what) { *trace += label + "." + what + " "; }
    void OnCreate() override { Note("create(" + (peer ? peer->label : std::string("-")) + ")"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
};

// Nested, an inactive branch, references both ways, and two faults.
const char* kRoom = R"({ "objects": [
    { "name": "Room", "components": [ { "type": "Stepper", "label": "room", "peer": { "object": "Room/Door" } } ],
      "children": [
        { "name": "Door", "components": [ { "type": "Stepper", "label": "door", "peer": { "object": "Room" } } ],
          "children": [ { "name": "Knob", "components": [ { "type": "Stepper", "label": "knob", "shine": 1 } ] } ] },
        { "name": "Shut", "active": false, "components": [ { "type": "Stepper", "label": "shut" } ] } ] },
    { "name": "Lamp", "tag": "Light", "components": [ { "type": "Stepper", "label": "lamp", "peer": { "object": "Nowhere" } } ] }
] })";

struct SceneBuilds : ::testing::Test {
    testsupport::TempDir dir;
    std::string steps;
    void SetUp() override {
        trace = &steps;
        made = 0;
        host::TypeRegistry<host::Component>::Register<Stepper>("Stepper");
        std::filesystem::create_directories(dir.Path() / "Scenes");
        host::Resources::SetDataRoot(dir.Path());
        std::ofstream(dir.Path() / "Scenes" / "Room.json") << kRoom;
    }
    void TearDown() override {
        host::Resources::SetDataRoot("data");
        trace = nullptr;
    }
    static void Frames(host::World& world, int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // A world whose waiting loads make one piece a frame (an object, a component's fields or a reference).
    static void OnePieceAFrame(host::World& world) { world.Scenes_().SetBuildBudget(std::chrono::microseconds(0)); }
    // Steps until the file is read and the first piece made, so that each further frame makes one more.
    static void UntilTheFirstPiece(host::World& world) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (made == 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(kFrame);
        }
        ASSERT_EQ(made, 1);
    }
};

TEST_F(SceneBuilds, AHeldLoadIsSeenByNoOneWhileItsObjectsAreMade) {
    host::World world;
    OnePieceAFrame(world);
    auto op = world.Scenes_().LoadSceneAsync("Room");
    op->allowSceneActivation = false;
    UntilTheFirstPiece(world);
    for (int frame = 0; frame < 13; ++frame) {
        world.Step(kFrame);
        EXPECT_EQ(world.FindObject("Room"), nullptr);
        EXPECT_EQ(world.FindObject("Door"), nullptr);
        EXPECT_EQ(world.FindFirst<Stepper>(), nullptr);
        EXPECT_FALSE(world.Scenes_().IsLoaded("Room"));
        EXPECT_EQ(world.FindScene("Room"), nullptr);
        EXPECT_TRUE(world.Scenes().empty());
    }
    EXPECT_EQ(made, 5);  // 13 pieces: everything was made meanwhile
    EXPECT_EQ(steps, "");
    op->allowSceneActivation = true;
    world.Step(kFrame);
    ASSERT_TRUE(op->IsDone());
    EXPECT_NE(world.FindObject("Knob"), nullptr);
    EXPECT_EQ(world.FindObject("Lamp")->Tag(), "Light");
    EXPECT_EQ(world.Scenes().size(), 1u);
}

// The fault lines, then the steps of the frame that activated, then those of the next frame.
std::string Outcome(host::World& world, const host::LogCapture& capture) {
    std::string out;
    for (const auto& line : capture.Lines()) out += line.text.substr(line.text.find("Scenes/")) + " | ";
    out += std::exchange(*trace, "") + "| ";
    world.Step(kFrame);
    return out + std::exchange(*trace, "");
}

// However far the making got, activation gives the same steps, references and fault lines, in the same order.
TEST_F(SceneBuilds, ActivationGivesTheSameSceneWhateverWasMadeBefore) {
    const std::string expected =
        "Scenes/Room.json: Room/Door/Knob: Stepper: shine: unknown field | "
        "Scenes/Room.json: Lamp: Stepper: peer: reference to 'Nowhere' does not resolve | "
        "room.create(door) room.enable door.create(room) door.enable knob.create(-) knob.enable lamp.create(-) "
        "lamp.enable | room.start door.start knob.start lamp.start room.fixed door.fixed knob.fixed lamp.fixed "
        "room.frame door.frame knob.frame lamp.frame room.late door.late knob.late lamp.late ";
    {
        host::World world;
        host::LogCapture capture;
        world.Scenes_().LoadScene("Room");
        EXPECT_EQ(Outcome(world, capture), expected);
    }
    // Activation asked at once (the file may not be read yet), then after 1 to 14 of the 13 pieces.
    for (int pieces = 0; pieces <= 14; ++pieces) {
        host::World world;
        OnePieceAFrame(world);
        host::LogCapture capture;
        auto op = world.Scenes_().LoadSceneAsync("Room");
        op->allowSceneActivation = false;
        if (pieces > 0) {
            UntilTheFirstPiece(world);
            Frames(world, pieces - 1);
        }
        EXPECT_EQ(steps, "") << pieces;
        op->allowSceneActivation = true;
        while (!op->IsDone()) world.Step(kFrame);
        EXPECT_EQ(Outcome(world, capture), expected) << pieces;
    }
}

// A scene prepared ahead is taken by the load of its name: the load still waits its frame, and activates the
// same scene, with the same lines, however much was prepared.
TEST_F(SceneBuilds, APreparedSceneIsTakenByItsLoadAndActivatesTheSame) {
    std::string expected;
    int unpreparedFrames = 0;
    {
        host::World world;
        host::LogCapture capture;
        auto op = world.Scenes_().LoadSceneAsync("Room");
        while (!op->IsDone()) { world.Step(kFrame); ++unpreparedFrames; }
        expected = Outcome(world, capture);
    }
    for (int pieces = 0; pieces <= 14; ++pieces) {
        host::World world;
        OnePieceAFrame(world);
        host::LogCapture capture;
        world.Scenes_().Prepare("Room");
        if (pieces > 0) {
            UntilTheFirstPiece(world);
            Frames(world, pieces - 1);
        }
        EXPECT_EQ(world.FindObject("Room"), nullptr) << pieces;
        EXPECT_TRUE(world.Scenes().empty()) << pieces;
        EXPECT_EQ(steps, "") << pieces;
        auto op = world.Scenes_().LoadSceneAsync("Room");
        EXPECT_FALSE(world.Scenes_().IsPrepared("Room")) << pieces;
        int frames = 0;
        while (!op->IsDone()) { world.Step(kFrame); ++frames; }
        EXPECT_EQ(frames, unpreparedFrames) << pieces;
        EXPECT_EQ(Outcome(world, capture), expected) << pieces;
        EXPECT_EQ(made, 5) << pieces;  // nothing made twice
    }
}

// What was prepared and not taken goes: pushed out by more prepared, a load alone of another, or the world's end.
TEST_F(SceneBuilds, APreparedSceneNotTakenGoesWithWhatItMade) {
    for (std::size_t i = 0; i < host::SceneManager::kMostPrepared; ++i)
        std::ofstream(dir.Path() / "Scenes" / ("Other" + std::to_string(i) + ".json")) << R"({ "objects": [] })";
    const struct {
        const char* name;
        void (*then)(host::SceneManager&);
    } cases[] = {
        {"as many others prepared as wait at most",
         [](host::SceneManager& scenes) {
             for (std::size_t i = 0; i < host::SceneManager::kMostPrepared; ++i) scenes.Prepare("Other" + std::to_string(i));
         }},
        {"another loaded alone", [](host::SceneManager& scenes) { scenes.LoadSceneAsync("Other0", host::LoadSceneMode::Single); }},
        {"world ended", nullptr},
    };
    for (const auto& c : cases) {
        {
            host::World world;
            OnePieceAFrame(world);
            world.Scenes_().Prepare("Room");
            UntilTheFirstPiece(world);
            Frames(world, 3);
            EXPECT_EQ(made, 4) << c.name;
            if (c.then) {
                c.then(world.Scenes_());
                Frames(world, 3);
                EXPECT_EQ(made, 0) << c.name;
                EXPECT_FALSE(world.Scenes_().IsPrepared("Room")) << c.name;
                EXPECT_EQ(world.FindObject("Room"), nullptr) << c.name;
            }
        }
        EXPECT_EQ(made, 0) << c.name;
        EXPECT_EQ(steps, "") << c.name;
    }
}

// Scenes prepared together wait for the loads that follow one another: a load alone keeps those prepared
// after the one it takes and drops those before it.
TEST_F(SceneBuilds, ALoadAloneKeepsTheScenesPreparedAfterItsOwn) {
    for (const char* name : {"Before", "Game", "Flow"})
        std::ofstream(dir.Path() / "Scenes" / (std::string(name) + ".json"))
            << R"({ "objects": [ { "name": ")" << name << R"(", "components": [ { "type": "Stepper", "label": ")" << name
            << R"(" } ] } ] })";
    host::World world;
    host::SceneManager& scenes = world.Scenes_();
    for (const char* name : {"Before", "Game", "Flow"}) scenes.Prepare(name);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (made < 3 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(kFrame);
    }
    ASSERT_EQ(made, 3);
    EXPECT_EQ(steps, "");
    auto game = scenes.LoadSceneAsync("Game", host::LoadSceneMode::Single);
    EXPECT_FALSE(scenes.IsPrepared("Before"));
    EXPECT_TRUE(scenes.IsPrepared("Flow"));
    while (!game->IsDone()) world.Step(kFrame);
    auto flow = scenes.LoadSceneAsync("Flow");
    while (!flow->IsDone()) world.Step(kFrame);
    EXPECT_EQ(made, 2);  // Before went unmade; Game and Flow were each made once
    EXPECT_EQ(std::exchange(steps, "").find("Before"), std::string::npos);
    EXPECT_NE(world.FindObject("Game"), nullptr);
    EXPECT_NE(world.FindObject("Flow"), nullptr);
    EXPECT_EQ(world.FindObject("Before"), nullptr);
}

// Work a component needs the whole scene for: it sees every object, field and reference of the build.
struct Preparer : host::Component {
    std::string label;
    host::Weak<Preparer> peer;
    template <class V> void VisitFields(V& v) {
        v("label", label);
        v("peer", peer);
    }
    void PrepareBuilt() { *trace += label + ".prepare(" + (peer ? peer->label : std::string("-")) + ") "; }
    void OnCreate() override { *trace += label + ".create "; }
};

// Once per component, the last in the file first, before any creation step, however far the making got
// before the activation was asked.
TEST_F(SceneBuilds, PrepareStepsRunOnceBeforeTheCreationStepsLastInTheFileFirst) {
    host::TypeRegistry<host::Component>::Register<Preparer>("Preparer");
    std::ofstream(dir.Path() / "Scenes" / "Prepared.json") << R"({ "objects": [
        { "name": "Room", "components": [ { "type": "Preparer", "label": "room", "peer": { "object": "Lamp" } } ],
          "children": [ { "name": "Door", "components": [ { "type": "Stepper", "label": "door" },
                                                          { "type": "Preparer", "label": "knob" } ] } ] },
        { "name": "Lamp", "components": [ { "type": "Preparer", "label": "lamp", "peer": { "object": "Room" } } ] }
    ] })";
    const std::string expected =
        "lamp.prepare(room) knob.prepare(-) room.prepare(lamp) room.create door.create(-) door.enable knob.create "
        "lamp.create ";
    for (int frames = 0; frames <= 16; ++frames) {
        host::World world;
        OnePieceAFrame(world);
        auto op = world.Scenes_().LoadSceneAsync("Prepared");
        op->allowSceneActivation = false;
        Frames(world, frames);
        EXPECT_EQ(world.FindObject("Room"), nullptr) << frames;
        op->allowSceneActivation = true;
        while (!op->IsDone()) world.Step(kFrame);
        EXPECT_EQ(std::exchange(steps, ""), expected) << frames;
    }
}

TEST_F(SceneBuilds, AHalfMadeSceneGoesWithItsLoadOrItsWorld) {
    const struct {
        const char* name;
        bool dropOperation;  // else the world ends first, the operation kept
    } cases[] = {{"operation dropped", true}, {"world ended", false}};
    for (const auto& c : cases) {
        std::shared_ptr<host::SceneOperation> kept;
        {
            host::World world;
            OnePieceAFrame(world);
            auto op = world.Scenes_().LoadSceneAsync("Room");
            op->allowSceneActivation = false;
            UntilTheFirstPiece(world);
            Frames(world, 3);
            EXPECT_EQ(made, 4) << c.name;  // Room, Door, Knob, Shut
            if (c.dropOperation) {
                op.reset();
                world.Step(kFrame);
                EXPECT_EQ(made, 0) << c.name;
                world.Step(kFrame);
                EXPECT_TRUE(world.Scenes().empty()) << c.name;
            }
            kept = std::move(op);
        }
        EXPECT_EQ(made, 0) << c.name;
        if (kept) {
            EXPECT_FALSE(kept->IsDone()) << c.name;
        }
        EXPECT_EQ(steps, "") << c.name;
    }
}

}  // namespace
