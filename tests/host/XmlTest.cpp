/*
 * Checks that records survive the trip through host::ToXmlText and host::FromXmlText, and pins the
 * exact text and error messages on the way. Small records list their fields once in a VisitFields
 * template, and that one list serves both directions: writing follows its order, while reading
 * follows the order of elements in the document. The tests compare the written text as whole
 * strings, then read it into a fresh record or feed in hand-made text. A LogCapture is created
 * before the read whose messages it has to catch, and those messages begin with the file name
 * handed to FromXmlText.
 */
#include "host/Xml.h"

#include <gtest/gtest.h>

#include <map>

#include "host/Log.h"

namespace xmltest {

enum class Mood { Calm, Happy };
// Gives the enum its member names as text: Happy is written as the word Happy, and a word outside
// the list is reported as an unknown Mood member.
HOST_ENUM(Mood, Calm, Happy);

// As a list item this type supplies its own element name, so settings holds ClothStackEntryElement
// children. Changing TypeName changes the saved format.
struct ClothStackEntryElement {
    static constexpr std::string_view TypeName = "ClothStackEntryElement";
    std::string clothGroup;
    std::string cloth;
    template <class V>
    void VisitFields(V& v) {
        v("clothGroup", clothGroup);
        v("cloth", cloth);
    }
};

// TypeName does not show up in the text when this is a member of Record, because the field name,
// meta, becomes the element name there.
struct Meta {
    static constexpr std::string_view TypeName = "SaveGameMetaInformation";
    float timePlayed = 0;
    std::string currentRoom;
    template <class V>
    void VisitFields(V& v) {
        v("timePlayed", timePlayed);
        v("currentRoom", currentRoom);
    }
};

struct Base {
    std::string Skin = "default";
    double rotation = 0;
    template <class V>
    void VisitFields(V& v) {
        v("Skin", Skin);
        v("rotation", rotation);
    }
};

// Records the order in which setters run, as saved entity records are applied through their setters.
struct Record : Base {
    // Doubles as the root element name. A document with another root is refused before any field
    // is read.
    static constexpr std::string_view TypeName = "Record";
    bool running = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 0;
    Mood mood = Mood::Calm;
    std::optional<std::string> state;         // null: left out
    std::string empty = "x";
    std::vector<std::string> allowedRooms;
    std::vector<ClothStackEntryElement> settings;
    std::vector<int> numbers;
    std::vector<bool> switches;
    Meta meta;
    host::Vec3 position;
    // Left out of VisitFields on purpose of the tests: it is never saved or loaded, and grows only
    // when the setters below run.
    std::vector<std::string> log;
    bool isOpen = false;

