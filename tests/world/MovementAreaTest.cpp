/*
 * Loads rooms with a walkable area, from scene files or from JSON built here, and checks the baked
 * navigation data, the blocker children made from it, and the path and reachability queries. The
 * fixture registers the component types before any scene is loaded and gives each test its own
 * world, physics and log capture. RoomJson builds a room, Load turns it into a live area, and
 * Answers runs a fixed set of queries so that two states can be compared. Whether an area was
 * baked, or its data refused, is read from the captured log.
 */
#include <gtest/gtest.h>

#include "PathChecks.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedRooms.h"
#include "support/TempDir.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneLoader.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/PolygonCollider2D.h"
#include "host/render/RenderTypes.h"
#include "world/BakedNavMeshJson.h"
#include "world/MovementArea.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {
namespace {

using host::Vec2;
using host::Vec3;
using nlohmann::json;

using testpaths::Positions;
// Path steps as expected, within this file's tolerance.
void ExpectPositions(const std::optional<std::vector<PathStep>>& steps, const std::vector<Vec3>& expected) {
    testpaths::ExpectPositions(steps, expected, 1e-4f);
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A missing file leaves the text empty, and parsing that throws, so the test fails here
    // instead of going on with an empty scene.
    return json::parse(text.str());
}

json SampleWalkJson() { return ReadJson(testsupport::DataDir() / "Scenes" / "SampleWalk.json"); }

// The MovementArea entry of the first object that has one.
json* AreaEntry(json& objects) {
    // Searches depth first, an object's own components before its children. The pointer leads into
    // the given tree, so writing through it changes the scene, and it holds only until the arrays
    // around it change. Callers use it without a null check because their scenes do contain an
    // area.
    for (json& o : objects) {
        if (o.contains("components"))
            for (json& c : o["components"])
                if (c.value("type", "") == "MovementArea") return &c;
        if (o.contains("children"))
            if (json* found = AreaEntry(o["children"])) return found;
    }
    return nullptr;
}

// A room "Room" with one walkable area "Floor" of the given paths, at the given room position.
json RoomJson(const json& paths, Vec2 at = {}) {
    // The paths are local to the floor, so the room position shifts the whole area. Tests reach
    // into this layout by index: the floor is the room's first child and the collider is the
    // floor's first component.
    return {{"objects",
             {{{"name", "Room"},
               {"position", {at.x, at.y, 0}},
               {"children",
                {{{"name", "Floor"},
                  {"layer", "navMesh"},
                  {"components", {{{"type", "PolygonCollider2D"}, {"paths", paths}}, {{"type", "MovementArea"}}}}}}}}}}};
}

// The first path is the outline, the second a hole from (4,4) to (6,6).
const json kSquareWithHole = {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}};

struct Query {
    Vec2 from, to;
};
// Round the hole (both sides), in sight, into the hole, from outside, into the cut-out corner.
const Query kSampleQueries[] = {{{5.5f, 1}, {5.5f, 7}}, {{6.5f, 7}, {6.5f, 1}}, {{1, 1}, {3, 7}},
                                {{1, 4}, {6, 4}},        {{-2, 4}, {9, 4}},     {{14, 2}, {14, 7}}};

class MovementAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::RegisterRenderTypes();  // the sample's camera and picture
        RegisterWorldTypes();
    }
    // The class-wide listeners outlive a test, and some of them capture its local variables by
    // reference.
    void TearDown() override {
        MovementArea::ClearEventListeners();
    }

    // Loads the JSON as if it were a scene file and returns the area on the "Floor" child of the
    // first root object, or null if the scene, the child or the component is absent. The name also
    // becomes the scene's name, which the error texts contain.
    MovementArea* Load(const json& scene, const std::string& name) {
        host::Scene* s = host::SceneLoader::LoadText(world, name, scene.dump(), name + ".json");
        if (!s || s->RootObjects().empty()) return nullptr;
        host::Object* floor = s->RootObjects()[0]->FindChild("Floor");
        return floor ? floor->GetComponent<MovementArea>() : nullptr;
    }

    std::vector<std::vector<Vec3>> Answers(MovementArea& area) {
        std::vector<std::vector<Vec3>> out;
        for (const Query& q : kSampleQueries) out.push_back(Positions(area.Path(q.from, q.to)));
        return out;
    }

    host::World world;
    // Declared after the world it refers to, so it is destroyed before it.
    host::PhysicsSystem physics{world};
    host::LogCapture log;
};

