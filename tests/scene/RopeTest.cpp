// Cords: their set-up from the ends' distance, cutting, keeping a live chain through room changes, and
// their state in the facade's parasite; ropes: their nodes, their length and splitting.
#include "scene/SceneFixture.h"

#include <cmath>

#include "core/content/Content.h"
#include "core/save/SavingContent.h"
#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/SpringJoint2D.h"
#include "scene/Cord.h"
#include "scene/Rope.h"

namespace scenetest {
namespace {

// Counts the elements that still exist and hold an enabled joint. The weak reference is tested
// before it is dereferenced, so a destroyed element is left out. An uncut chain of n elements
// gives n - 1, because the start carries no joint.
int Joints(const std::vector<host::Weak<host::Object>>& elements) {
    int n = 0;
    for (auto& e : elements)
        if (e && HasEnabledJoint(*e)) ++n;
    return n;
}

// The physics system is built on the fixture's world, which as a base class member exists before
// it. The raw pointers follow the cord made last, so a test that destroys the cord must make or
// assign another before it uses them again.
struct Cords : SceneFixture {
    host::PhysicsSystem physics{world};
    host::Object* a = nullptr;
    host::Object* b = nullptr;
    Cord* cord = nullptr;

    // Everything is set while the cord is still hidden, so its first active step already finds the
    // ends, the distance and the drawing template. Each call adds a fresh hook and lamp, and the
    // ones from an earlier call stay in the world.
    Cord* MakeCord(float span, float distance, const std::string& parasite = "") {
        a = world.CreateObject("Hook");
        b = world.CreateObject("Lamp");
        a->SetPosition({0, 0, 0});
        b->SetPosition({span, 0, 0});
        // Kinematic bodies are not moved by gravity or by the springs, so the span stays the one
        // given however many frames run.
        for (host::Object* tip : {a, b}) tip->AddComponent<host::Rigidbody2D>()->SetKinematic(true);
        host::Object* o = Hidden("Cord");
        cord = o->AddComponent<Cord>();
        cord->start = a;
        cord->end = b;
        cord->connectionSettings.distance = distance;
        cord->SaveAsParasite = parasite;
        host::Object* piece = Hidden("Piece");
        piece->AddComponent<RopeRenderer>();
        cord->RendererTemplate = piece;
        o->SetActive(true);
        Frames();  // its start step subscribes
        return cord;
    }
    // The cord hears this only once its start step has run, which is why MakeCord steps a frame
    // before it returns.
    void Place() { Content::AfterPlacingOnRoomChange().Raise(ChangeRoomEventData{}); }
    // Counts the child objects by name instead of asking RopeElements, so segments left behind by
    // an earlier chain would show up here even if the cord had forgotten them.
    size_t Segments() const {
        size_t n = 0;
        cord->GetObject()->ForEachChild([&](host::Object& c) { n += c.Name().starts_with("Segment_"); });
        return n;
    }
};

struct SetupCase {
    float span, distance;
    size_t elements;
    int joints;
    float length;  // of each joint, and the distance written back
};

// The span divided by the wanted distance and rounded down gives the number of elements, and the
// span divided by that count gives the new length. For 2.2 and 0.5 that is 4.4, so 4 elements of
// 0.55. For 3.5072 it is 7.01, so 7 elements of about 0.501, and the second round must still
// arrive at 7 although its division lands just under it.
TEST_F(Cords, SetUpDividesTheSpanIntoWholeSegmentsAndNeverWritesInfinity) {
    const SetupCase cases[] = {
        {2.0f, 0.5f, 4, 3, 0.5f},   // start, two segments, end; the last gap is two lengths
        {2.2f, 0.5f, 4, 3, 0.55f},  // rounded down, the length stretched to fit
        {3.5072f, 0.5f, 7, 6, 3.5072f / 7},  // a second set-up divides by the stretched length: 6.9999..
        {1.2f, 0.5f, 2, 1, 0.6f},   // under three lengths: end joined to start
        {0.3f, 0.5f, 2, 1, 0.3f},   // under one length: count 0 would divide by zero
        {0.0f, 0.5f, 2, 1, 0.5f},   // ends together: the wanted distance is kept
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.span) + " / " + std::to_string(c.distance));
        MakeCord(c.span, c.distance);
        for (int round = 0; round < 2; ++round) {  // a second set-up starts from the written-back length
            cord->Setup();
            EXPECT_EQ(cord->RopeElements.size(), c.elements);
            EXPECT_EQ(Joints(cord->RopeElements), c.joints);
            EXPECT_TRUE(std::isfinite(cord->connectionSettings.distance));
            EXPECT_NEAR(cord->connectionSettings.distance, c.length, 1e-5f);
            EXPECT_NEAR(cord->GetState().segmentLength, c.length, 1e-5f);
            // With the ends together only the written-back distance is checked, not the joint on
            // the lamp.
            if (c.span > 0) {
                EXPECT_NEAR(b->GetComponent<host::SpringJoint2D>()->distance, c.length, 1e-5f);
            }
        }
        // The chain runs from start to end whatever its length, and the other tests index into it
        // on that basis.
        EXPECT_EQ(cord->RopeElements.front(), a);
        EXPECT_EQ(cord->RopeElements.back(), b);
        // In a chain of two, element 1 is the lamp itself, so there is no segment name to check.
        if (c.elements > 2) {
            EXPECT_EQ(cord->RopeElements[1]->Name(), "Segment_1");
        }
        cord->GetObject()->Destroy();
        Frames();
    }
}

