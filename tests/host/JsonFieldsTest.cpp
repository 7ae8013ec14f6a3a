/*
 * Reads JSON into structs and writes it back, where a struct lists its fields once in a
 * VisitFields template that serves both directions. The structs at the top cover plain values,
 * owned polymorphic pointers, weak references and a getter and setter pair. A typical test parses
 * a literal with Parse, reads it with FromJson, then compares the struct and the lines caught by a
 * LogCapture, which has to exist before the read to catch them. The type registry is static state
 * that outlives a test, so the fixture registers its names before each test that relies on them.
 */
#include "host/JsonFields.h"

#include <gtest/gtest.h>

#include "host/Log.h"

namespace jsontest {

enum class Kind { Open, Closed, Locked };
HOST_ENUM(Kind, Open, Closed, Locked);

// The members after None are separate bits, so they combine: 5 is Stop and Trigger, 3 is Stop and
// UnSnap.
enum class Snap : unsigned { None = 0, Stop = 1, UnSnap = 2, Trigger = 4 };
HOST_FLAGS(Snap, None, Stop, UnSnap, Trigger);

// The default weight is not zero, which shows whether a list item that omits it keeps the member's
// initial value.
struct Target {
    std::string name;
    int weight = 1;
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("weight", weight);
    }
};

// Several defaults are not zero or empty, so a field the reader left alone can be told from one it
// overwrote. For the same reason maybe starts out set: a null in the JSON then has something to
// clear.
struct Everything {
    bool flag = false;
    int count = 7;
    std::uint8_t small = 3;
    std::int64_t big = 0;
    float speed = 1.5f;
    double precise = 0;
    std::string text = "default";
    std::optional<std::string> maybe = "set";
    Kind kind = Kind::Open;
    Snap snap = Snap::None;
    host::Vec2 offset;
    host::Vec3 position;
    host::Quat rotation;
    host::Color tint;
    host::Rect area;
    host::Curve curve;
    std::vector<std::string> names;
    std::vector<Target> targets;
    Target main;

    template <class V>
    void VisitFields(V& v) {
        // The order of these calls is the order of the keys when writing. When reading, a key that
        // matches none of the names is reported as an unknown field.
        v("flag", flag);
        v("count", count);
        v("small", small);
        v("big", big);
        v("speed", speed);
        v("precise", precise);
        v("text", text);
        v("maybe", maybe);
        v("kind", kind);
        v("snap", snap);
        v("offset", offset);
        v("position", position);
        v("rotation", rotation);
        v("tint", tint);
        v("area", area);
        v("curve", curve);
        v("names", names);
        v("targets", targets);
        v("main", main);
    }
};

// Polymorphic tasks through the type registry.
struct Task {
    // Needed because Sequence owns its tasks through Task pointers and deletes them that way; it
    // also makes the dynamic_casts in the tests possible.
    virtual ~Task() = default;
    std::string name;
    // A member template cannot be virtual, so calling this through a Task pointer would visit name
    // alone. The fields of derived tasks are reached because the registry works with the concrete
    // type.
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
    }
};
struct Wait : Task {
    float seconds = 1;
    template <class V>
    void VisitFields(V& v) {
        // Without this call name would be an unknown field of a Wait and would be missing from the
        // written object.
        Task::VisitFields(v);
        v("seconds", seconds);
    }
};
struct Say : Task {
    std::string line;
    template <class V>
    void VisitFields(V& v) {
        Task::VisitFields(v);
        v("line", line);
    }
};
struct Sequence : Task {
    // Slots may be null. A null in the JSON, or an item whose type cannot be created, still takes
    // its place in the list.
    std::vector<std::unique_ptr<Task>> tasks;
    std::unique_ptr<Task> onFail;
    template <class V>
    void VisitFields(V& v) {
        Task::VisitFields(v);
        v("tasks", tasks);
        v("onFail", onFail);
    }
};

struct Node : host::Identity {
    std::string label;
};
// Shares just the Identity base with Node, so it can be offered to a Weak<Node> field and has to
// be refused.
struct OtherNode : host::Identity {};