TEST_F(MovementAreaTest, SampleSceneBakesAtLoadAndMakesBlockerChildren) {
    ASSERT_TRUE(world.Scenes_().LoadScene("SampleWalk"));
    auto* area = world.FindFirst<MovementArea>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(log.Contains(host::LogLevel::Info, "Baked the walkable area Room/Floor"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

    host::Object* floor = area->GetObject();
    EXPECT_EQ(floor->ChildCount(), 2u);
    struct Child { const char* name; size_t paths; };
    // The outline's inverse and the hole become separate children, both on the layer that blocks
    // straight lines.
    for (Child c : {Child{"NavMeshInverse", 2}, Child{"Carve_1", 1}}) {
        SCOPED_TRACE(c.name);
        host::Object* child = floor->FindChild(c.name);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->Layer(), host::Layers::NameToLayer("navMeshConcave"));
        auto* collider = child->GetComponent<host::PolygonCollider2D>();
        ASSERT_TRUE(collider);
        EXPECT_EQ(collider->PathCount(), c.paths);
    }

    // The reflex corner of the outline and the four hole corners.
    EXPECT_EQ(area->Walkable().Baked().computedConnections.size(), 5u);
    // The direct line is blocked by the hole, so the path goes round it by two of its corners.
    ExpectPositions(area->Path({5.5f, 1}, {5.5f, 7}), {{5.5f, 1}, {5, 3}, {5, 5}, {5.5f, 7}});
    ExpectPositions(area->Path({1, 1}, {3, 7}), {{1, 1}, {3, 7}});
    ExpectPositions(area->Path({10, 7}, {15, 1}), {{10, 7}, {12, 4}, {15, 1}});
    EXPECT_FALSE(area->IsPointReachable({6, 4}));
    EXPECT_FALSE(area->IsPointReachable({14, 6}));
    EXPECT_TRUE(area->IsPointReachable({14, 2}));
    // A point already inside comes back unchanged, z included; one moved in from outside gets z 0.
    EXPECT_EQ(area->Constrain({1, 1, 0.7f}), Vec3(1, 1, 0.7f));
    EXPECT_EQ(area->Constrain({1, -1, 0.7f}).z, 0.0f);

    // The blockers live in physics like any collider.
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
}

TEST_F(MovementAreaTest, StoredBakeIsUsedWithoutBaking) {
    host::Scene* first = world.Scenes_().LoadScene("SampleWalk");
    ASSERT_TRUE(first);
    auto* baked = world.FindFirst<MovementArea>();
    ASSERT_TRUE(baked);
    // The bake and its answers are copied out before the scene is unloaded, because the area goes
    // with it.
    json stored = BakedNavMeshToJson(baked->Walkable().Baked());
    auto expected = Answers(*baked);
    world.UnloadScene(first);
    world.Step(0.02f);

    json scene = SampleWalkJson();
    // Puts the bake into the scene's data, where a load looks for it before baking.
    AreaEntry(scene["objects"])->operator[]("bakedGraph") = stored;
    log.Clear();
    MovementArea* area = Load(scene, "StoredWalk");
    ASSERT_TRUE(area);
    // The missing log line is the proof that no bake ran, since a new bake of the same outline
    // would give the same answers.
    EXPECT_FALSE(log.Contains("Baked the walkable area"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    EXPECT_EQ(BakedNavMeshToJson(area->Walkable().Baked()), stored);
    EXPECT_EQ(Answers(*area), expected);
    // The blocker children are made from the stored data too, not only by a bake.
    EXPECT_TRUE(area->GetObject()->FindChild("NavMeshInverse"));
    EXPECT_TRUE(area->GetObject()->FindChild("Carve_1"));
}

TEST_F(MovementAreaTest, EditorBakeKeepsItsResultInTheDesignerData) {
    MovementArea* area = Load(RoomJson(kSquareWithHole), "Square");
    ASSERT_TRUE(area);
    // The bake made at load serves the queries but is not written to the designer data; the
    // explicit call below does that.
    EXPECT_TRUE(area->bakedGraph.data.is_null());
    ASSERT_TRUE(area->BakeNavMesh());
    EXPECT_EQ(json(area->bakedGraph.data), BakedNavMeshToJson(area->Walkable().Baked()));
    // Baking again updates the children rather than adding more.
    EXPECT_EQ(area->GetObject()->ChildCount(), 2u);
}

TEST_F(MovementAreaTest, BadSceneDataIsReportedWithTheObjectPath) {
    // One node, index 0, that claims a neighbour with index 7.
    json corruptBake = {{"concaveNodes", json::array()},
                        {"computedConnections",
                         {{{"coordinates", {4, 4, 0}}, {"fixedNeighbours", {{{"connected", 7}, {"cost", 1}}}}}}},
                        {"blockers", json::array()}};
    json stored = RoomJson(kSquareWithHole);
    (*AreaEntry(stored["objects"]))["bakedGraph"] = corruptBake;
    json noCollider = RoomJson(kSquareWithHole);
    // Index 0 is the PolygonCollider2D, so the MovementArea is left without an outline.
    noCollider["objects"][0]["children"][0]["components"].erase(0);

    // The last field tells whether the area ends up baked all the same. Only the corrupt stored
    // bake allows that: its outline is sound, so a fresh bake replaces the refused data.
    struct Case { const char* name; json scene; const char* fault; bool bakes; };
    const Case cases[] = {
        {"BowTie", RoomJson({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}), "the outline intersects itself", false},
        {"TwoPoints", RoomJson({{{0, 0}, {10, 10}}}), "the outline has fewer than three points", false},
        {"HoleOutside", RoomJson({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{20, 20}, {20, 22}, {22, 22}, {22, 20}}}),
         "hole 1 is not inside the outline", false},
        {"NoOutline", RoomJson(json::array()), "fewer than three points", false},
        {"NoCollider", noCollider, "has no PolygonCollider2D", false},
        {"CorruptBake", stored, "connects to node 7, which does not exist", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        MovementArea* area = Load(c.scene, c.name);
        ASSERT_TRUE(area);
        // Exactly one error for each fault, so a follow-up error from a later step fails the test
        // as well.
        ASSERT_EQ(log.Count(host::LogLevel::Error), 1u);
        for (const host::LogLine& line : log.Lines())
            if (line.level == host::LogLevel::Error) {
                // The text must name the object and the scene, so that the faulty data can be
                // found from the log alone.
                EXPECT_NE(line.text.find("Room/Floor (scene " + std::string(c.name) + ")"), std::string::npos) << line.text;
                EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
            }
        EXPECT_EQ(log.Contains(host::LogLevel::Info, "Baked the walkable area"), c.bakes);
        EXPECT_EQ(area->GetObject()->FindChild("NavMeshInverse") != nullptr, c.bakes);
        // Queries still answer.
        area->Path({1, 1}, {9, 9});
        // The results of these queries are not compared; on an area without a bake they only have
        // to return.
        area->GetReachablePoint({-5, 3});
        area->IsPointReachable({3, 3});
        area->Constrain({3, 3, 1});
    }
}

TEST_F(MovementAreaTest, QueriesLeaveNoState) {
    ASSERT_TRUE(world.Scenes_().LoadScene("SampleWalk"));
    auto* area = world.FindFirst<MovementArea>();
    ASSERT_TRUE(area);
    // The bake is compared as JSON before and after, so a query that adds temporary nodes and
    // leaves them behind is caught.
    json bake = BakedNavMeshToJson(area->Walkable().Baked());
    auto first = Answers(*area);
    // The same requests in reverse order, then again in order, give the same answers.
    std::vector<std::vector<Vec3>> reversed;
    // Runs the queries backwards but inserts each answer at the front, so the list is in the order
    // of Answers again and can be compared directly.
    for (auto it = std::rbegin(kSampleQueries); it != std::rend(kSampleQueries); ++it)
        reversed.insert(reversed.begin(), Positions(area->Path(it->from, it->to)));
    EXPECT_EQ(reversed, first);
    EXPECT_EQ(Answers(*area), first);
    EXPECT_EQ(BakedNavMeshToJson(area->Walkable().Baked()), bake);
    EXPECT_EQ(area->GetObject()->ChildCount(), 2u);
}

TEST_F(MovementAreaTest, OutlineAndBlockersFollowTheAreaTransform) {
    MovementArea* area = Load(RoomJson(kSquareWithHole, {100, 50}), "Moved");
    ASSERT_TRUE(area);
    // The corners are those of the hole, (4,4) and (4,6), shifted by (100, 50).
    ExpectPositions(area->Path({104.5f, 51}, {104.5f, 59}), {{104.5f, 51}, {104, 54}, {104, 56}, {104.5f, 59}});
    EXPECT_FALSE(area->IsPointReachable({5, 5}));
    EXPECT_TRUE(area->IsPointReachable({101, 51}));

    // The children's colliders cover in the world what the bake's blockers say.
    for (const BlockerShape& b : area->Walkable().Baked().blockers) {
        SCOPED_TRACE(b.name);
        auto* collider = area->GetObject()->FindChild(b.name)->GetComponent<host::PolygonCollider2D>();
        // This local hides the fixture's world. The blockers of the bake are in world coordinates,
        // so they are compared with the collider's world shape, not its local paths.
        const auto& world = collider->WorldShape().paths;
        ASSERT_EQ(world.size(), b.paths.size());
        for (size_t p = 0; p < world.size(); ++p) {
            ASSERT_EQ(world[p].size(), b.paths[p].size());
            for (size_t i = 0; i < world[p].size(); ++i) {
                EXPECT_NEAR(world[p][i].x, b.paths[p][i].x, 1e-4f);
                EXPECT_NEAR(world[p][i].y, b.paths[p][i].y, 1e-4f);
            }
        }
    }
}

TEST_F(MovementAreaTest, OnlyTheBlockerLayerBlocksStraightLines) {
    // Without a hole the bake has no blocker inside the room, so only the two boxes added below
    // can stand in the way.
    json scene = RoomJson({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
    json& children = scene["objects"][0]["children"];
    children.push_back({{"name", "Rock"}, {"layer", "navMeshConcave"}, {"position", {5, 5, 0}},
                        {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}}}});
    children.push_back({{"name", "Rug"}, {"layer", "navMeshIgnore"}, {"position", {5, 2, 0}},
                        {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}}}});
    MovementArea* area = Load(scene, "Rocky");
    ASSERT_TRUE(area);
    // The line at y = 2 runs through the rug, whose layer does not block.
    ExpectPositions(area->Path({1, 2}, {9, 2}), {{1, 2}, {9, 2}});
    // A convex outline has no corner nodes to go round the rock by.
    EXPECT_FALSE(area->Path({1, 5}, {9, 5}));
}

// A teleport with ends one unit above and one below its object, enough for the bake to find and
// join.
class TestTeleport : public host::Component, public IMovementAreaTeleport {
public:
    TeleportEnds Ends() const override {
        return {GetObject()->TransformPoint({0, 1, 0}), GetObject()->TransformPoint({0, -1, 0})};
    }
};

TEST_F(MovementAreaTest, BakeJoinsTheTeleportsBelowTheArea) {
    host::Object* floor = world.CreateObject("Floor");
    // The floor stays inactive while it is put together, so that the area starts, and bakes, only
    // once its outline and the teleports are there.
    floor->SetActive(false);
    auto* collider = floor->AddComponent<host::PolygonCollider2D>();
    collider->SetPaths({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}});
    host::Object* stairs = world.CreateObject("Stairs", floor);
    // Puts the ends at (2, 6) and (2, 4), both with z 0.5.
    stairs->SetLocalPosition({2, 5, 0.5f});
    stairs->AddComponent<TestTeleport>();
    host::Object* closed = world.CreateObject("Closed", floor);
    closed->AddComponent<TestTeleport>();
    // An inactive teleport must not take part in the bake.
    closed->SetActive(false);
    auto* area = floor->AddComponent<MovementArea>();
    floor->SetActive(true);

    const auto& points = area->Walkable().Baked().computedConnections;
    // Four hole corners and the two ends of the stairs; the closed teleport would make it 8.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[4].coordinates, Vec3(2, 6, 0.5f));
    EXPECT_EQ(points[5].coordinates, Vec3(2, 4, 0.5f));
    EXPECT_TRUE(points[4].partOfTeleport && points[5].partOfTeleport);
    // The two ends are joined directly and at no cost, so passing through adds nothing to a path's
    // length.
    EXPECT_EQ(points[4].fixedNeighbours.front().connected, 5);
    EXPECT_EQ(points[4].fixedNeighbours.front().cost, 0.0f);
}