// Each joint sits on an element and ties it to the one before. Cutting at element 2 therefore
// parts Segment_2 from Segment_1 and leaves the pairs start with Segment_1 and Segment_2 with end.
// The pieces are drawn from the end backwards, which is why the lamp's piece is the first
// renderer.
TEST_F(Cords, ACutSplitsTheDrawingAtTheEndOfTheFrameAndIsSavedAsNoJoint) {
    MakeCord(2.0f, 0.5f);
    Place();
    ASSERT_EQ(cord->renderers.size(), 1u);
    EXPECT_EQ(cord->renderers[0]->Elements.size(), 4u);
    // The point lies about 0.11 away from Segment_2, well under the segment length of 0.5, so a
    // cut does not have to hit an element exactly.
    cord->CutAt(cord->RopeElements[2]->Position() + host::Vec3{0.05f, 0.1f, 0});
    EXPECT_EQ(cord->renderers.size(), 1u);  // redrawn at the end of the frame
    Frames();
    ASSERT_EQ(cord->renderers.size(), 2u);
    EXPECT_EQ(cord->renderers[0]->Elements.size(), 2u);  // end, Segment_2
    EXPECT_EQ(cord->renderers[1]->Elements.size(), 2u);  // Segment_1, start
    EXPECT_EQ(cord->renderers[1]->GetObject()->Name(), "RopeRenderer_1");
    SavedRopeState state = cord->GetState();
    // One flag for each element in chain order: the start has no joint by nature, and Segment_2
    // lost its own to the cut.
    std::vector<bool> joints;
    for (auto& e : state.elements) joints.push_back(e.isJoint);
    EXPECT_EQ(joints, (std::vector<bool>{false, true, false, true}));
}

TEST_F(Cords, APlacingOverALiveChainLeavesItAsItIsCutIncluded) {
    MakeCord(2.0f, 0.5f, "GardenCord");
    Place();
    cord->CutAt(cord->RopeElements[2]->Position());
    Frames();
    // Kept to compare identity later. A rebuilt chain could have the same count and names, but
    // would hold another object at this place.
    host::Object* segment = cord->RopeElements[1].Get();
    Place();  // a close-up opens over the room
    Place();  // and closes again
    Frames();
    EXPECT_EQ(cord->RopeElements.size(), 4u);
    EXPECT_EQ(cord->RopeElements[1], segment);
    EXPECT_EQ(Segments(), 2u);
    // Two pieces mean the cut survived, since a fresh set-up would be drawn as one.
    EXPECT_EQ(cord->renderers.size(), 2u);
}

