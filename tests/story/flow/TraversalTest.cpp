// The searches along the wires, the tree structure of elements, and the connectors' wiring operations.
#include "story/flow/FlowFixture.h"

#include <algorithm>

#include "host/Log.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowTraversal.h"

namespace flowtest {
namespace {

using namespace OrbelSystem::FlowTraversal;

// Turns elements into their names, keeping order and repeats, so a failed comparison prints names
// instead of addresses and a result found twice still shows up twice.
std::vector<std::string> Names(const std::vector<FlowElement*>& list) {
    std::vector<std::string> out;
    for (auto* e : list) out.push_back(e->name());
    return out;
}
std::vector<std::string> Names(const std::vector<FlowContext*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->name());
    return out;
}

// Given in an element's component list, this puts a FlowContext on it, which makes the element a
// hit for the searches for contexts.
const host::Json kContext = host::Json{{"type", "FlowContext"}};

struct Traversal : FlowFixture {
    // P{A, B} with P.in0 -> A.in0, A.out0 -> B.in0, B.out0 -> P.out0, P.out0 -> S.in0; S -> T (context), and
    // S -> U (context) through its second output.
    void SetUp() override {
        FlowFixture::SetUp();
        // Each entry gives a name, the number of inputs, the number of outputs, a step (null
        // here), the children and the extra components. S.out0 feeds both T.in0 and U.in0, so a
        // single output fans out to two elements, and U can also be reached through T.
        Load({{"P", 1, 1, nullptr, {{"A", 1, 1}, {"B", 1, 1}}},
              {"S", 1, 1},
              {"T", 1, 1, nullptr, {}, host::Json::array({kContext})},
              {"U", 1, 0, nullptr, {}, host::Json::array({kContext})}},
             {"P.in0 -> P/A.in0", "P/A.out0 -> P/B.in0", "P.out0 -> S.in0", "P/B.out0 -> P.out0", "S.out0 -> T.in0",
              "S.out0 -> U.in0", "T.out0 -> U.in0"});
    }
};

// The boolean argument decides what happens when a wire reaches the parent's own output: true ends
// the search there, false goes on to what follows the parent. The callback receives the parent in
// question.
TEST_F(Traversal, ConnectorSearchFollowsSiblingsAndStopsAtExits) {
    EXPECT_EQ(Names(GetConnected<FlowElement>(*E("P/A")->Output(0))), (std::vector<std::string>{"B"}));
    std::vector<std::string> exits;
    // B has no sibling after it, only the wire to P.out0. The stopped search therefore returns
    // nothing, and the callback is the only trace of P.
    auto stopped = GetConnected<FlowElement>(*E("P/B")->Output(0), [&](FlowElement* p) { exits.push_back(p->name()); },
                                             true);
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(exits, (std::vector<std::string>{"P"}));
    // Without the stop the search leaves through the exit to what follows the parent, which it finds twice
    // (once through the exit, once through the parent's output); GetNext drops the repeat.
    EXPECT_EQ(Names(GetConnected<FlowElement>(*E("P/B")->Output(0), {}, false)), (std::vector<std::string>{"S", "S"}));
    EXPECT_EQ(Names(GetNext<FlowElement>(*E("P/B"), {}, false)), (std::vector<std::string>{"S"}));
}

TEST_F(Traversal, ChildrenEnteredAndContextsBehindPassThroughElements) {
    // Entering P follows the inner wire of P.in0, which leads to A alone. B is a child too but is
    // reached only from A, so it is not listed.
    EXPECT_EQ(Names(GetConnectedChildren<FlowElement>(*E("P"))), (std::vector<std::string>{"A"}));
    // S carries no FlowContext, so the search passes through it and collects T and U from the two
    // wires of S.out0. U stays a single entry although T.out0 leads to it as well.
    EXPECT_EQ(Names(GetNext<FlowContext>(*E("P/B"), {}, false)), (std::vector<std::string>{"T", "U"}));
    EXPECT_EQ(Names(GetNext<FlowContext>(*E("S"))), (std::vector<std::string>{"T", "U"}));
    // Backwards from U, T is a hit at once, while the other way through S and P meets no context
    // at all.
    EXPECT_EQ(Names(GetConnectedPrevious<FlowContext>(*E("U"), {}, true)), (std::vector<std::string>{"T"}));
}

// The requested count comes from data, so it has to be capped before connectors are built;
// otherwise one wrong number would allocate a hundred million of them.
TEST_F(FlowFixture, AnElementAskingForMillionsOfConnectorsGetsALimitAndOneLine) {
    host::LogCapture log;
    Load({{"Wide", 100000000, 100000000}, {"Next", 1, 1}}, {"Wide.out0 -> Next.in0"});
    // An assertion that ends the test here, because the lines below dereference the element.
    ASSERT_NE(E("Wide"), nullptr);
    EXPECT_EQ(E("Wide")->Outputs.size(), 256u);
    EXPECT_EQ(E("Wide")->Inputs.size(), 256u);
    // One error for Outputs and one for Inputs, not one for each connector that was refused.
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Flow element Flow/Wide asks for 100000000 Outputs; it gets 256"));
    // Index 0 lies below the limit of 256, so the wire on out0 still works on the capped element.
    EXPECT_EQ(Names(GetNext<FlowElement>(*E("Wide"))), (std::vector<std::string>{"Next"}));
}

// R -> P{A -> B} -> S, entered at A and left from B: each search backwards from A mirrors the forward one from B.
TEST_F(FlowFixture, BackwardSearchesMirrorTheForwardOnes) {
    Load({{"R", 1, 1}, {"P", 1, 1, nullptr, {{"A", 1, 1}, {"B", 1, 1}}}, {"S", 1, 1}},
         {"R.out0 -> P.in0", "P.in0 -> P/A.in0", "P/A.out0 -> P/B.in0", "P/B.out0 -> P.out0", "P.out0 -> S.in0"});
    FlowElement& a = *E("P/A");
    FlowElement& b = *E("P/B");
    std::vector<std::string> parents;
    // Shared by forward and backward searches, so the list counts the parents met in both
    // directions together.
    auto note = [&](FlowElement* p) { parents.push_back(p->name()); };
    struct Case {
        const char* search;
        std::vector<std::string> forward;
        std::vector<std::string> backward;  // the mirror search
        std::vector<std::string> expected;  // forward; backward the same with S as R and B as A
    };
    // The searches run while this table is being built, so the parents list is complete before the
    // loop below starts. Only the first two rows pass the callback, each once forwards and once
    // backwards, which gives the four entries of P checked at the end.
    const Case cases[] = {
        {"connector, leaving the parent", Names(GetConnected<FlowElement>(*b.Output(0), note, false)),
         Names(GetConnectedPrevious<FlowElement>(*a.Input(0), note, false)), {"S", "S"}},
        {"connector, stopped at the parent", Names(GetConnected<FlowElement>(*b.Output(0), note, true)),
         Names(GetConnectedPrevious<FlowElement>(*a.Input(0), note, true)), {}},
        {"element, leaving the parent", Names(GetConnected<FlowElement>(b)), Names(GetConnectedPrevious<FlowElement>(a)),
         {"S"}},
        {"next and previous", Names(GetNext<FlowElement>(b)), Names(GetPrevious<FlowElement>(a)), {"S"}},
        {"siblings", Names(GetConnected<FlowElement>(*a.Output(0))), Names(GetConnectedPrevious<FlowElement>(*b.Input(0))),
         {"B"}},
    };
    // Swaps S with R and A with B, turning a forward result into the backward one: {"S", "S"}
    // becomes {"R", "R"}. The whole chain is evaluated before the assignment, so a name just
    // swapped is not swapped back.
    auto mirrored = [](std::vector<std::string> names) {
        for (auto& n : names) n = n == "S" ? "R" : n == "R" ? "S" : n == "A" ? "B" : n == "B" ? "A" : n;
        return names;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.forward, c.expected) << c.search;
        EXPECT_EQ(c.backward, mirrored(c.expected)) << c.search;
    }
    EXPECT_EQ(parents, (std::vector<std::string>{"P", "P", "P", "P"}));  // once per connector search each way
}