    template <class V>
    void VisitFields(V& v) {
        // Visiting the base first puts Skin and rotation ahead of the record's own elements, which
        // the expected text in the layout test depends on.
        Base::VisitFields(v);
        v("running", running);
        v("count", count);
        v("big", big);
        v("speed", speed);
        v("mood", mood);
        v("state", state);
        v("empty", empty);
        v("allowedRooms", allowedRooms);
        v("settings", settings);
        v("numbers", numbers);
        v("switches", switches);
        v("meta", meta);
        v("position", position);
        // A property has no storage the visitor can reach: writing asks the getter, reading hands
        // the parsed value to the setter. Writing therefore leaves log untouched, and reading adds
        // one entry for every matching element.
        v.Property("IsOpen", [this] { return isOpen; }, [this](bool b) {
            isOpen = b;
            log.push_back("IsOpen");
        });
        // The setter drops the value and notes only that it ran, so reading a Name can be seen in
        // log but not in what the getter returns.
        v.Property("Name", [this] { return std::string("n"); }, [this](const std::string&) { log.push_back("Name"); });
    }
};

// With every field an attribute there is no child content, so a point becomes a single self-closed
// element such as <p t="0.5" x="1" y="2"/>.
struct Point {
    static constexpr std::string_view TypeName = "p";
    float t = 0, x = 0, y = 0;
    template <class V>
    void VisitFields(V& v) {
        v("t", t, {.attribute = true});
        v("x", x, {.attribute = true});
        v("y", y, {.attribute = true});
    }
};

struct GameEvent {
    static constexpr std::string_view TypeName = "evt";
    float t = 0;
    std::string act;
    std::vector<std::string> objs;
    std::vector<Point> pos;
    template <class V>
    void VisitFields(V& v) {
        v("t", t);
        v("act", act);
        // Overrides the item element name, which would otherwise be string for a list of strings.
        // The pos list below has no override and takes p from Point's TypeName.
        v("objs", objs, {.item = "o"});
        v("pos", pos);
    }
};

// Compares the whole text, so element order, number formatting and the lack of whitespace between
// elements are all fixed. The unset state leaves no trace between mood and empty.
TEST(Xml, WritesTheSaveLayout) {
    Record r;
    r.running = true;
    // Must print as 0.1. Widening the float to double and printing that in full would give
    // 0.10000000149 and more digits.
    r.speed = 0.1f;
    r.big = -5;
    r.mood = Mood::Happy;
    // Replaces the default "x", so the self-closed empty element in the expected text comes from a
    // value that is really empty.
    r.empty = "";
    r.allowedRooms = {"Garden", "Kitchen"};
    r.settings = {{"Hat", "Red"}};
    r.numbers = {1, -2};
    r.switches = {true, false};
    // Small enough to need an exponent, which is expected with two digits: 1e-07.
    r.meta.timePlayed = 1e-7f;
    r.position = {1, 2, 3};
    std::string xml = host::ToXmlText(r);
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<Record><Skin>default</Skin><rotation>0</rotation><running>true</running><count>0</count>"
              "<big>-5</big><speed>0.1</speed><mood>Happy</mood><empty/><allowedRooms><string>Garden</string>"
              "<string>Kitchen</string></allowedRooms><settings><ClothStackEntryElement><clothGroup>Hat</clothGroup>"
              "<cloth>Red</cloth></ClothStackEntryElement></settings><numbers><int>1</int><int>-2</int></numbers>"
              "<switches><boolean>true</boolean><boolean>false</boolean></switches>"
              "<meta><timePlayed>1e-07</timePlayed><currentRoom/></meta>"
              "<position><x>1</x><y>2</y><z>3</z></position><IsOpen>false</IsOpen><Name>n</Name></Record>");
}