// Two reloads in a row on top of a set-up would leave six segments if each one added its own. The
// frame before the counting lets the replaced segments go.
TEST_F(Cords, AReloadReplacesTheLiveChainInsteadOfAddingToIt) {
    MakeCord(2.0f, 0.5f);
    cord->Setup();
    SavedRopeState state = cord->GetState();
    ASSERT_TRUE(cord->ReloadState(state));
    ASSERT_TRUE(cord->ReloadState(state));
    Frames();
    EXPECT_EQ(cord->RopeElements.size(), 4u);
    EXPECT_EQ(Segments(), 2u);
    EXPECT_EQ(Joints(cord->RopeElements), 3);
}

TEST_F(Cords, ACutCordComesBackCutAfterLeavingTheRoomAndAfterASave) {
    MakeCord(2.0f, 0.5f, "GardenCord");
    Place();
    cord->CutAt(cord->RopeElements[2]->Position());
    Frames();
    SavingContent::Saving().Raise(SavingGameEventData{});  // a save writes the parasite too
    EXPECT_NE(content->GetString("GardenCord").find("\"isJoint\":false"), std::string::npos);
    cord->GetObject()->SetActive(false);  // the room unloads: the state is saved, the chain cleared
    EXPECT_TRUE(cord->RopeElements.empty());
    // The old cord has to be gone before the next placing, so that only the new one answers it.
    cord->GetObject()->Destroy();
    Frames();

    // The room again: a new cord reads the parasite at the placing.
    host::Object* o = Hidden("Cord");
    cord = o->AddComponent<Cord>();
    cord->start = a;
    cord->end = b;
    // The same key ties the new cord to the text the old one wrote. Its connection settings are
    // left alone, because the chain is to come from that text.
    cord->SaveAsParasite = "GardenCord";
    host::Object* piece = Hidden("Piece2");
    piece->AddComponent<RopeRenderer>();
    cord->RendererTemplate = piece;
    o->SetActive(true);
    Frames();
    Place();
    Frames();
    EXPECT_EQ(cord->RopeElements.size(), 4u);
    EXPECT_EQ(cord->renderers.size(), 2u);
    // A fresh set-up of four elements would have three joints, so two show that the saved cut was
    // read back.
    EXPECT_EQ(Joints(cord->RopeElements), 2);
}

// The first text cannot be parsed at all, while the second is valid JSON but holds a single
// element, which is no chain between two ends. Both must be refused, and the placing must then
// build the usual four elements.
TEST_F(Cords, AParasiteThatIsNotAChainFallsBackToASetUp) {
    MakeCord(2.0f, 0.5f, "GardenCord");
    for (std::string text : {std::string("{not json"), std::string(R"({"elements":[{"isJoint":true}]})")}) {
        SCOPED_TRACE(text);
        content->SetString("GardenCord", text);
        host::LogCapture log;
        EXPECT_FALSE(cord->LoadFromParasite());
        // A placing leaves a live chain as it is, so the list has to be empty for the set-up to be
        // reached.
        cord->RopeElements.clear();
        Place();
        EXPECT_EQ(cord->RopeElements.size(), 4u);
        // Only the unparsable text has to log an error naming the key. The second text satisfies
        // the check through its own opening characters.
        EXPECT_TRUE(log.Contains(host::LogLevel::Error, "GardenCord") || text.starts_with("{\"elements"));
        cord->RopeElements.clear();
    }
}

TEST(ChainLink, TurnsLikeLookingAlongTheLinkWithForwardUpThenTurnedLocally) {
    for (float deg : {0.f, 30.f, 90.f, 135.f, 200.f, 290.f}) {
        host::Vec3 d{std::cos(deg * host::kDegToRad), std::sin(deg * host::kDegToRad), 0};
        host::Quat looked = host::Quat::LookRotation(d, {0, 0, 1}) * host::Quat::Euler(-90, 0, 90);
        host::World world;
        host::Object* link = world.CreateObject("Link");
        TurnChainLink(*link, d);
        // Compares turned axes and not the quaternions themselves, because q and -q stand for the
        // same rotation and would differ in every component.
        for (host::Vec3 axis : {host::Vec3{1, 0, 0}, host::Vec3{0, 1, 0}}) {
            host::Vec3 want = looked * axis, got = link->Rotation() * axis;
            EXPECT_NEAR(got.x, want.x, 1e-4f) << deg;
            EXPECT_NEAR(got.y, want.y, 1e-4f) << deg;
        }
    }
}

