// The text writer must give the very bytes of the document writer printed with AppendXmlNode.
#include "host/XmlText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xmltexttest {
using host::Color;
using host::Curve;
using host::Keyframe;
using host::Quat;
using host::Rect;
using host::Vec2;
using host::Vec3;

enum class Shade { Light, Dark };
HOST_ENUM(Shade, Light, Dark);

// The attribute is visited after the label but belongs in the start tag, so a writer that emits
// text as it goes cannot simply follow the visiting order.
struct Leaf {
    static constexpr std::string_view TypeName = "Leaf";
    std::string label;
    int weight = 0;
    template <class V>
    void VisitFields(V& v) {
        v("label", label);
        v("weight", weight, host::FieldOpts{.attribute = true});
    }
};

// Gathers many kinds of field in one record, with defaults chosen to be awkward: markup and
// control characters, an integer beyond 32 bits, empty and null items, and both set and unset
// pointers. A new kind of field is covered by adding it here and to VisitFields.
struct Tree {
    static constexpr std::string_view TypeName = "Tree";
    std::string text = "a<b>&c\r\n\td\x01";
    std::string empty;
    std::optional<std::string> missing;
    std::optional<std::string> present = "here";
    bool flag = true;
    Shade shade = Shade::Dark;
    double angle = 0.1;
    float size = 3.5f;
    std::int64_t big = -9000000000;
    Vec2 at{1, 2};
    Vec3 place{1, 2, 3};
    Quat turn{0, 0, 0, 1};
    Color tint{0.5f, 0.25f, 1, 1};
    Rect area{1, 2, 3, 4};
    Curve curve;
    std::vector<std::string> names{"one", "", "t\"wo"};
    std::vector<bool> switches{true, false};
    std::vector<Leaf> leaves{{"x", 1}, {"", 2}};
    std::vector<std::unique_ptr<Leaf>> pointed;
    std::vector<std::optional<int>> maybe{1, std::nullopt, 3};
    std::unique_ptr<Leaf> single = std::make_unique<Leaf>(Leaf{"s", 7});
    std::unique_ptr<Leaf> none;
    std::string note = "late \"quoted\" & <attribute>";  // an attribute after elements
    template <class V>
    void VisitFields(V& v) {
        v("text", text);
        v("empty", empty);
        v("missing", missing);
        v("present", present);
        v("flag", flag);
        v("shade", shade);
        v("angle", angle);
        v("size", size);
        v("big", big);
        v("at", at);
        v("place", place);
        v("turn", turn);
        v("tint", tint);
        v("area", area);
        v("curve", curve);
        v("names", names);
        v("switches", switches);
        v("leaves", leaves, host::FieldOpts{.item = "Twig"});
        v("pointed", pointed);
        v("maybe", maybe);
        v("single", single);
        v("none", none);
        v("note", note, host::FieldOpts{.attribute = true});
        // Only the getter matters, as these tests write and never read. The value has no member
        // behind it.
        v.Property("computed", [this] { return weightSum(); }, [](int) {});
    }
    int weightSum() const { return 3; }
};

// Produces the expected bytes the slow way: builds a pugixml document, fills one element through
// XmlWriter and prints that element alone, so there is no XML declaration in the result.
template <class T>
std::string DocumentBytes(const T& value, std::string_view name) {
    host::XmlContext ctx;
    pugi::xml_document doc;
    pugi::xml_node e = host::xmldetail::AppendElement(doc, name);
    host::XmlWriter writer(ctx, e, host::XmlPath{nullptr, name});
    writer.Content(e, value);
    std::string out;
    host::AppendXmlNode(out, e);
    return out;
}

template <class T>
std::string TextBytes(const T& value, std::string_view name) {
    host::XmlContext ctx;
    std::string out = "kept";  // written after what is there
    const host::XmlPath top{};
    host::XmlTextWriter writer(ctx, out, top);
    writer.Element(name, value);
    // Cuts off the four letters of "kept", leaving what the writer appended.
    return out.substr(4);
}

// There is no literal to maintain here: the document writer's output is the expectation, so a
// change of format has to be made in both writers. The added null pointer tests a null item next
// to a real one.
TEST(XmlText, WritesTheBytesOfThePrintedDocument) {
    Tree tree;
    tree.curve.SetKeys({Keyframe{0, 1, 0, 0}, Keyframe{1, 2, 0.5f, 0.5f}});
    tree.pointed.push_back(std::make_unique<Leaf>(Leaf{"p", 4}));
    tree.pointed.push_back(nullptr);
    EXPECT_EQ(TextBytes(tree, "Tree"), DocumentBytes(tree, "Tree"));
}

TEST(XmlText, WritesEmptyListsAndNullsAsTheDocumentDoes) {
    Tree tree;
    tree.names.clear();
    tree.leaves.clear();
    tree.maybe.clear();
    tree.single.reset();
    tree.present.reset();
    tree.note.clear();
    // Uses a name other than Tree's own TypeName, since the caller decides the name of the outer
    // element.
    EXPECT_EQ(TextBytes(tree, "Entry"), DocumentBytes(tree, "Entry"));
}