TEST(Xml, RoundTripKeepsNullEmptyAndLists) {
    Record r;
    r.Skin = "";
    // One third has no finite binary or decimal form, so the exact comparison after reading holds
    // only if enough digits are written to recover the same double.
    r.rotation = 1.0 / 3;
    r.count = -7;
    // Close to the largest finite float, about 3.4028e38, so rounding upward while writing or
    // reading could push it out of range.
    r.speed = 3.4e38f;
    r.state = "";  // empty, not null
    // The empty first item has to come back as an item. Dropping it would shorten the list and
    // move "A" to the front.
    r.allowedRooms = {"", "A"};
    r.settings = {{"G", ""}, {"H", "c"}};
    r.meta = {12.5f, "Garden"};
    r.isOpen = true;
    std::string xml = host::ToXmlText(r);

    Record back;
    // Differs from the saved empty Skin, so the check below can tell an empty element, which
    // overwrites the field, from a missing one, which would leave this text in place.
    back.Skin = "kept?";
    host::LogCapture log;
    ASSERT_TRUE(host::FromXmlText(xml, back, "1.save"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(back.Skin, "");
    EXPECT_EQ(back.rotation, r.rotation);
    EXPECT_EQ(back.count, -7);
    EXPECT_EQ(back.speed, 3.4e38f);
    EXPECT_EQ(back.state, std::optional<std::string>(""));
    EXPECT_EQ(back.allowedRooms, r.allowedRooms);
    ASSERT_EQ(back.settings.size(), 2u);
    EXPECT_EQ(back.settings[1].cloth, "c");
    EXPECT_EQ(back.meta.currentRoom, "Garden");
    EXPECT_EQ(back.meta.timePlayed, 12.5f);
    EXPECT_TRUE(back.isOpen);

    // From here the same record has a null state. No element is written for it, and so a reader
    // cannot tell null from absent: the target keeps whatever it held before.
    r.state.reset();
    xml = host::ToXmlText(r);
    EXPECT_EQ(xml.find("<state"), std::string::npos);
    Record nulled;
    nulled.state = "default";
    ASSERT_TRUE(host::FromXmlText(xml, nulled, "1.save"));
    EXPECT_EQ(nulled.state, std::optional<std::string>("default"));  // missing: kept
}

// IsOpen is declared before Name, yet the setters run as Name, IsOpen, Name, following the
// document and running again for the repeated element. The unknown element is skipped with its
// child and without a log line, and count keeps 99 because nothing mentions it.
TEST(Xml, ReadsInDocumentOrderIgnoringUnknownAndKeepingMissing) {
    Record r;
    r.count = 99;
    host::LogCapture log;
    ASSERT_TRUE(host::FromXmlText("<Record><Name>z</Name><Unknown><deep/></Unknown><IsOpen>true</IsOpen>"
                                  "<Name>y</Name><running>true</running></Record>",
                                  r, "1.save"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(r.log, (std::vector<std::string>{"Name", "IsOpen", "Name"}));
    EXPECT_TRUE(r.running);
    EXPECT_EQ(r.count, 99);
}

TEST(Xml, BadValuesAreReportedAndTheRestIsRead) {
    Record r;
    host::LogCapture log;
    // A bad value makes the result false but does not stop the read: speed comes last, after four
    // failures, and is still read, with the spaces around 2.5 ignored.
    EXPECT_FALSE(host::FromXmlText("<Record><count>1.5</count><running>yes</running><mood>Sad</mood>"
                                   "<numbers><int>1</int><int>x</int></numbers><speed> 2.5 </speed></Record>",
                                   r, "Saves/1.save"));
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, "Saves/1.save: Record/count: expected a whole number, got '1.5'");
    EXPECT_EQ(log.Lines()[1].text, "Saves/1.save: Record/running: expected true or false, got 'yes'");
    EXPECT_EQ(log.Lines()[2].text, "Saves/1.save: Record/mood: unknown Mood member 'Sad'");
    // Item positions in messages count from zero, so int[1] is the second item.
    EXPECT_EQ(log.Lines()[3].text, "Saves/1.save: Record/numbers/int[1]: expected a whole number, got 'x'");
    EXPECT_EQ(r.count, 0);
    // A failed item still takes its place in the list with the value 0, so the items after it
    // would keep their positions.
    EXPECT_EQ(r.numbers, (std::vector<int>{1, 0}));
    EXPECT_EQ(r.speed, 2.5f);
}

// Unlike a bad value, each of these stops the read as a whole: one message, a false result and an
// untouched record.
TEST(Xml, MalformedOrForeignFilesAreReportedNotRead) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"<Record><count>1</count>", "1.save: malformed XML"},
        {"", "1.save: malformed XML"},
        {"not xml at all", "1.save: malformed XML"},
        {"<Other><count>1</count></Other>", "1.save: expected root element 'Record', found 'Other'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        host::LogCapture log;
        EXPECT_FALSE(host::FromXmlText(c.text, r, "1.save"));
        ASSERT_EQ(log.Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and anything after the fragment is left unchecked.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.fragment, 0), 0u) << log.Lines()[0].text;
        // The first case holds a complete count of 1 before the text breaks off, so a 0 here shows
        // that nothing is applied from a document that fails to parse.
        EXPECT_EQ(r.count, 0);
    }
}