struct Linked {
    host::Weak<Node> door;
    std::vector<host::Weak<Node>> exits;
    template <class V>
    void VisitFields(V& v) {
        v("door", door);
        v("exits", exits);
    }
};

// setCalls tells a setter that was skipped from one that was called with the value already there.
struct WithProperty {
    int setCalls = 0;
    bool enabled = false;
    bool IsEnabled() const { return enabled; }
    void IsEnabled(bool b) {
        enabled = b;
        ++setCalls;
    }
    template <class V>
    void VisitFields(V& v) {
        // The lambdas choose between the two IsEnabled overloads, which the bare member name could
        // not do. They hold this, so they are valid no longer than the object.
        v.Property("IsEnabled", [this] { return IsEnabled(); }, [this](bool b) { IsEnabled(b); });
    }
};

// A malformed literal fails the test but still returns a default Json, so the caller does not
// dereference an empty optional.
host::Json Parse(std::string_view text) {
    auto j = host::ParseJson(text, "test");
    EXPECT_TRUE(j.has_value());
    return j.value_or(host::Json());
}

TEST(JsonFields, ReadsEveryKindAndKeepsDefaultsOfMissingFields) {
    Everything e;
    host::LogCapture log;
    // The kinds come in different accepted shapes: a vector as a list or as an object whose absent
    // y ends up 0, a rotation as euler angles, a colour of three numbers whose alpha becomes 1,
    // and curve keys of two or four numbers. The keys count and text are left out on purpose.
    bool ok = host::FromJson(Parse(R"({
        "flag": true, "small": 200, "big": -9000000000, "speed": 0.1, "precise": 0.1,
        "maybe": null, "kind": "Locked", "snap": "Stop, Trigger",
        "offset": [1, 2], "position": {"x": 3, "z": 4}, "rotation": {"euler": [0, 0, 90]},
        "tint": [0.5, 0.25, 0], "area": {"x": 1, "y": 2, "width": 3, "height": 4},
        "curve": [[0, 0], [1, 2, 0.5, 0.5]],
        "names": ["a", "b"], "targets": [{"name": "t0"}, {"name": "t1", "weight": 5}],
        "main": {"weight": 9}
    })"), e, "ctx");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, 7);  // missing: kept
    EXPECT_EQ(e.small, 200);
    // Does not fit in 32 bits, so a detour through int would show here.
    EXPECT_EQ(e.big, -9000000000LL);
    EXPECT_EQ(e.speed, 0.1f);
    EXPECT_EQ(e.precise, 0.1);
    EXPECT_EQ(e.text, "default");
    // The default was "set": an explicit null clears the optional, while a missing key would have
    // kept it.
    EXPECT_FALSE(e.maybe.has_value());
    EXPECT_EQ(e.kind, Kind::Locked);
    // Stop is 1 and Trigger is 4, which together make 5.
    EXPECT_EQ(static_cast<unsigned>(e.snap), 5u);
    EXPECT_EQ(e.offset, host::Vec2(1, 2));
    EXPECT_EQ(e.position, host::Vec3(3, 0, 4));
    EXPECT_NEAR(e.rotation.ZAngle(), 90, 1e-3);
    EXPECT_EQ(e.tint, (host::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(e.area, (host::Rect{1, 2, 3, 4}));
    ASSERT_EQ(e.curve.Length(), 2u);
    EXPECT_EQ(e.curve.Keys()[1].inTangent, 0.5f);
    EXPECT_EQ(e.names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(e.targets.size(), 2u);
    EXPECT_EQ(e.targets[0].weight, 1);
    EXPECT_EQ(e.targets[1].weight, 5);
    EXPECT_EQ(e.main.weight, 9);
    EXPECT_EQ(e.main.name, "");
}

TEST(JsonFields, EachBadFieldIsOneLineAndTheRestStillLoads) {
    // The expected line is the context given to FromJson, then the path of the field, then the
    // reason. The path grows with nesting, as in targets[2].name for the third item of the list.
    struct Case {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"colour": 1})", "Garden1.json: Root/Door: colour: unknown field"},
        {R"({"flag": "yes"})", "Garden1.json: Root/Door: flag: expected true or false, got string"},
        {R"({"count": 1.5})", "Garden1.json: Root/Door: count: expected a whole number, got 1.5"},
        {R"({"small": 300})", "Garden1.json: Root/Door: small: number 300 out of range"},
        {R"({"speed": 1e300})", "Garden1.json: Root/Door: speed: number out of range"},
        {R"({"text": 4})", "Garden1.json: Root/Door: text: expected a string, got number"},
        {R"({"kind": "Ajar"})", "Garden1.json: Root/Door: kind: unknown Kind member 'Ajar'"},
        {R"({"kind": 1})", "Garden1.json: Root/Door: kind: expected a member name of Kind, got number"},
        {R"({"snap": ["Stop", "Bounce"]})", "Garden1.json: Root/Door: snap: unknown Snap member 'Bounce'"},
        {R"({"offset": [1e300, 0]})", "Garden1.json: Root/Door: offset: number out of range"},
        {R"({"offset": [1]})", "Garden1.json: Root/Door: offset: expected a vector of 2 numbers, got 1"},
        {R"({"tint": {"r": 1, "q": 2}})", "Garden1.json: Root/Door: tint: unknown component 'q' of a colour"},
        {R"({"curve": [[0]]})", "Garden1.json: Root/Door: curve: key 0: expected a key [time, value] or [time, value, inTangent, outTangent]"},
        {R"({"names": "a"})", "Garden1.json: Root/Door: names: expected a list, got string"},
        {R"({"targets": [{}, {}, {"name": 3}]})", "Garden1.json: Root/Door: targets[2].name: expected a string, got number"},
        {R"({"targets": [{"nam": "x"}]})", "Garden1.json: Root/Door: targets[0].nam: unknown field"},
        {R"({"main": 3})", "Garden1.json: Root/Door: main: expected an object, got number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string text(c.json);
        // Puts a good field before the closing brace: {"count": 1.5} becomes {"count": 1.5,
        // "precise": 2.5}. The leading comma means a case has to hold at least one field already,
        // or the text would be malformed.
        text.insert(text.size() - 1, R"(, "precise": 2.5)");
        Everything e;
        host::LogCapture log;
        EXPECT_FALSE(host::FromJson(Parse(text), e, "Garden1.json: Root/Door"));
        // An ASSERT, because the next checks index the first line and must not run on an empty
        // list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, host::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(e.precise, 2.5);  // the good field beside it still loaded
    }
}

TEST(JsonFields, BadFieldKeepsItsDefault) {
    Everything e;
    host::LogCapture log;
    // One fault each in count, kind and snap, and one in the second name, make up the four errors
    // counted at the end.
    host::FromJson(Parse(R"({"count": "x", "kind": "Nope", "snap": 9.5, "names": ["a", 1, "c"]})"), e, "c");
    EXPECT_EQ(e.count, 7);
    EXPECT_EQ(e.kind, Kind::Open);
    EXPECT_EQ(e.snap, Snap::None);
    // A bad item keeps its place so later indices still line up.
    EXPECT_EQ(e.names, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 4u);
}

TEST(JsonFields, FlagEnumsAcceptListTextAndNumber) {
    // All four spellings mean UnSnap and Trigger, 2 | 4 = 6.
    for (const char* json : {R"({"snap": ["UnSnap", "Trigger"]})", R"({"snap": "UnSnap, Trigger"})",
                             R"({"snap": "UnSnap | Trigger"})", R"({"snap": 6})"}) {
        Everything e;
        EXPECT_TRUE(host::FromJson(Parse(json), e, "c")) << json;
        EXPECT_EQ(static_cast<unsigned>(e.snap), 6u) << json;
    }
}

TEST(JsonFields, EnumNames) {
    EXPECT_EQ(host::EnumName(Kind::Closed), "Closed");
    EXPECT_EQ(host::EnumName(static_cast<Snap>(5)), "Stop, Trigger");
    EXPECT_EQ(host::EnumName(Snap::None), "None");
    // No member has the bit 8, so the number itself stands in for a name.
    EXPECT_EQ(host::EnumName(static_cast<Snap>(8)), "8");
    EXPECT_EQ(host::EnumFromName<Kind>("Locked"), Kind::Locked);
    EXPECT_EQ(host::EnumFromName<Kind>("locked"), std::nullopt);
    EXPECT_EQ(host::EnumFromName<Kind>("Open, Closed"), std::nullopt);  // not a flags enum
    // The space after the comma is optional; Stop and UnSnap give 1 | 2 = 3. The trailing comma in
    // the next check leaves an empty member, which refuses the whole text.
    EXPECT_EQ(host::EnumFromName<Snap>("Stop,UnSnap"), static_cast<Snap>(3));
    EXPECT_EQ(host::EnumFromName<Snap>("Stop,"), std::nullopt);
}

TEST(JsonFields, WriteThenReadGivesTheSameValues) {
    Everything e;
    e.flag = true;
    e.speed = 0.1f;
    e.precise = 1.0 / 3;
    e.maybe.reset();
    e.text = "";
    e.kind = Kind::Closed;
    e.snap = static_cast<Snap>(3);
    // Negative zero and a tiny exponent are values that a careless number format would lose.
    e.offset = {1e-7f, -0.0f};
    e.rotation = host::Quat::Euler(10, 20, 30);
    e.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    e.curve = host::Curve::EaseInOut(0, 1, 2, 3);
    e.curve.postWrap = host::CurveWrap::Linear;
    e.targets = {{"x", 2}, {"y", 3}};
    host::Json j = host::ToJson(e);
    // A float widened to double would print as 0.10000000149011612, so the text has to be made
    // from the float itself.
    EXPECT_EQ(j["speed"].dump(), "0.1");
    EXPECT_EQ(j["kind"], "Closed");
    EXPECT_EQ(j["snap"].dump(), R"(["Stop","UnSnap"])");
    EXPECT_TRUE(j["maybe"].is_null());
    // Keys in declaration order.
    EXPECT_EQ(j.begin().key(), "flag");

    Everything back;
    // The written null has to clear this value; an ignored null would leave it standing.
    back.maybe = "not null";
    host::LogCapture log;
    // Goes through the dumped text and not through j, so the formatting and parsing of numbers are
    // part of the round trip.
    EXPECT_TRUE(host::FromJsonText(j.dump(), back, "c"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(back.flag, e.flag);
    EXPECT_EQ(back.speed, e.speed);
    EXPECT_EQ(back.precise, e.precise);
    EXPECT_EQ(back.maybe, e.maybe);
    EXPECT_EQ(back.text, e.text);
    EXPECT_EQ(back.kind, e.kind);
    EXPECT_EQ(back.snap, e.snap);
    EXPECT_EQ(back.offset.x, e.offset.x);
    // Comparing with == cannot tell -0 from 0, so the sign bit is checked by itself.
    EXPECT_TRUE(std::signbit(back.offset.y));
    EXPECT_EQ(back.rotation, e.rotation);
    EXPECT_EQ(back.tint, e.tint);
    EXPECT_EQ(back.curve, e.curve);
    ASSERT_EQ(back.targets.size(), 2u);
    EXPECT_EQ(back.targets[1].name, "y");
}

TEST(JsonFields, PropertiesGoThroughTheSetterOnlyWhenPresentAndValid) {
    WithProperty p;
    host::LogCapture log;
    host::FromJson(Parse(R"({})"), p, "c");
    EXPECT_EQ(p.setCalls, 0);
    // A number is no bool: the fault must stop before the setter runs. The count of 1 further down
    // therefore belongs to the third read alone.
    host::FromJson(Parse(R"({"IsEnabled": 3})"), p, "c");
    EXPECT_EQ(p.setCalls, 0);
    host::FromJson(Parse(R"({"IsEnabled": true})"), p, "c");
    EXPECT_EQ(p.setCalls, 1);
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ(host::ToJson(p).dump(), R"({"IsEnabled":true})");
}

class PolymorphicJson : public ::testing::Test {
protected:
    // Runs before each test of the fixture, on a registry that keeps its entries between them. A
    // name registered again takes the place of its earlier entry.
    void SetUp() override {
        host::TypeRegistry<Task>::Register<Wait>("Wait");
        host::TypeRegistry<Task>::Register<Say>("Say");
        host::TypeRegistry<Task>::Register<Sequence>("Sequence");
        // Has to follow the registration as "Say": both names create a Say when reading, but
        // writing uses the name registered first.
        host::TypeRegistry<Task>::Register<Say>("Tasks/Say");  // alias
    }
};

TEST_F(PolymorphicJson, ReadsByTypeNameWithNullSlotsAndUnknownTypes) {
    Sequence s;
    host::LogCapture log;
    // Six items for six slots: a Wait, an allowed null, a Say by its alias, then an unknown type
    // and a missing type, which both leave null, and last a Wait that is created although one of
    // its fields is unknown.
    host::FromJson(Parse(R"({"name": "seq", "tasks": [
        {"type": "Wait", "seconds": 2.5},
        null,
        {"type": "Tasks/Say", "line": "hi", "name": "greet"},
        {"type": "Dance"},
        {"seconds": 1},
        {"type": "Wait", "secs": 1}
    ], "onFail": {"type": "Sequence", "tasks": []}})"), s, "Tasks/Open.json");
    ASSERT_EQ(s.tasks.size(), 6u);
    auto* wait = dynamic_cast<Wait*>(s.tasks[0].get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->seconds, 2.5f);
    EXPECT_EQ(s.tasks[1], nullptr);
    auto* say = dynamic_cast<Say*>(s.tasks[2].get());
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->line, "hi");
    EXPECT_EQ(say->name, "greet");
    EXPECT_EQ(s.tasks[3], nullptr);
    EXPECT_EQ(s.tasks[4], nullptr);
    ASSERT_NE(dynamic_cast<Wait*>(s.tasks[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<Sequence*>(s.onFail.get()), nullptr);
    // The plain null at index 1 is no fault, so three lines remain, in the order of the list.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Tasks/Open.json: tasks[3]: unknown type 'Dance'");
    EXPECT_EQ(log.Lines()[1].text, "Tasks/Open.json: tasks[4]: missing \"type\"");
    EXPECT_EQ(log.Lines()[2].text, "Tasks/Open.json: tasks[5].secs: unknown field");
}

TEST_F(PolymorphicJson, WritesTheFirstRegisteredNameAndReadsBack) {
    Sequence s;
    s.tasks.push_back(std::make_unique<Say>());
    s.tasks.push_back(nullptr);
    auto w = std::make_unique<Wait>();
    w->seconds = 0.25f;
    s.tasks.push_back(std::move(w));
    host::Json j = host::ToJson(s);
    EXPECT_EQ(j["tasks"][0]["type"], "Say");
    EXPECT_TRUE(j["tasks"][1].is_null());
    Sequence back;
    // True although one slot is null: an empty slot survives the round trip without counting as a
    // fault.
    EXPECT_TRUE(host::FromJson(j, back, "c"));
    ASSERT_EQ(back.tasks.size(), 3u);
    // The cast is to a reference, so a wrong type throws std::bad_cast and fails the test instead
    // of dereferencing a null pointer.
    EXPECT_EQ(dynamic_cast<Wait&>(*back.tasks[2]).seconds, 0.25f);
    EXPECT_EQ(host::TypeRegistry<Task>::NameOf(*back.tasks[0]), "Say");
}

TEST(TypeRegistry, ReplacesByNameAndGivesNoneForUnknown) {
    // A base local to this test has a TypeRegistry of its own, so the name "X" cannot meet the
    // names registered for Task.
    struct Base {
        virtual ~Base() = default;
    };
    struct A : Base {};
    struct B : Base {};
    host::TypeRegistry<Base>::Register<A>("X");
    EXPECT_NE(dynamic_cast<A*>(host::TypeRegistry<Base>::Create("X").get()), nullptr);
    host::TypeRegistry<Base>::Register<B>("X");
    EXPECT_NE(dynamic_cast<B*>(host::TypeRegistry<Base>::Create("X").get()), nullptr);
    // Registering B under "X" also took the name away from A, which now has none.
    EXPECT_EQ(host::TypeRegistry<Base>::NameOf(A()), "");
    EXPECT_EQ(host::TypeRegistry<Base>::NameOf(B()), "X");
    EXPECT_EQ(host::TypeRegistry<Base>::Create("Y"), nullptr);
    EXPECT_EQ(host::TypeRegistry<Base>::Create(""), nullptr);
}

TEST(JsonFields, ReferencesResolveThroughTheHookLater) {
    Node a, b;
    OtherNode other;
    Linked l;
    std::vector<std::pair<std::string, host::ReferenceAssign>> pending;
    host::JsonReadContext ctx;
    ctx.prefix = "scene";
    // The hook only stores the assigner with the path and value, as a loader would whose targets
    // do not exist yet. The assigners write into l, so l has to live until the last one has run.
    ctx.readReference = [&](const host::Json& value, const std::string& path, host::ReferenceAssign assign) {
        pending.emplace_back(path + "=" + value.get<std::string>(), std::move(assign));
    };
    host::LogCapture log;
    host::ReadJsonFields(Parse(R"({"door": "A", "exits": ["B", null, "A"]})"), l, ctx);
    // The JSON has four reference slots but three arrive here: the null in exits does not reach
    // the hook, yet it keeps its index, so the last path is exits[2].
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].first, "door=A");
    EXPECT_EQ(pending[1].first, "exits[0]=B");
    EXPECT_EQ(pending[2].first, "exits[2]=A");
    EXPECT_FALSE(l.door);
    // Resolved after everything exists; a wrong-typed target is refused.
    EXPECT_FALSE(pending[0].second(&other));
    // The refusal of the wrong type did not use the assigner up; the same one now takes a Node.
    EXPECT_TRUE(pending[0].second(&a));
    EXPECT_TRUE(pending[1].second(&b));
    EXPECT_TRUE(pending[2].second(&a));
    EXPECT_EQ(l.door.Get(), &a);
    EXPECT_EQ(l.exits[0].Get(), &b);
    EXPECT_FALSE(l.exits[1]);
    EXPECT_EQ(l.exits[2].Get(), &a);
    EXPECT_TRUE(log.Lines().empty());

    host::JsonWriteContext wctx;
    // The hook answers "B" for anything but a, so the null written for exits[1] shows that it is
    // not asked about an empty reference.
    wctx.writeReference = [&](const host::Identity& target) -> host::Json {
        return &target == &a ? "A" : "B";
    };
    EXPECT_EQ(host::WriteJsonFields(l, wctx).dump(), R"({"door":"A","exits":["B",null,"A"]})");
}

TEST(JsonFields, ReferenceWithoutHookIsAFault) {
    Linked l;
    host::LogCapture log;
    // FromJson is given no reference hook here, so door cannot be read. The null in exits needs no
    // hook and adds no second line.
    EXPECT_FALSE(host::FromJson(Parse(R"({"door": "A", "exits": [null]})"), l, "scene"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "scene: door: reference fields cannot be read here");
    Node n;
    l.door = &n;
    // Drops the line from the read, so the count below belongs to the write alone.
    log.Clear();
    host::ToJson(l);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
}

TEST(JsonFields, MalformedTextIsReportedNotThrown) {
    Everything e;
    host::LogCapture log;
    EXPECT_FALSE(host::FromJsonText(R"({"count": 3,)", e, "Scenes/Broken.json"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Scenes/Broken.json: malformed JSON", 0), 0u);
    // The text sets count to 3 before it breaks off, yet nothing is applied from a text that does
    // not parse as a whole.
    EXPECT_EQ(e.count, 7);
    log.Clear();
    // Valid JSON this time, but fields can only be read from an object.
    EXPECT_FALSE(host::FromJsonText("[1, 2]", e, "state"));
    EXPECT_EQ(log.Lines().at(0).text, "state: expected an object, got list");
}

}  // namespace jsontest
