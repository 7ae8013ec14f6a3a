/*
 * Tests named groups of entities that are read and written as one. Reading asks whether some
 * member or all members match, while writing reaches all of them. Creating a group also registers
 * it by name, and a later group of the same name takes its place there.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/EntityCategory.h"

using namespace OrbelSystem;

using EntityCategoryTest = CoreFixture;

// Without members the "any" questions answer false and the "all" questions true; IsEnabled is one
// of the "any" kind.
TEST_F(EntityCategoryTest, EmptyCategory) {
    auto none = EntityCategory::Create("None", {});
    EXPECT_FALSE(none->IsEnabled());
    EXPECT_TRUE(none->AllEnabled());
    EXPECT_FALSE(none->IsAnyOn());
    EXPECT_TRUE(none->AreAllOn());
    EXPECT_TRUE(none->AreAllInState("x"));
    none->Disable();
    EXPECT_TRUE(none->entities().empty());
}

TEST_F(EntityCategoryTest, AnyReadsAllWrites) {
    auto a = Entity("A");
    auto b = Entity("B");
    // Nulls and repeats are dropped, and the first mention sets the order, so {b, a, b, null, a}
    // becomes {b, a}.
    auto cat = EntityCategory::Create("Letters", {a, b, a, nullptr});
    EXPECT_EQ(cat->entities().size(), 2u);
    EXPECT_EQ(EntityCategory("Order", {b, a, b, nullptr, a}).entities(), (std::vector<EntityPtr>{b, a}));
    b->Disable();
    EXPECT_TRUE(cat->IsEnabled());
    EXPECT_FALSE(cat->AllEnabled());
    cat->IsEnabled(false);
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_FALSE(b->IsEnabled());
    cat->IsSwitchedOn(true);
    EXPECT_TRUE(cat->AreAllSwitchedOn());
    cat->IsSwitchedOn(false);
    EXPECT_FALSE(cat->IsAnySwitchedOn());

    int visits = 0;
    cat->Each([&](AbstractEntityContent&) { ++visits; });
    EXPECT_EQ(visits, 2);  // the member listed twice is visited once

    cat->state("Open");
    EXPECT_TRUE(cat->AreAllInState("Open"));
    // State names are compared with regard to case.
    EXPECT_FALSE(cat->IsAnyInState("open"));
    EXPECT_TRUE(cat->IsAnyInStates({"closed", "Open"}));
    b->state("closed");
    EXPECT_FALSE(cat->AreAllInStates({"Open"}));
    // Members may be in different states as long as each state is listed: A is Open and B closed.
    EXPECT_TRUE(cat->AreAllInStates({"Open", "closed"}));
}

TEST_F(EntityCategoryTest, MembershipAndRegistry) {
    auto a = Entity("A");
    auto b = Entity("B");
    auto first = EntityCategory::Create("Group", {a});
    auto second = EntityCategory::Create("Group", {b});
    EXPECT_EQ(EntityCategory::FromName("Group"), second.get());
    EXPECT_TRUE(first->Contains("A"));  // the replaced category still answers
    EXPECT_FALSE(second->Contains("A"));
    EXPECT_FALSE(second->Contains(""));
    EXPECT_FALSE(second->Contains("Unknown"));
    EXPECT_TRUE(EntityCategory::DoesCategoryIncludeEntity("Group", "B"));
    EXPECT_FALSE(EntityCategory::DoesCategoryIncludeEntity("Nope", "B"));
    EXPECT_FALSE(EntityCategory::DoesCategoryIncludeAnyGivenEntity("Nope", {"B"}));
    EXPECT_FALSE(EntityCategory::DoesCategoryIncludeAnyGivenEntity("Group", {}));
    // One hit is enough; A is not in the current group, but B is.
    EXPECT_TRUE(EntityCategory::DoesCategoryIncludeAnyGivenEntity("Group", {"A", "B"}));
    EXPECT_EQ(EntityCategory::NameOf(nullptr), "");

    // Membership is the record object, not the name: a record replaced under the same name is no member.
    auto replaced = Entity("B");
    // The name now leads to the new record, which was never added, while the old object is still a
    // member.
    EXPECT_FALSE(second->Contains("B"));
    EXPECT_TRUE(second->Contains(b.get()));
}