TEST(Xml, AttributesAndItemNamesForRecordings) {
    GameEvent e;
    e.t = 1.25f;
    e.act = "clicked";
    e.objs = {"Door", "Key"};
    e.pos = {{0.5f, 1, 2}};
    // Without the declaration the text starts straight at the root element, which keeps the
    // expected string short.
    std::string xml = host::ToXmlText(e, {}, {.declaration = false});
    EXPECT_EQ(xml, "<evt><t>1.25</t><act>clicked</act><objs><o>Door</o><o>Key</o></objs>"
                   "<pos><p t=\"0.5\" x=\"1\" y=\"2\"/></pos></evt>");
    GameEvent back;
    ASSERT_TRUE(host::FromXmlText(xml, back, "Recorded.xml"));
    EXPECT_EQ(back.objs, e.objs);
    ASSERT_EQ(back.pos.size(), 1u);
    EXPECT_EQ(back.pos[0].x, 1.0f);
    EXPECT_EQ(back.pos[0].t, 0.5f);

    // The mark is three bytes in front of the declaration, which is still written by default. The
    // reader must step over them before it looks for the root.
    std::string bom = host::ToXmlText(e, {}, {.byteOrderMark = true});
    EXPECT_EQ(bom.rfind("\xEF\xBB\xBF<?xml", 0), 0u);
    ASSERT_TRUE(host::FromXmlText(bom, back, "Recorded.xml"));
}

// A state of ordered named entries that writes and reads itself element by element.
struct GameState {
    static constexpr std::string_view TypeName = "ContentGameState";
    // Entry names are data here rather than fields fixed in code. The vector keeps its own order
    // for writing, and reading fills existing entries without adding new ones.
    std::vector<std::pair<std::string, int>> variables{{"Settings_Tandem", 0}, {"FrogCount", 0}};
    std::map<std::string, Meta> rooms{{"Garden", {}}};
    std::vector<std::string> order;

    // Takes the place of VisitFields. The element for the state itself already exists as self, so
    // this adds just the children: variables first, then rooms in the map's sorted order.
    void WriteXml(host::XmlWriter& w, pugi::xml_node& self) const {
        for (const auto& [name, value] : variables) w.Field(self, name, value);
        for (const auto& [name, meta] : rooms) w.Field(self, name, meta);
    }
    // Walks the children in document order and notes every name, known or not. A name found among
    // the variables or rooms is read into that entry; any other is only noted. The text passed
    // last to Value is the path for its messages, which has to be built by hand here.
    void ReadXml(host::XmlReader& r, const pugi::xml_node& self) {
        for (pugi::xml_node c = self.first_child(); c; c = c.next_sibling()) {
            std::string name = c.name();
            order.push_back(name);
            for (auto& [n, value] : variables)
                if (n == name) r.Value(c, value, {}, "ContentGameState/" + name);
            // Uses find rather than operator[], which would insert a room for every unknown
            // element name.
            if (auto it = rooms.find(name); it != rooms.end()) r.Value(c, it->second, {}, name);
        }
    }
};

TEST(Xml, RecordsWithDynamicEntriesSerialiseThemselves) {
    GameState s;
    s.variables[1].second = 3;
    s.rooms["Garden"].timePlayed = 2;
    std::string xml = host::ToXmlText(s, {}, {.declaration = false});
    EXPECT_EQ(xml, "<ContentGameState><Settings_Tandem>0</Settings_Tandem><FrogCount>3</FrogCount>"
                   "<Garden><timePlayed>2</timePlayed><currentRoom/></Garden></ContentGameState>");
    GameState back;
    host::LogCapture log;
    // The variables come in the opposite order to the vector, and one has a bad value. FrogCount
    // must still land at index 1, Garden must still be read after the failure, and the one error
    // must turn the result false although the state reads itself.
    EXPECT_FALSE(host::FromXmlText("<ContentGameState><FrogCount>4</FrogCount><Settings_Tandem>no</Settings_Tandem>"
                                   "<Garden><timePlayed>5</timePlayed></Garden></ContentGameState>",
                                   back, "1.save"));
    EXPECT_EQ(back.order, (std::vector<std::string>{"FrogCount", "Settings_Tandem", "Garden"}));
    EXPECT_EQ(back.variables[1].second, 4);
    EXPECT_EQ(back.rooms["Garden"].timePlayed, 5.0f);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
}

