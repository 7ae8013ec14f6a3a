// Tracing: strokes as point lists against a pattern of dots, the cut-back and the "win".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/minigames/PaintPattern.h"
#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/HostTypes.h"
#include "host/Object.h"
#include "host/World.h"

namespace booktest {
namespace {

using namespace OrbelSystem;
using host::Vec3;

// Dots A (0, 0), B (2, 0) and C (2, 2) of radius 0.3, connected A-B and B-C.
struct PatternFixture {
    host::World world;
    PaintPattern* pattern = nullptr;
    PaintPatternElement *a = nullptr, *b = nullptr, *c = nullptr;
    int wins = 0;
    // Stands for this fixture in the static event, so that the destructor can take out exactly the
    // handler added here.
    host::Identity listener;

    // With connected false the three dots exist but Connections stays empty. The statics are reset
    // first, so nothing an earlier test left in them counts here, and both templates are switched
    // off so that they are not lines of the scene themselves. The single step at the end lets the
    // components start, which is when the guides are drawn.
    explicit PatternFixture(bool connected = true) {
        CoreStatics::ResetAll();
        host::RegisterHostTypes();
        world.CreateObject("MasterScene")->AddComponent<Content>();
        // The comparison adds 1 for a "win" and 0 for other actions, so wins counts events and not
        // whether the pattern was ever won.
        Content::TriggeredGameEvent().Add(listener, [this](const GameEvent& e) { wins += e.Action == "win"; });
        host::Object* stroke = world.CreateObject("StrokeTemplate");
        stroke->AddComponent<host::LineRenderer>();
        stroke->SetActive(false);
        host::Object* guide = world.CreateObject("GuideTemplate");
        guide->AddComponent<host::LineRenderer>();
        guide->SetActive(false);
        host::Object* root = world.CreateObject("Pattern");
        pattern = root->AddComponent<PaintPattern>();
        pattern->PaintStrokeTemplate = stroke;
        pattern->PreviewStrokeTemplate = guide;
        a = Dot(root, "A", {0, 0, 0});
        b = Dot(root, "B", {2, 0, 0});
        c = Dot(root, "C", {2, 2, 0});
        if (connected) {
            pattern->Connect(a, b);
            pattern->Connect(b, c);
        }
        world.Step(1.0f / 60);
    }
    // The handler captures this fixture, so it has to leave the static event before the fixture is
    // gone.
    ~PatternFixture() {
        Content::TriggeredGameEvent().Remove(listener);
        CoreStatics::ResetAll();
    }
    PaintPatternElement* Dot(host::Object* root, const char* name, Vec3 at) {
        host::Object* dot = world.CreateObject(name, root);
        dot->SetPosition(at);
        dot->AddComponent<host::CircleCollider2D>()->SetRadius(0.3f);
        return dot->AddComponent<PaintPatternElement>();
    }
    // Drags from a dot through the points; the stroke that stays, as its number of positions (-1: removed).
    int Trace(PaintPatternElement* from, std::vector<Vec3> points, bool lift = true) {
        pattern->HandleBeginDraw(from, from->position());
        // Held weakly because the pattern may remove the stroke during the moves or at the lift.
        // After the step below, a removed stroke reads as null here and becomes -1, while a kept
        // one still gives its positions.
        host::Weak<host::LineRenderer> stroke = pattern->currentStroke();
        for (const Vec3& p : points) pattern->HandleDraw(p);
        // Without the lift a test sees what the moves alone did to the stroke.
        if (lift) pattern->HandleDrawEnd();
        world.Step(1.0f / 60);  // removed strokes go at the end of the frame
        return stroke ? int(stroke->positions.size()) : -1;
    }
    // One digit per connection in the order they were made: "10" is A-B drawn and B-C open, "01"
    // the reverse, "11" the whole pattern.
    std::string drawn() const {
        std::string out;
        for (const auto& k : pattern->Connections) out += k.isDrawn() ? '1' : '0';
        return out;
    }
};

// Each case gets a fresh fixture, since drawn connections and wins last beyond a stroke. The
// tolerance case strays 0.15 from the line and ends about 0.11 from B, inside its radius of 0.3.
// The point (1, 1) lies a full unit off A-B and ends the stroke. A stroke led on to (3, -1) keeps
// the same 2 positions as one lifted at B, so the detour leaves nothing behind.
TEST(PaintPattern, StrokesAgainstThePattern) {
    struct Case {
        const char* what;
        char from;
        std::vector<Vec3> points;
        int kept;
        const char* drawn;
        int wins;
    } cases[] = {
        {"along A-B to B, lifted", 'A', {{1, 0, 0}, {2, 0, 0}}, 2, "10", 0},
        {"along A-B within the tolerance", 'A', {{1, 0.15f, 0}, {1.9f, 0.05f, 0}}, 2, "10", 0},
        {"off the line before any dot: removed", 'A', {{1, 0, 0}, {1, 1, 0}}, -1, "00", 0},
        {"to B and then off the line: cut back to B", 'A', {{1, 0, 0}, {2, 0, 0}, {3, -1, 0}}, 2, "10", 0},
        {"A to B to C in one stroke: both drawn, a win on the last move", 'A',
         {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, 4, "11", 1},
        {"out of order, from C towards A: only C-B counts", 'C', {{2, 1, 0}, {2, 0, 0}, {1, 1, 0}}, 2, "01", 0},
        {"from A straight to C, beyond the tolerance: removed", 'A', {{1, 1, 0}, {2, 2, 0}}, -1, "00", 0},
    };
    for (const Case& k : cases) {
        PatternFixture f;
        PaintPatternElement* from = k.from == 'A' ? f.a : k.from == 'B' ? f.b : f.c;
        EXPECT_EQ(f.Trace(from, k.points), k.kept) << k.what;
        EXPECT_EQ(f.drawn(), k.drawn) << k.what;
        EXPECT_EQ(f.wins, k.wins) << k.what;
    }
}

// The pattern is completed by two strokes, so the first one's A-B must still count during the
// second. Of the second stroke's four moves, (2, 1) reaches no dot, (2, 2) completes the pattern,
// and the two after it, 0.1 and 0.2 from C, each send another win: 1 + 2 = 3.
TEST(PaintPattern, AfterTheLastConnectionEveryFurtherMoveOfTheStrokeWinsAgain) {
    PatternFixture f;
    f.Trace(f.a, {{1, 0, 0}, {2, 0, 0}});
    f.Trace(f.b, {{2, 1, 0}, {2, 2, 0}, {2, 1.9f, 0}, {2, 1.8f, 0}});
    EXPECT_EQ(f.wins, 3);
    EXPECT_EQ(f.drawn(), "11");
}

TEST(PaintPattern, APatternWithoutConnectionsEndsEachStrokeOnItsFirstMoveAndNeverWins) {
    PatternFixture f(false);
    // The stroke is not lifted, so its removal can only come from the moves. The second point
    // arrives when no stroke is left and must do no harm.
    EXPECT_EQ(f.Trace(f.a, {{0.1f, 0, 0}, {2, 0, 0}}, false), -1);
    EXPECT_EQ(f.pattern->currentStroke(), nullptr);
    EXPECT_EQ(f.wins, 0);
}

TEST(PaintPattern, AMoveThatHitsNothingOnlyShowsThePath) {
    PatternFixture f;
    f.pattern->HandleBeginDraw(f.a, f.a->position());
    f.pattern->HandleDraw(Vec3{1, 0, 0});
    // An empty point stands for a pointer over nothing. The stroke has to survive it and still
    // hold two positions after one real move.
    f.pattern->HandleDraw(std::nullopt);
    ASSERT_NE(f.pattern->currentStroke(), nullptr);
    EXPECT_EQ(f.pattern->currentStroke()->positions.size(), 2u);
}

// The fixture already made A-B and B-C. B-A is the first of these turned round, C-C has one end
// only and the last has no second end, so the count stays at 2.
TEST(PaintPattern, ConnectRefusesDuplicatesEitherWayAndADotWithItself) {
    PatternFixture f;
    f.pattern->Connect(f.b, f.a);
    f.pattern->Connect(f.c, f.c);
    f.pattern->Connect(f.a, nullptr);
    EXPECT_EQ(f.pattern->Connections.size(), 2u);
    // Asked in the opposite order to the one it was connected in, because a connection has no
    // direction.
    EXPECT_TRUE(f.pattern->IsConnected(f.c, f.b));
    EXPECT_FALSE(f.pattern->IsConnected(f.a, f.c));
    std::string ends;
    // B is the second end of A-B and the first end of B-C, so the walk must give the far end
    // whichever side B is on. The order follows the connections.
    f.pattern->ForEachConnectedElementOf(f.b, [&](PaintPatternElement& e) { ends += e.GetObject()->Name(); });
    EXPECT_EQ(ends, "AC");
}

TEST(PaintPatternElement, APointExactlyAtTheRadiusIsInside) {
    PatternFixture f;
    // B sits at x = 2, so 2.3 is its radius away and 2.31 is just outside. A depth of 5 would put
    // the point far out if it counted.
    EXPECT_TRUE(f.b->InRadius({2.3f, 0, 5}));  // z is not measured
    EXPECT_FALSE(f.b->InRadius({2.31f, 0, 0}));
}

// The guides are there already because the fixture has stepped once. Only children of the pattern
// are searched: the templates lie outside it and the dots carry no line, so each line found is a
// guide.
TEST(PaintPattern, StartDrawsOneGuidePerConnectionBelowTheStrokes) {
    PatternFixture f;
    int guides = 0;
    for (host::Object* child : f.pattern->GetObject()->Children())
        if (auto* line = child->GetComponent<host::LineRenderer>()) {
            ++guides;
            EXPECT_EQ(line->sortingOrder, 99);
            EXPECT_EQ(line->positions.size(), 2u);
        }
    EXPECT_EQ(guides, 2);
}

}  // namespace
}  // namespace booktest
