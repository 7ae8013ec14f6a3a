/*
 * Checks how names resolve: categories expand to their entities, a name reports its kind and
 * current value, and rooms are found by name. The fixture creates three entities, a filled
 * category and an empty one, and the tests add variables and rooms of their own. Most expectations
 * are tables walked by a loop, while one test feeds random names and compares matching with a
 * search in the expanded list.
 */
#include <gtest/gtest.h>

#include <random>

#include "CoreFixture.h"
#include "core/EntityCategory.h"
#include "core/MatchUtil.h"
#include "core/OrbelScriptableType.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/VariableEntityContent.h"

using namespace OrbelSystem;
using Names = std::vector<std::string>;
using Ext = OrbelScriptableTypeExtensionMethods;

namespace {
struct MatchTest : CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        a = Entity("A");
        b = Entity("B");
        c = Entity("C");
        EntityCategory::Create("AB", {a, b});
        // A category without members differs from an unknown name: it expands to nothing, while an
        // unknown name stays in the list as itself.
        EntityCategory::Create("Hollow", {});
    }
    std::shared_ptr<EntityContent> a, b, c;
};
}  // namespace

TEST_F(MatchTest, ExpansionAndMatching) {
    struct Case { Names list; Names expanded; };
    // Expansion keeps the list order and does not remove duplicates: {"A", "AB"} becomes A, then A
    // and B from the category.
    const Case cases[] = {
        {{}, {}},
        {{""}, {""}},
        {{"AB", "C"}, {"A", "B", "C"}},
        {{"Hollow"}, {}},
        {{"A", "AB"}, {"A", "A", "B"}},
        {{"Unknown"}, {"Unknown"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchUtil::ListAsEntities(c.list), c.expanded);

    struct MatchCase { const char* name; Names list; bool matches; };
    // Only the list is expanded, not the name. "AB" against {"AB"} therefore fails, because the
    // list has become A and B.
    const MatchCase matches[] = {
        {"A", {"AB"}, true},   {"C", {"AB"}, false}, {"AB", {"AB"}, false},
        {"C", {"X", "C"}, true}, {"A", {}, false},     {"", {""}, true},
    };
    for (const auto& m : matches) EXPECT_EQ(MatchUtil::EntityMatchesAny(m.name, m.list), m.matches) << m.name;

    // With nothing on the left there is no pair to match, so AnyMatching is false and NoMatching
    // is true.
    EXPECT_FALSE(MatchUtil::AnyMatching(Names{}, Names{"A"}));
    EXPECT_TRUE(MatchUtil::NoMatching(Names{}, Names{"A"}));
    EXPECT_TRUE(MatchUtil::AnyMatching(Names{"x", "A"}, Names{"A"}));
    EXPECT_FALSE(MatchUtil::NoMatching(Names{"x", "A"}, Names{"A"}));
}

TEST_F(MatchTest, KindsAndCurrentValues) {
    SavedBoolean flag("Settings_Tandem", true);
    SavedInteger count("Garden_Count", -3);
    SavedString text("Garden_Text", "hello");
    RoomContent room("Garden");
    EntityCategory::Create("A", {b});  // a name that is both entity and category
    auto item = std::make_shared<VariableEntityContent>("Item", Names{"C"});
    item->Register();

    struct Case { const char* name; int kind; const char* value; };
    // The entity kind wins for "A", which gives 1 although a category has that name too. A string
    // variable counts as no kind, so "Garden_Text" yields its own name and not "hello".
    const Case cases[] = {
        {"A", 1, "A"},
        {"AB", 2, "AB"},
        {"Garden", 4, "Garden"},
        {"Settings_Tandem", 16, "True"},
        {"Garden_Count", 8, "-3"},
        {"Garden_Text", 0, "Garden_Text"},
        {"Item", 1, "Item"},  // empty variable falls through to its own name
        {"Nothing", 0, "Nothing"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ext::NamesOrbelObject(c.name), c.kind) << c.name;
        EXPECT_EQ(Ext::CurrentValueInOrbelSystem(c.name), c.value) << c.name;
    }
    // The loop variable that hid the fixture's entity c is out of scope, so this is the entity "C"
    // again.
    item->SetCurrentValue(c);
    EXPECT_EQ(Ext::CurrentValueInOrbelSystem("Item"), "C");
    flag.Boolean(false);
    EXPECT_EQ(Ext::CurrentValueInOrbelSystem("Settings_Tandem"), "False");

    EXPECT_TRUE(Ext::DoesNameOrbelObject("Garden_Count", OrbelScriptableType::Int));
    EXPECT_FALSE(Ext::DoesNameOrbelObject("Garden_Count", OrbelScriptableType::Bool));
    // One matching kind in the mask is enough: "Garden" is a room but no boolean.
    EXPECT_TRUE(Ext::DoesNameOrbelObject("Garden", OrbelScriptableType::Room | OrbelScriptableType::Bool));
    EXPECT_FALSE(Ext::DoesNameOrbelObject("", OrbelScriptableType::Entity));

    // The upper bound is exclusive, so 0 to 3 gives three numbers and 3 to 3 gives none.
    EXPECT_EQ(Ext::ListPossibleManifestations(OrbelScriptableType::Int, 0, 3), (Names{"0", "1", "2"}));
    EXPECT_EQ(Ext::ListPossibleManifestations(OrbelScriptableType::Int, 3, 3), Names{});
    EXPECT_EQ(Ext::ListPossibleManifestations(OrbelScriptableType::Bool | OrbelScriptableType::Room, 0, 0),
              (Names{"Garden", "true", "false"}));
    EXPECT_EQ(Ext::ListPossibleManifestations(OrbelScriptableType::Entity, 0, 0), (Names{"A", "B", "C", "Item"}));
}

TEST_F(MatchTest, FuzzRandomNames) {
    // The fixed seed repeats the same names on each run, so a failure can be reproduced.
    std::mt19937 rng(4711);
    const std::string alphabet = "ABCHlow_\xC3\xA4 ";
    auto randomName = [&] {
        std::string s(rng() % 5, 'A');
        // Picks single bytes, so the two escaped ones can be separated and a name need not be
        // valid UTF-8.
        for (char& ch : s) ch = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int i = 0; i < 2000; ++i) {
        Names list(rng() % 4);
        for (auto& n : list) n = randomName();
        const std::string name = randomName();
        const Names expanded = MatchUtil::ListAsEntities(list);
        // The independent check: matching must agree with a plain search in the expanded list.
        const bool expected = std::find(expanded.begin(), expanded.end(), name) != expanded.end();
        EXPECT_EQ(MatchUtil::EntityMatchesAny(name, list), expected) << name;
        // These results are ignored on purpose; the calls only have to cope with arbitrary names.
        Ext::CurrentValueInOrbelSystem(name);
        Ext::NamesOrbelObject(name);
        EntityCategory::DoesCategoryIncludeAnyGivenEntity(name, list);
    }
}

TEST_F(MatchTest, RoomRecords) {
    RoomContent garden("Garden");
    // An empty second argument counts as none, so the pond is no close-up, while "GardenBox" with
    // "Garden" is one.
    RoomContent pond("Pond", "");
    RoomContent closeUp("GardenBox", "Garden");
    EXPECT_FALSE(pond.IsCloseUp());
    EXPECT_TRUE(closeUp.IsCloseUp());
    EXPECT_EQ(RoomContent::FromName("Garden"), &garden);
    EXPECT_EQ(RoomContent::ToRoom(&garden), nullptr);  // scene not loaded
    EXPECT_FALSE(garden.loaded());
    garden.name("Orchard");
    EXPECT_EQ(RoomContent::FromName("Garden"), nullptr);
    // The renamed garden still lives under this name, but the newer room takes over the lookup.
    RoomContent again("Orchard");
    EXPECT_EQ(RoomContent::FromName("Orchard"), &again);
    int done = 0;
    garden.Load([&] { ++done; });  // no facade: at once
    EXPECT_EQ(done, 1);
}