TEST(XmlText, WritesAScalarEntryAsTheDocumentDoes) {
    host::XmlContext ctx;
    std::string out;
    const host::XmlPath top{};
    host::XmlTextWriter writer(ctx, out, top);
    // Two calls on one writer simply append siblings. No root is needed around them, and an empty
    // string yields a self-closed element.
    writer.Element("Count", 42);
    writer.Element("Blank", std::string());
    EXPECT_EQ(out, "<Count>42</Count><Blank/>");
}

struct Labelled {
    static constexpr std::string_view TypeName = "Labelled";
    std::string label, note;
    template <class V>
    void VisitFields(V& v) {
        v("label", label);
        v("note", note, host::FieldOpts{.attribute = true});
    }
};

// Plain text is copied in one piece and searched eight bytes at a time, so an escape at its start, middle
// or end, at any byte of a word, after bytes high or just below the space, or past the short element's room,
// must still be found, in text and in attributes alike.
TEST(XmlText, EscapesTextWhereverItNeedsIt) {
    const std::string longPlain(300, 'x');
    // The explicit length of 10 keeps the text after the embedded zero, where a plain literal
    // would end at it. The split before "e" stops that letter from being read as part of the hex
    // escape.
    std::vector<std::string> texts = {"plain", "&lead", "tail<", "mid>dle", "a\"b", "tab\tand\nline", "cr\r",
                                      std::string("zero\0after", 10), "\x01\x1f", "Gr\xC3\xBC\xC3\x9F" "e",
                                      longPlain, longPlain + "&", "", std::string(1, '\0')};
    // Seventeen bytes make two eight-byte words and one byte over, so each character is tried at
    // every place within a word and in the remainder.
    for (const char c : {'&', '<', '>', '"', '\x1f', '\0', '\t', '\x7f', '\x80', '\xff'})
        for (size_t at = 0; at < 17; ++at) {
            // The filler alternates with the position: high bytes for odd ones, spaces for even
            // ones. Neither needs escaping but both lie near the limits of a test done on whole
            // words, so they could hide or fake a match.
            std::string text(17, at % 2 ? '\xfe' : ' ');
            text[at] = c;
            texts.push_back(text);
        }
    for (const std::string& text : texts) {
        const Labelled labelled{text, text};
        EXPECT_EQ(TextBytes(labelled, "L"), DocumentBytes(labelled, "L")) << text;
        // Writes the same text as an element of its own too, without a record around it.
        EXPECT_EQ(TextBytes(text, "S"), DocumentBytes(text, "S")) << text;
    }
}

// Names longer than the short element's room, with text, numbers and nothing.
TEST(XmlText, WritesLongNamesWhole) {
    const std::string name(120, 'n');
    EXPECT_EQ(TextBytes(std::string("a&b"), name), DocumentBytes(std::string("a&b"), name));
    EXPECT_EQ(TextBytes(-2.5f, name), DocumentBytes(-2.5f, name));
    // An empty value takes the self-closed form, so the long name is written once here instead of
    // twice.
    EXPECT_EQ(TextBytes(std::string(), name), DocumentBytes(std::string(), name));
    EXPECT_EQ(TextBytes(Shade::Light, name), DocumentBytes(Shade::Light, name));
}

// Records that tell their default are written from the default's text; a value one bit off (-0, a
// flag, an item) is written field by field, as the document writes it.
struct Spot {
    bool set = false;
    float x = 0;
    std::vector<int> marks;
    // Compares the bits of x because -0.0f == 0 is true. With a plain comparison a negative zero
    // would pass for the default and lose its sign in the text.
    bool IsDefaultValue() const { return !set && std::bit_cast<std::uint32_t>(x) == 0 && marks.empty(); }
    template <class V>
    void VisitFields(V& v) {
        v("set", set);
        v("x", x);
        v("marks", marks);
    }
};
// Is always default and has no fields, so the text of its default has no content at all.
struct Nothing {
    bool IsDefaultValue() const { return true; }
    template <class V>
    void VisitFields(V&) {}
};
// Has no IsDefaultValue itself, so its own fields are visited every time and the choice falls to
// each Spot inside. Using Spot twice and in a list shows that one changed record does not affect
// the text of the others.
struct Spots {
    Spot first, second;
    std::vector<Spot> more;
    Nothing nothing;
    template <class V>
    void VisitFields(V& v) {
        v("first", first);
        v("more", more);
        v("second", second);
        v("nothing", nothing);
    }
};

TEST(XmlText, WritesADefaultRecordFromItsTextAndAnyOtherFieldByField) {
    // Every case starts from a fresh, all-default Spots and changes one thing. The list case puts
    // a changed record between two default ones, so the writer has to switch from default text to
    // fields and back.
    const struct {
        const char* change;
        void (*apply)(Spots&);
    } cases[] = {
        {"all default", [](Spots&) {}},
        {"-0", [](Spots& s) { s.first.x = -0.0f; }},
        {"a flag", [](Spots& s) { s.second.set = true; }},
        {"an item", [](Spots& s) { s.first.marks.push_back(3); }},
        {"defaults in a list", [](Spots& s) { s.more = {Spot{}, Spot{true, 2, {}}, Spot{}}; }},
    };
    for (const auto& c : cases) {
        Spots spots;
        c.apply(spots);
        EXPECT_EQ(TextBytes(spots, "Spots"), DocumentBytes(spots, "Spots")) << c.change;
    }
}

}  // namespace xmltexttest