// The virtual destructor lets a Circle be destroyed through a pointer to Shape and makes the
// dynamic_cast in the test possible. VisitFields is a template and cannot be virtual, so finding
// the fields of the real class needs the type registry.
struct Shape {
    virtual ~Shape() = default;
    static constexpr std::string_view TypeName = "Shape";
    std::string name;
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
    }
};
// Inherits TypeName from Shape and declares none of its own. The element is therefore named Shape,
// and the registered name in the type attribute tells the classes apart.
struct Circle : Shape {
    float radius = 0;
    template <class V>
    void VisitFields(V& v) {
        Shape::VisitFields(v);
        v("radius", radius);
    }
};
struct Drawing {
    static constexpr std::string_view TypeName = "Drawing";
    std::vector<std::unique_ptr<Shape>> shapes;
    std::unique_ptr<Shape> main;
    template <class V>
    void VisitFields(V& v) {
        v("shapes", shapes);
        v("main", main);
    }
};

TEST(Xml, PolymorphicAndNullObjects) {
    // Must come before the write and the read: the name given here is what goes into the type
    // attribute and what the reader looks up to create a Circle.
    host::TypeRegistry<Shape>::Register<Circle>("Circle");
    Drawing d;
    auto c = std::make_unique<Circle>();
    c->radius = 2;
    c->name = "c";
    d.shapes.push_back(std::move(c));
    // A null item is written as an element marked nil so that the list keeps its length of two.
    // The null main, being a field, is left out altogether.
    d.shapes.push_back(nullptr);
    std::string xml = host::ToXmlText(d, {}, {.declaration = false});
    EXPECT_EQ(xml, "<Drawing><shapes><Shape type=\"Circle\"><name>c</name><radius>2</radius></Shape>"
                   "<Shape nil=\"true\"/></shapes></Drawing>");
    Drawing back;
    ASSERT_TRUE(host::FromXmlText(xml, back, "d.xml"));
    ASSERT_EQ(back.shapes.size(), 2u);
    EXPECT_EQ(dynamic_cast<Circle&>(*back.shapes[0]).radius, 2.0f);
    EXPECT_EQ(back.shapes[1], nullptr);
    EXPECT_EQ(back.main, nullptr);

    host::LogCapture log;
    // Square was never registered, so there is no class to create. The read fails and names the
    // path of the element as well as the type.
    EXPECT_FALSE(host::FromXmlText("<Drawing><main type=\"Square\"/></Drawing>", back, "d.xml"));
    EXPECT_EQ(log.Lines().at(0).text, "d.xml: Drawing/main: unknown type 'Square'");
}

}  // namespace xmltest