TEST_F(Traversal, StructureOfTheTree) {
    EXPECT_EQ(E("P")->nestedness(), 0);
    EXPECT_EQ(E("P/A")->nestedness(), 1);
    EXPECT_EQ(E("P/A")->parent(), E("P"));
    EXPECT_EQ(E("P")->parent(), nullptr);
    EXPECT_TRUE(E("P")->IsAncestorOf(E("P/A")));
    // The relation is strict: an element does not count as its own ancestor.
    EXPECT_FALSE(E("P")->IsAncestorOf(E("P")));
    // P.in0 does have a wire, but it leads inwards to A. Only wires arriving from outside count
    // here, as the one from P.out0 to S.in0 does for S.
    EXPECT_TRUE(E("P")->InputConnected() == false);
    EXPECT_TRUE(E("S")->InputConnected());
    FlowConnector* exit = nullptr;
    // The out parameter receives the parent's output that the wire ends on, not the child's own
    // connector.
    EXPECT_TRUE(E("P/B")->ConnectedToExit(&exit));
    EXPECT_EQ(exit, E("P")->Output(0));
    EXPECT_TRUE(E("P/A")->ConnectedToEntry());
}

// X, Y and Z form a ring with no context in it, so no hit ever ends the search. It has to remember
// where it has been; without that these calls would not return.
TEST_F(FlowFixture, ALoopOfElementsWithoutTheSearchedKindEnds) {
    Load({{"X", 1, 1}, {"Y", 1, 1}, {"Z", 1, 1}}, {"X.out0 -> Y.in0", "Y.out0 -> Z.in0", "Z.out0 -> X.in0"});
    EXPECT_TRUE(GetNext<FlowContext>(*E("X"), {}, false).empty());
    EXPECT_TRUE(GetConnectedPrevious<FlowContext>(*E("X")).empty());
}