TEST_F(MovementAreaTest, TapsRaiseTheAreaThenTheClassWideEvent) {
    MovementArea* area = Load(RoomJson(kSquareWithHole), "Taps");
    ASSERT_TRUE(area);
    std::vector<std::string> raised;
    AreaClickEventData last;
    // Both listeners write to one list, which makes the order of the two events visible.
    area->AreaClick.Add(host::NewEventKey(), [&](const AreaClickEventData& d) { raised.push_back("area"); last = d; });
    MovementArea::AnyAreaClick().Add(host::NewEventKey(), [&](const AreaClickEventData&) { raised.push_back("any"); });
    // Which taps count is the tap filter's (TapFilterTest); a counted tap raises both.
    area->OnNavMeshClick({{3, 2, 0}, area});
    EXPECT_EQ(raised, (std::vector<std::string>{"area", "any"}));
    EXPECT_EQ(last.position, Vec3(3, 2, 0));
    EXPECT_EQ(last.mesh, area);

    raised.clear();
    // The static trigger belongs to no area, so the area's own listener stays silent.
    MovementArea::TriggerAreaClick({{1, 1, 0}, nullptr});
    EXPECT_EQ(raised, std::vector<std::string>{"any"});

    // Clears the listeners on the area itself as well as the class-wide ones.
    MovementArea::ClearEventListeners();
    EXPECT_TRUE(area->AreaClick.Empty());
    EXPECT_TRUE(MovementArea::AnyAreaClick().Empty());
}