namespace xmltest {

// Holds one string as element text and one as an attribute, since XML treats line ends and quotes
// differently in the two places.
struct Note {
    static constexpr std::string_view TypeName = "Note";
    std::string text;
    std::string tag;
    template <class V>
    void VisitFields(V& v) {
        v("text", text);
        v("tag", tag, {.attribute = true});
    }
};

TEST(Xml, AnyTextReadsBackExactlyInElementsAndAttributes) {
    // Covers what XML handling tends to alter: carriage returns, tabs and line ends in attributes,
    // outer spaces, markup characters, control characters, non-ASCII letters and the CDATA end
    // mark. Strings keep their outer spaces, unlike numbers, which are read trimmed.
    for (const std::string text : {"a\rb", "a\r\nb", "\r", "\r\n", "a\nb\tc", " padded ", "<&>\"'", "\x01\x1f",
                                   "Kürbis", "]]>"}) {
        Note note{text, text};
        const std::string xml = host::ToXmlText(note);
        Note back;
        ASSERT_TRUE(host::FromXmlText(xml, back, "1.save")) << xml;
        EXPECT_EQ(back.text, text) << xml;
        EXPECT_EQ(back.tag, text) << xml;
        // Writing the record just read must give the same text again, so repeated loading and
        // saving does not change a file.
        EXPECT_EQ(host::ToXmlText(back), xml);
    }
    // Only the carriage return becomes a character reference; the line feed after it stays raw in
    // element text.
    EXPECT_EQ(host::ToXmlText(Note{"a\r\nb", "x"}, {}, {.declaration = false}), "<Note tag=\"x\"><text>a&#13;\nb</text></Note>");
    // Files written before carriage returns were escaped hold them raw.
    Note old;
    ASSERT_TRUE(host::FromXmlText("<Note><text>a\r\nb\r</text></Note>", old, "1.save"));
    EXPECT_EQ(old.text, "a\r\nb\r");
}

// Elements out of declaration order, repeated, unknown or with text between them still reach their setters
// in document order.
TEST(Xml, FieldsOutOfTheirWrittenOrderAreFoundByName) {
    // The setters list is the expected log. running is a plain field that logs nothing, so its
    // value is checked on its own.
    struct Case {
        const char* xml;
        std::vector<std::string> setters;
        bool running;
    };
    const Case cases[] = {
        {"<Record><running>true</running><IsOpen>true</IsOpen><Name>a</Name></Record>", {"IsOpen", "Name"}, true},
        {"<Record><Name>a</Name><IsOpen>true</IsOpen><running>true</running></Record>", {"Name", "IsOpen"}, true},
        {"<Record><IsOpen>true</IsOpen><x/><IsOpen>false</IsOpen><Name>a</Name></Record>", {"IsOpen", "IsOpen", "Name"},
         false},
        {"<Record>\n  <Name>a</Name>\n  <!-- kept -->\n  <IsOpen>true</IsOpen>\n</Record>", {"Name", "IsOpen"}, false},
        {"<Record>note<running>true</running> and <IsOpen>true</IsOpen>more<Name>a</Name></Record>", {"IsOpen", "Name"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        Record r;
        ASSERT_TRUE(host::FromXmlText(c.xml, r, "1.save"));
        EXPECT_EQ(r.log, c.setters);
        EXPECT_EQ(r.running, c.running);
    }
}

// Names a word at a time: each of these differs from another in one byte, its first, its last, or by one
// byte more or less, at every length the comparison takes apart.
struct LookAlikes {
    static constexpr std::string_view TypeName = "L";
    int a = 0, b = 0, abc = 0, abd = 0, posX = 0, posY = 0, qosX = 0, rotate = 0, rotated = 0, position = 0,
        positionX = 0, positionY = 0, restrictionCenterX = 0, restrictionCenterY = 0, xestrictionCenterY = 0;
    template <class V>
    void VisitFields(V& v) {
        v("a", a), v("b", b), v("abc", abc), v("abd", abd), v("posX", posX), v("posY", posY), v("qosX", qosX);
        v("rotate", rotate), v("rotated", rotated), v("position", position), v("positionX", positionX);
        v("positionY", positionY), v("restrictionCenterX", restrictionCenterX);
        v("restrictionCenterY", restrictionCenterY), v("xestrictionCenterY", xestrictionCenterY);
    }
    // Lists the fields in declaration order with a space after each, the last included, so a value
    // that lands in the wrong field shows up at the wrong place in the string.
    std::string Values() const {
        std::string out;
        for (int n : {a, b, abc, abd, posX, posY, qosX, rotate, rotated, position, positionX, positionY,
                      restrictionCenterX, restrictionCenterY, xestrictionCenterY})
            out += std::to_string(n) + " ";
        return out;
    }
};

TEST(Xml, EachElementReachesTheFieldOfExactlyItsName) {
    // Each value equals the position of its field in the declaration, so both orders of the
    // document must produce the same 1 to 15.
    const std::string inOrder =
        "<L><a>1</a><b>2</b><abc>3</abc><abd>4</abd><posX>5</posX><posY>6</posY><qosX>7</qosX><rotate>8</rotate>"
        "<rotated>9</rotated><position>10</position><positionX>11</positionX><positionY>12</positionY>"
        "<restrictionCenterX>13</restrictionCenterX><restrictionCenterY>14</restrictionCenterY>"
        "<xestrictionCenterY>15</xestrictionCenterY></L>";
    const std::string reversed =
        "<L><xestrictionCenterY>15</xestrictionCenterY><restrictionCenterY>14</restrictionCenterY>"
        "<restrictionCenterX>13</restrictionCenterX><positionY>12</positionY><positionX>11</positionX>"
        "<position>10</position><rotated>9</rotated><rotate>8</rotate><qosX>7</qosX><posY>6</posY><posX>5</posX>"
        "<abd>4</abd><abc>3</abc><b>2</b><a>1</a></L>";
    const std::string all = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 ";
    struct Case {
        std::string xml;
        std::string values;
    };
    // In the last case unknown names sit between known ones: abz comes before abd and positionZ
    // before positionY. The fields after them must still be found, giving 4, 11 and 12 at their
    // own places and zeros elsewhere. Unknown names are not errors, so every case reads
    // successfully.
    const Case cases[] = {
        {inOrder, all},
        {reversed, all},
        // Names one byte longer or shorter than a field's, or off in one byte, are no field of it.
        {"<L><ab>1</ab><abcd>1</abcd><pos>1</pos><posZ>1</posZ><rotat>1</rotat><rotatedX>1</rotatedX>"
         "<positionXY>1</positionXY><positio>1</positio><restrictionCenterZ>1</restrictionCenterZ>"
         "<restrictionCenterXY>1</restrictionCenterXY><Xa>1</Xa><A>1</A></L>",
         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "},
        {"<L><a>1</a><abz>9</abz><abd>4</abd><positionX>11</positionX><positionZ>9</positionZ>"
         "<positionY>12</positionY></L>",
         "1 0 0 4 0 0 0 0 0 0 11 12 0 0 0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        LookAlikes l;
        ASSERT_TRUE(host::FromXmlText(c.xml, l, "1.save"));
        EXPECT_EQ(l.Values(), c.values);
    }
}

// Booleans and single digits are read straight from the document; every other text goes the general way,
// with the same verdict.
struct Scalars {
    // The numbers start at -1 so that a failed read, which leaves the field alone, cannot be
    // mistaken for a 0 that was read.
    static constexpr std::string_view TypeName = "F";
    bool flag = false;
    int number = -1;
    float ratio = -1;
    template <class V>
    void VisitFields(V& v) {
        v("flag", flag), v("number", number), v("ratio", ratio);
    }
};

TEST(Xml, ScalarTextsReadAsTheyWouldTrimmed) {
    struct Case {
        const char* flag;
        const char* number;
        bool ok;
        bool flagRead;
        int numberRead;
    };
    // The number text is used for ratio too, so a failing row fails in all three fields. The
    // characters / and : stand directly before 0 and after 9 in ASCII, where a careless digit test
    // would let them through. Trailing text spoils a value, as in 7x, while a leading zero does
    // not, and 1 and 0 count as booleans.
    const Case cases[] = {
        {"true", "7", true, true, 7},       {"false", "0", true, false, 0},   {" true ", " 7 ", true, true, 7},
        {"1", "12", true, true, 12},        {"0", "-3", true, false, -3},     {"\ntrue", "07", true, true, 7},
        {"truex", "7x", false, false, -1},  {"tru", "7 8", false, false, -1}, {"", "", false, false, -1},
        {"TRUE", "x7", false, false, -1},   {"fals", ":", false, false, -1},  {"falsetrue", "/", false, false, -1},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<F><flag>") + c.flag + "</flag><number>" + c.number +
                                "</number><ratio>" + c.number + "</ratio></F>";
        SCOPED_TRACE(xml);
        Scalars f;
        host::LogCapture log;
        EXPECT_EQ(host::FromXmlText(xml, f, "1.save"), c.ok);
        // One line is expected for each of the three bad fields, so the first failure must not
        // hide the others.
        EXPECT_EQ(log.Lines().size(), c.ok ? 0u : 3u);
        EXPECT_EQ(f.flag, c.flagRead);
        EXPECT_EQ(f.number, c.numberRead);
        EXPECT_EQ(f.ratio, static_cast<float>(c.numberRead));
    }
}

}  // namespace xmltest
