/*
 * Covers the layered cloth settings, first on the stack alone and then through an entity record.
 * Stacking adds a layer that starts with the current cloths, changes go to the top layer, and
 * unstacking brings the earlier cloths back. The table runs its steps on a fresh stack per case
 * and compares the layer count and the hat on top.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"
#include "core/ClothStack.h"

using namespace OrbelSystem;

using ClothStackTest = CoreFixture;

TEST_F(ClothStackTest, StackRules) {
    struct Case {
        const char* what;
        std::function<void(ClothStack&)> steps;
        size_t settings;
        const char* hat;  // Get("hat") of the top afterwards
    };
    // The bottom layer stays however often UnStack is called. Stacking an unused stack gives one
    // layer, while a Set followed by two Stack calls gives three.
    const Case cases[] = {
        {"query on empty stack", [](ClothStack& s) { EXPECT_FALSE(s.HasSlot("hat")); }, 1, ""},
        {"set twice", [](ClothStack& s) { s.Set("hat", "cap"); s.Set("hat", "cap"); EXPECT_EQ(s.top().settings.size(), 1u); }, 1, "cap"},
        {"set Empty removes", [](ClothStack& s) { s.Set("hat", "cap"); s.Set("hat", "Empty"); EXPECT_FALSE(s.HasSlot("hat")); }, 1, ""},
        {"stack, change, unstack", [](ClothStack& s) { s.Set("hat", "cap"); s.Stack(); s.Set("hat", "crown"); EXPECT_EQ(s.Get("hat"), "crown"); s.UnStack(); }, 1, "cap"},
        {"unstack keeps bottom", [](ClothStack& s) { s.Set("hat", "cap"); s.UnStack(); s.UnStack(); }, 1, "cap"},
        {"stack on empty", [](ClothStack& s) { s.Stack(); }, 1, ""},
        {"stack twice", [](ClothStack& s) { s.Set("hat", "cap"); s.Stack(); s.Stack(); }, 3, "cap"},
    };
    for (const auto& c : cases) {
        ClothStack stack;
        c.steps(stack);
        // Read before Get, so a layer made by that query could not be counted.
        EXPECT_EQ(stack.stack.size(), c.settings) << c.what;
        EXPECT_EQ(stack.Get("hat"), c.hat) << c.what;
    }
}

TEST_F(ClothStackTest, RecordClothQueriesUseTheStack) {
    auto kid = Entity("Kid");
    // A slot without a setting counts as "Empty".
    EXPECT_TRUE(kid->IsClothSet("hat", "Empty"));
    kid->SetCloth("hat", "cap");  // no scene object: written into the stack
    EXPECT_TRUE(kid->IsClothSet("hat", "cap"));
    EXPECT_FALSE(kid->IsClothSet("hat", "Empty"));
    kid->StackCloths();
    kid->SetCloth("hat", "Empty");
    EXPECT_TRUE(kid->IsClothSet("hat", "Empty"));
    kid->UnStackCloths();
    EXPECT_TRUE(kid->IsClothSet("hat", "cap"));
    // This asks what is worn in the scene, so the cap held in the stack does not show.
    EXPECT_EQ(kid->CurrentClothOnGroup("hat"), "");  // without a skin changer
}
