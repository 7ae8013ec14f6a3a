/*
 * Loads scenes described in JSON and checks the objects, references, order of steps and fault
 * lines that come out. A probe component writes its creation and start steps to a shared journal,
 * which the fixture points at its own list before a test and clears after it. Loads by name read
 * files that a test has put under a temporary data root, while tests of exact fault lines mostly
 * hand the text straight to the loader in a fresh world. Later tests hold back an asynchronous
 * load, let one fail, and copy loaded objects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneLoader.h"
#include "host/SceneManager.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "support/TempDir.h"

namespace {

// Null outside a test. The probe's steps write through it without a check, so a Probe may be
// created or started only between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

// A plain record, not a component, so that a list of records can be loaded: a fault inside one is
// named by index and field, as in "spots[1].at".
struct Spot {
    host::Vec2 at;
    host::Weak<host::Object> mark;
    template <class V> void VisitFields(V& v) {
        v("at", at);
        v("mark", mark);
    }
};

struct Probe : host::Component {
    std::string label;
    std::vector<Spot> spots;
    int count = 0;
    host::Weak<host::Object> target;
    // JSON may name just the object, as the door's peer does, and the Probe on it is found; an
    // object that has none gives the "nothing of the field's type" line.
    host::Weak<Probe> peer;
    std::vector<host::Weak<host::Object>> targets;

    // The strings are the JSON keys. A key that is not visited here, such as "colour" or "shine",
    // is reported as a fault, so a renamed key must change in the scene texts too.
    template <class V> void VisitFields(V& v) {
        v("label", label);
        v("count", count);
        v("target", target);
        v("peer", peer);
        v("targets", targets);
        v("spots", spots);
    }
    // Reading the peer's label here shows in the journal both the order of creation and whether
    // fields and references were already filled in.
    void OnCreate() override {
        // Every object of the scene exists before the first creation step, references resolved.
        journal->push_back(label + ".create peer=" + (peer ? peer->label : std::string("-")));
    }
    void OnStart() override { journal->push_back(label + ".start"); }
};

// Members go in reverse order: the log first, then the world, then the folder. The world may
// outlive the journal because Probe has no step that runs at its destruction.
struct Scenes : ::testing::Test {
    testsupport::TempDir dir;
    host::World world;
    std::vector<std::string> log;
    void SetUp() override {
        journal = &log;
        host::TypeRegistry<host::Component>::Register<Probe>("Probe");
        std::filesystem::create_directories(dir.Path() / "Scenes");
        host::Resources::SetDataRoot(dir.Path());
    }
    // The data root is static state shared by the whole test program, so it is set back for the
    // tests that follow.
    void TearDown() override {
        host::Resources::SetDataRoot("data");
        journal = nullptr;
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load reads it. Writing a name again replaces the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.Path() / "Scenes" / (name + ".json")) << text;
    }
};

// Room and Door refer to each other, so whichever is created first needs the other to exist
// already. Hidden is inactive but is still the target of a reference, and the null in "targets" is
// an empty reference.
const char* kRoom = R"({
  "objects": [
    { "name": "Room", "components": [ { "type": "Probe", "label": "room", "peer": { "object": "Room/Door", "component": "Probe" } } ],
      "children": [
        { "name": "Door", "position": [2, 1, 0],
          "components": [ { "type": "Probe", "label": "door", "peer": { "object": "Room" }, "targets": [ { "object": "Room/Hidden" }, null ] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "Probe", "label": "hidden" } ] }
      ] },
    { "name": "Second", "layer": "UI", "components": [ { "type": "Probe", "label": "second", "target": { "object": "Room/Door" } } ] }
  ]
})";

TEST_F(Scenes, LoadsInFileOrderAfterEverythingIsDeserialised) {
    Write("Garden1", kRoom);
    host::Scene* s = world.Scenes_().LoadScene("Garden1");
    ASSERT_NE(s, nullptr);
    // The room names the door's label before the door has had its own creation step. Hidden is
    // absent here and from the start steps below because it is inactive.
    EXPECT_EQ(log, (std::vector<std::string>{"room.create peer=door", "door.create peer=room", "second.create peer=-"}));
    log.clear();
    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"room.start", "door.start", "second.start"}));
    auto* second = world.FindObject("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Layer(), 5);
    auto* probe = second->GetComponent<Probe>();
    EXPECT_EQ(probe->target.Get(), world.FindObject("Door"));
    auto* door = world.FindObject("Door")->GetComponent<Probe>();
    // The null entry keeps its place in the list, so the size is 2 and the second reference is
    // empty.
    ASSERT_EQ(door->targets.size(), 2u);
    EXPECT_EQ(door->targets[0]->Name(), "Hidden");
    EXPECT_FALSE(door->targets[1]);
    EXPECT_EQ(world.FindObject("Door")->Position(), (host::Vec3{2, 1, 0}));
    EXPECT_TRUE(world.Scenes_().IsLoaded("Garden1"));
}

// A fault costs only the entry it sits in: the unknown component is passed over, and A's Probe
// keeps its label although three of its other fields are wrong.
TEST_F(Scenes, BadDataIsLoggedWithFileObjectAndFieldAndTheRestLoads) {
    Write("Bad", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Nope" }, { "type": "Probe", "label": "a", "colour": 3, "count": "many",
                                          "peer": { "object": "Missing" } } ] },
        { "name": "B", "components": [ { "type": "Probe", "label": "b" } ] } ] })");
    host::LogCapture capture;
    host::Scene* s = world.Scenes_().LoadScene("Bad");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "unknown component type 'Nope'"));
    EXPECT_TRUE(capture.Contains("A: Probe"));
    EXPECT_TRUE(capture.Contains("colour"));
    EXPECT_TRUE(capture.Contains("count"));
    EXPECT_TRUE(capture.Contains("'Missing' does not resolve"));
    // Has to run before the next load, whose fault line names Broken.json instead.
    for (auto& line : capture.Lines()) EXPECT_NE(line.text.find("Bad.json"), std::string::npos) << line.text;
    EXPECT_NE(world.FindObject("B"), nullptr);
    EXPECT_EQ(world.FindObject("A")->GetComponent<Probe>()->label, "a");

    Write("Broken", "{ \"objects\": [ { \"name\": ");
    // Unlike a faulty entry, text that breaks off in the middle of the JSON gives no scene at all.
    EXPECT_EQ(world.Scenes_().LoadScene("Broken", host::LoadSceneMode::Additive), nullptr);
    EXPECT_TRUE(capture.Contains("Broken.json"));
    EXPECT_EQ(world.Scenes_().LoadScene("../../etc/passwd", host::LoadSceneMode::Additive), nullptr);
}

// Each value of the wrong kind is one line naming file, object, component and field; "B" still loads.
TEST_F(Scenes, AValueOfTheWrongKindIsOneFaultLineAndTheRestLoads) {
    struct Case {
        const char* first;  // the first object entry, before a well-formed "B"
        // The full line without its leading "Scenes/", which the comparison adds.
        const char* line;
    };
    // A "?" stands for an object whose name could not be read. Layer 4294967296 is 2^32 and does
    // not fit 32 bits, while 40 fits but is no layer, so the two give different lines. 1e300 is a
    // valid double beyond the range of float. Positions in a list count from 0: "x" in [1, "x"] is
    // "at 1".
    const Case cases[] = {
        {R"({"name": null})", "Bad.json: ?: name: expected a string, got null"},
        {R"({"name": 7})", "Bad.json: ?: name: expected a string, got number"},
        {R"({"name": []})", "Bad.json: ?: name: expected a string, got list"},
        {R"({"name": "A", "active": "yes"})", "Bad.json: A: active: expected true or false, got string"},
        {R"({"name": "A", "tag": {}})", "Bad.json: A: tag: expected a string, got object"},
        {R"({"name": "A", "layer": 4294967296})", "Bad.json: A: layer: number 4294967296 out of range"},
        {R"({"name": "A", "layer": 40})", "Bad.json: A: layer: no layer 40"},
        {R"({"name": "A", "layer": "Nowhere"})", "Bad.json: A: layer: unknown layer 'Nowhere'"},
        {R"({"name": "A", "position": [1, "x"]})", "Bad.json: A: position: expected a vector of numbers, got string at 1"},
        {R"({"name": "A", "scale": 2})", "Bad.json: A: scale: expected a list of 2 or 3 numbers, got number"},
        {R"({"name": "A", "rotation": [1e300, 0, 0]})", "Bad.json: A: rotation: number out of range"},
        {R"({"name": "A", "colour": 1})", "Bad.json: A: colour: unknown object field"},
        {R"({"name": "A", "components": [{"type": "Probe", "enabled": 1}]})",
         "Bad.json: A: Probe: enabled: expected true or false, got number"},
        {R"({"name": "A", "components": [{"type": "Probe", "peer": {"object": "B", "component": "Probe", "index": "first"}}]})",
         "Bad.json: A: Probe: peer: index: expected a whole number, got string"},
        {R"({"name": "A", "components": [{"type": "Probe", "peer": {"object": "B", "component": "Probe", "index": -1}}]})",
         "Bad.json: A: Probe: peer: index: number -1 out of range"},
        {R"({"name": "A", "components": [{"type": "Probe", "peer": {"object": "B", "component": 3}}]})",
         "Bad.json: A: Probe: peer: component: expected a string, got number"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"objects": [)") + c.first +
                                 R"(, {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})";
        // New for each case, so that a "B" from the case before cannot be found and the line count
        // starts at zero.
        host::World fresh;
        host::LogCapture capture;
        // No Bad.json exists here; the last argument only supplies the path that the fault lines
        // show.
        EXPECT_NE(host::SceneLoader::LoadText(fresh, "Bad", text, "Scenes/Bad.json"), nullptr) << c.first;
        ASSERT_EQ(capture.Lines().size(), 1u) << c.first;
        EXPECT_EQ(capture.Lines()[0].text, "Scenes/" + std::string(c.line)) << c.first;
        ASSERT_NE(fresh.FindObject("B"), nullptr) << c.first;
        EXPECT_EQ(fresh.FindObject("B")->GetComponent<Probe>()->label, "b");
    }
}

// Deep in the tree, in lists of records and in references: every line says the same file, object path,
// component and field path, in file order, then the references' lines in file order.
TEST_F(Scenes, FaultsDeepInTheTreeNameTheirWholePath) {
    // Room has no component, so the first peer finds nothing of its type. Door has two Probes, and
    // index 2, counted from 0, is one past the last. The last child has neither a name nor a list
    // of components, which makes two faults.
    const char* text = R"({"objects": [
        {"name": "Room", "children": [
            {"name": "Door", "components": [
                {"type": "Probe", "spots": [{"at": [1, 2]}, {"at": [1, "x"], "mark": {"object": "Room/None"}}, 3],
                 "shine": 1, "peer": {"object": "Room"}},
                {"type": "Probe", "targets": [{"object": "Room/Door"}, {"thing": 1}],
                 "peer": {"object": "Room/Door", "component": "Probe", "index": 2}}],
             "children": [{"name": "Knob", "position": {"x": 1, "w": 2}, "components": [{"type": "Probe", "count": 1.5}]}]},
            {"components": 4}]}]})";
    host::World fresh;
    host::LogCapture capture;
    ASSERT_NE(host::SceneLoader::LoadText(fresh, "Deep", text, "Scenes/Deep.json"), nullptr);
    std::string lines;
    for (auto& line : capture.Lines()) lines += line.text + "\n";
    // The lines come in three groups: the objects' own faults, then component fields, then
    // references. That is why Knob's position precedes the door's spots. Within a component the
    // reference lines follow VisitFields, not the file: peer comes before spots[1].mark although
    // the text gives spots first.
    EXPECT_EQ(lines,
              "Scenes/Deep.json: Room/Door/Knob: position: expected a list of 2 or 3 numbers, got object\n"
              "Scenes/Deep.json: Room/?: object without a \"name\"\n"
              "Scenes/Deep.json: Room/Object: \"components\" must be a list\n"
              "Scenes/Deep.json: Room/Door: Probe: spots[1].at: expected a vector of numbers, got string at 1\n"
              "Scenes/Deep.json: Room/Door: Probe: spots[2]: expected an object, got number\n"
              "Scenes/Deep.json: Room/Door: Probe: shine: unknown field\n"
              "Scenes/Deep.json: Room/Door/Knob: Probe: count: expected a whole number, got 1.5\n"
              "Scenes/Deep.json: Room/Door: Probe: peer: 'Room' has nothing of the field's type\n"
              "Scenes/Deep.json: Room/Door: Probe: spots[1].mark: reference to 'Room/None' does not resolve\n"
              "Scenes/Deep.json: Room/Door: Probe: peer: reference to component 'Probe' on 'Room/Door' does not resolve\n"
              "Scenes/Deep.json: Room/Door: Probe: targets[1]: a reference must be {\"object\": \"Path/To/Object\"[, \"component\": \"Type\"]}\n");
}

TEST_F(Scenes, AsyncLoadWaitsForActivationAndSingleLoadKeepsKeptObjects) {
    Write("Garden1", kRoom);
    Write("Other", R"({ "objects": [ { "name": "Tree" } ] })");
    world.Scenes_().LoadScene("Garden1");
    // Marked before the single load is asked, since that load removes the rest of Garden1.
    world.KeepAcrossSceneLoads(world.FindObject("Second"));
    auto op = world.Scenes_().LoadSceneAsync("Other", host::LoadSceneMode::Single);
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_FALSE(op->IsDone());
    // While activation is held back, progress stays at 0.9 and the operation is not done, however
    // many steps run.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    op->allowSceneActivation = true;
    world.Step(0.02f);
    EXPECT_TRUE(op->IsDone());
    world.Step(0.02f);
    EXPECT_NE(world.FindObject("Tree"), nullptr);
    EXPECT_EQ(world.FindObject("Room"), nullptr);
    EXPECT_NE(world.FindObject("Second"), nullptr);  // kept across loads
    // A scene counts as unloaded even though one of its objects lives on.
    EXPECT_FALSE(world.Scenes_().IsLoaded("Garden1"));
}

// The file is read on another thread; what it found wrong is still one line, logged on the main thread.
TEST_F(Scenes, AnAsyncLoadOfABrokenOrMissingFileFailsWithOneLineNamingTheFile) {
    const std::string file = (dir.Path() / "Scenes" / "Room.json").string();
    // The first two cases must fail and the third must load: a line comment ahead of the JSON is
    // accepted.
    const struct {
        const char* text;  // none: no file
        std::string line;  // the start of the one error line; empty: the scene loads
    } cases[] = {
        {nullptr, "Scene file not found: " + file + " (scene 'Room')"},
        {R"({ "objects": [ { "name": "Tree" } )", file + ": malformed JSON"},
        {"// a designer's note\n{ \"objects\": [ { \"name\": \"Tree\" } ] }", ""},
    };
    for (const auto& c : cases) {
        // Takes away the text of the case before, so that the case without a text really has no
        // file. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        if (c.text) Write("Room", c.text);
        host::World fresh;
        auto op = fresh.Scenes_().LoadSceneAsync("Room");
        // Opened after the load was asked, so the line it counts has to come out while the world
        // steps.
        host::LogCapture capture;
        for (int i = 0; i < 3 && !op->IsDone(); ++i) fresh.Step(0.02f);
        ASSERT_TRUE(op->IsDone()) << c.line;
        // A failed load is still done, so waiting for IsDone ends either way and Failed tells the
        // two apart.
        EXPECT_EQ(op->Failed(), !c.line.empty()) << c.line;
        EXPECT_EQ(fresh.FindObject("Tree") != nullptr, c.line.empty()) << c.line;
        ASSERT_EQ(capture.Lines().size(), c.line.empty() ? 0u : 1u) << c.line;
        if (!c.line.empty()) {
            // rfind from position 0 can match only at the start, which makes this a prefix test
            // and leaves the parser's own wording open.
            EXPECT_EQ(capture.Lines()[0].text.rfind(c.line, 0), 0u) << capture.Lines()[0].text;
        }
    }
}

TEST_F(Scenes, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    Write("Garden1", kRoom);
    world.Scenes_().LoadScene("Garden1");
    world.Step(0.02f);
    log.clear();
    host::Object* room = world.FindObject("Room");
    host::Object* second = world.FindObject("Second");
    // "second" points into the room from outside; clone the room.
    host::Object* copy = world.Instantiate(*room, nullptr, host::Vec3{10, 0, 0});
    ASSERT_NE(copy, room);
    auto* copyRoom = copy->GetComponent<Probe>();
    auto* copyDoor = copy->FindChild("Door")->GetComponent<Probe>();
    EXPECT_EQ(copyRoom->peer.Get(), copyDoor);                      // inner: remapped
    EXPECT_EQ(copyDoor->peer->GetObject(), copy);                   // inner object reference remapped
    EXPECT_EQ(copyDoor->targets[0].Get(), copy->FindChild("Hidden"));
    // Position includes the parent: the copied room stands at x = 10 and the door is 2 from it,
    // which gives 12.
    EXPECT_EQ(copy->FindChild("Door")->Position(), (host::Vec3{12, 1, 0}));
    EXPECT_FALSE(copy->FindChild("Hidden")->ActiveSelf());
    // An outer reference is kept: clone "Second", whose target is the original door.
    host::Object* secondCopy = world.Instantiate(*second);
    // Two objects are called Door by now, so this relies on FindObject giving the original and not
    // the one inside the copied room.
    EXPECT_EQ(secondCopy->GetComponent<Probe>()->target.Get(), world.FindObject("Door"));
}

}  // namespace