// A scene saved with the bake of an earlier build, which joined every pair of nodes in sight, and the
// answers that build gave (the medium generated room with its teleport).
TEST_F(MovementAreaTest, SceneWithAnEarlierBakeGivesTheSamePaths) {
    // The fixtures lie in the source tree, reached from the data directory.
    std::filesystem::path fixtures = testsupport::DataDir() / ".." / "tests" / "world" / "fixtures";
    MovementArea* area = Load(ReadJson(fixtures / "StoredBakeRoom.json"), "StoredBakeRoom");
    ASSERT_TRUE(area);
    EXPECT_FALSE(log.Contains("Baked the walkable area"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

    // This index must stay the room the fixture was saved from, or the comparison with today's
    // bake means nothing.
    const testrooms::RoomShape& shape = testrooms::kGeneratedRooms[1];
    // Baked without a scene or component, straight from the shape, to set beside the stored bake.
    WalkableArea fresh;
    fresh.SetPolygon(testrooms::GeneratedPolygon(shape));
    ASSERT_TRUE(fresh.BakeNavMesh(testrooms::GeneratedTeleports(shape), shape.name));

    json answers = ReadJson(fixtures / "StoredBakeAnswers.json");
    // Guards against a cut or empty answer file, with which the loop below would pass without
    // checking anything.
    ASSERT_EQ(answers.size(), 60u);
    for (const json& a : answers) {
        Vec2 from{a["from"][0].get<float>(), a["from"][1].get<float>()}, to{a["to"][0].get<float>(), a["to"][1].get<float>()};
        SCOPED_TRACE(a["from"].dump() + " -> " + a["to"].dump());
        auto steps = area->Path(from, to);
        // A null entry records that there was no path, and this must still be so.
        ASSERT_EQ(steps.has_value(), !a["steps"].is_null());
        if (!steps) continue;
        ASSERT_EQ(steps->size(), a["steps"].size());
        for (size_t i = 0; i < steps->size(); ++i) {
            const json& expected = a["steps"][i];
            // Each stored step is x, y, z and whether it is a teleport.
            EXPECT_EQ((*steps)[i].position, Vec3(expected[0].get<float>(), expected[1].get<float>(), expected[2].get<float>()));
            EXPECT_EQ((*steps)[i].isTeleport, expected[3].get<bool>());
        }
        // A bake of today walks as far.
        auto today = fresh.Path(from, to);
        ASSERT_TRUE(today);
        // Only the lengths are compared, so another route that is just as long passes.
        EXPECT_NEAR(testpaths::WalkedLength(*today), testpaths::WalkedLength(*steps), 1e-4f);
    }
}

}  // namespace
}  // namespace OrbelSystem