struct Ropes : SceneFixture {
    host::PhysicsSystem physics{world};
    host::Object* top = nullptr;
    host::Object* seat = nullptr;
    Rope* rope = nullptr;
    std::shared_ptr<EntityContent> record;

    void SetUp() override {
        SceneFixture::SetUp();
        // Registered under the name of the entity below and before that object is shown, so the
        // test can read the rope's saved length from it.
        record = Record("Swing");
        host::Object* o = Hidden("Swing");
        o->AddComponent<Entity>();
        rope = o->AddComponent<Rope>();
        top = world.CreateObject("Branch");
        top->SetPosition({5.5f, 3.5f, 0});
        seat = world.CreateObject("Seat");
        seat->SetPosition({5.9f, 0.5f, 0});
        rope->startPoint = top;
        rope->endPoint = seat;
        rope->steps = 6;
        o->SetActive(true);
        Frames();
    }
    void Place() { Content::AfterPlacingOnRoomChange().Raise(ChangeRoomEventData{}); }
};

// Three changes in a row show that rebuilding neither piles up nodes nor shifts the seat. The span
// is about 3.03, so each of the six steps is about 0.504 long. The seat counts as the last node,
// and a child count that stays at six means the nodes of the round before are gone.
TEST_F(Ropes, ARoomChangeBuildsTheNodesEndingInTheEndPointWhichStaysWhereItIs) {
    const host::Vec3 seatAt = seat->Position();
    const float span = host::Vec2::Distance(top->Position().xy(), seatAt.xy());
    for (int change = 0; change < 3; ++change) {
        Place();
        Frames();
        ASSERT_EQ(rope->ropeNodes.size(), 6u);
        EXPECT_EQ(rope->ropeNodes.back(), seat);
        EXPECT_EQ(rope->ropeNodes[0]->Name(), "Segment_0");
        EXPECT_NEAR(seat->Position().x, seatAt.x, 1e-4f);
        EXPECT_NEAR(seat->Position().y, seatAt.y, 1e-4f);
        EXPECT_EQ(rope->GetObject()->ChildCount(), 6u);
        EXPECT_FLOAT_EQ(record->GetFloat("ropeLength"), span);
        EXPECT_NEAR(seat->GetComponent<host::SpringJoint2D>()->distance, span / 6, 1e-5f);
    }
    EXPECT_TRUE(rope->ropeNodes.front()->GetComponent<host::Rigidbody2D>()->IsKinematic());
    EXPECT_EQ(rope->ropeNodes.front()->Position(), top->Position());  // pinned each frame
}

// Nodes with an index from the cut on move to the copy: a cut at 2 keeps nodes 0 and 1 and moves
// four. A cut at 6 lies past the last node, so nothing moves and no copy is made.
TEST_F(Ropes, SplittingHandsTheNodesFromTheCutOnToACopy) {
    struct Case {
        int at;
        size_t kept, moved;
        bool copied;
    };
    for (Case c : {Case{0, 0, 6, true}, Case{2, 2, 4, true}, Case{6, 6, 0, false}}) {
        SCOPED_TRACE(c.at);
        // The split of the case before left this rope without an end point, and the placing needs
        // one to build towards.
        rope->endPoint = seat;
        Place();
        Frames();
        rope->Split(c.at);
        host::Object* copy = world.FindObject("Swing_Split");
        EXPECT_EQ(rope->ropeNodes.size(), c.kept);
        ASSERT_EQ(copy != nullptr, c.copied);
        if (!copy) continue;
        Rope* other = copy->GetComponent<Rope>();
        EXPECT_EQ(other->ropeNodes.size(), c.moved);
        EXPECT_EQ(other->endPoint, seat);
        EXPECT_FALSE(other->startPoint);
        EXPECT_FALSE(rope->endPoint);
        // The first moved node held the link to the kept part, so its joint must be off or the two
        // ropes would still be tied together.
        EXPECT_FALSE(HasEnabledJoint(*other->ropeNodes.front()));
        // Put the seat back under this rope for the next case.
        seat->SetParent(rope->GetObject());
        // Destroying an object takes its children along, so the seat has to be back under the
        // first rope by now.
        copy->Destroy();
        Frames();
    }
}

}  // namespace
}  // namespace scenetest