TEST_F(FlowFixture, ElementUnderAnObjectWithoutElementHasDepthZero) {
    Load({{"C1", 1, 1, nullptr, {{"Mid", 1, 1, nullptr, {{"Leaf", 1, 1}}}}, host::Json::array({kContext})}}, {});
    host::Object* mid = Flow::Instance()->GetObject()->FindChild("C1/Mid");
    // Only the component goes; the object Mid stays and still holds Leaf. Leaf then sits directly
    // under an object with no element, although C1 further up has one.
    mid->GetComponent<FlowElement>()->Destroy();
    Frames(1);
    FlowElement* leaf = E("C1/Mid/Leaf");
    // Depth and parent look only at the object directly above and give up when it has no element,
    // whereas the search for the context climbs on past Mid and finds C1.
    EXPECT_EQ(leaf->nestedness(), 0);
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_EQ(FlowContext::NameOf(leaf->contextOfThis()), "C1");
}

TEST_F(FlowFixture, ContextOfAnElementOpeningOneIsTheEnclosingContext) {
    Load({{"Outer", 1, 1, nullptr, {{"Inner", 1, 1, nullptr, {{"Step", 1, 1}}, host::Json::array({kContext})}},
           host::Json::array({kContext})}},
         {});
    // Inner opens a context of its own but belongs to the one around it; only its child Step
    // belongs to Inner. By the same rule Outer, with nothing around it, has none.
    EXPECT_EQ(FlowContext::NameOf(E("Outer/Inner")->contextOfThis()), "Outer");
    EXPECT_EQ(FlowContext::NameOf(E("Outer/Inner/Step")->contextOfThis()), "Inner");
    EXPECT_EQ(E("Outer")->contextOfThis(), nullptr);
    EXPECT_TRUE(FlowContext::FromName("Outer")->IsAncestorOf(FlowContext::FromName("Inner")));
    EXPECT_FALSE(FlowContext::FromName("Outer")->IsAncestorOf(FlowContext::FromName("Outer")));
}

TEST_F(FlowFixture, ConnectorsAreNamedAndWiresRemovedFromBothEnds) {
    Load({{"Door", 2, 1}, {"Other", 1, 1}}, {});
    // Door starts with inputs 0 and 1, so the added one gets index 2. Names are built from
    // direction, index and element, and therefore change with the index.
    FlowConnector* third = E("Door")->AddInput();
    EXPECT_EQ(third->name, "Input_2_Door");
    EXPECT_EQ(third->Index, 2);
    EXPECT_EQ(E("Door")->Output(0)->name, "Output_0_Door");
    FlowConnector* out = E("Door")->Output(0);
    FlowConnector* in = E("Other")->Input(0);
    out->Connect(in);  // one end only
    // Repeating the call must not add a second entry, or a single Disconnect could leave a wire
    // behind.
    out->Connect(in);
    EXPECT_EQ(out->Connected.size(), 1u);
    // The wire was made from the output's side and is removed from the input's side; the output
    // must forget it too.
    in->Disconnect(out);
    EXPECT_FALSE(out->IsConnected(in));
}

TEST_F(FlowFixture, BadWiresAreReportedWithTheFileAndTheRestLoads) {
    host::LogCapture log;
    // Four of the five wires are faulty: an unknown element, an output index beyond A's only
    // output 0, a missing arrow, and an input wired to a sibling's input. The good one stands
    // after three bad ones, so it is wired only if loading goes on after an error.
    Load({{"A", 1, 1}, {"B", 1, 1}}, {"A.out0 -> Nowhere.in0", "A.out5 -> B.in0", "A.out0 B.in0", "A.out0 -> B.in0",
                                      "A.in0 -> B.in0"});
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, ": Flow: wire 'A.out0 -> Nowhere.in0': no flow element at 'Nowhere'"));
    EXPECT_TRUE(log.Contains("'A' has no output 5"));
    EXPECT_TRUE(log.Contains("expected '<from> -> <to>'"));
    EXPECT_TRUE(log.Contains("wire 'A.in0 -> B.in0': is neither a sibling, an entry nor an exit wire"));
    EXPECT_TRUE(E("A")->Output(0)->IsConnected(E("B")->Input(0)));
    // Wired once, while the scene was built: its creation step wires nothing again.
    const auto& lines = log.Lines();
    // One line for each faulty wire. A second wiring pass would report them again and bring the
    // count to 8.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text.find(": wire '") != std::string::npos; }), 4);
    // The wire from input to input is warned about but still made: no other wire in the list names
    // A.in0, and one entry is expected on it.
    EXPECT_EQ(E("A")->Input(0)->Connected.size(), 1u);
}

}  // namespace
}  // namespace flowtest
