/*
 * Checks an entity that stands for another one chosen at run time. A choice must pass the list of
 * allowed entity and category names; after that, reads and writes go through to the chosen entity,
 * and without one the reads give neutral results. Refusals are checked twice, by the value staying
 * as it was and by the logged error. Variables may hold variables, so the tests also make sure
 * that forwarding comes to an end.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/EntityCategory.h"
#include "core/VariableEntityContent.h"
#include "host/Log.h"

using namespace OrbelSystem;

namespace {
struct VariableTest : CoreFixture {
    // Registers the variable under its name, so that a lookup by name can reach it, as the cycle
    // test does with "B".
    std::shared_ptr<VariableEntityContent> Variable(const char* name, std::vector<std::string> allowed) {
        auto v = std::make_shared<VariableEntityContent>(name, std::move(allowed));
        v->Register();
        return v;
    }
};
}  // namespace

TEST_F(VariableTest, AllowedCategoryMembersAcceptedOutsidersRefused) {
    auto drummer = Entity("Drummer");
    auto piper = Entity("Piper");
    auto dog = Entity("Dog");
    EntityCategory::Create("Musicians", {drummer, piper});
    auto chosen = Variable("Chosen", {"Musicians"});
    // The category name in the allowed list is expanded to its members.
    EXPECT_EQ(chosen->allowedEntityValues(), (std::vector<std::string>{"Drummer", "Piper"}));

    host::LogCapture log;
    chosen->SetCurrentValue(piper);
    EXPECT_EQ(chosen->name(), "Piper");
    chosen->SetCurrentValue(dog);
    // A filled variable answers with its value's name, so "Piper" proves that the refused dog left
    // the old choice in place.
    EXPECT_EQ(chosen->name(), "Piper");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Can not set 'Piper' to value 'Dog'."));

    log.Clear();
    // An empty name does not clear the variable but is refused like an outsider. Clearing is done
    // with nullptr below, which logs nothing and brings back the variable's own name.
    chosen->currentValueName("");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Can not set 'Piper' to value ''."));
    chosen->currentValueName("Drummer");
    EXPECT_EQ(chosen->currentValueName(), "Drummer");
    log.Clear();
    chosen->SetCurrentValue(nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(chosen->name(), "Chosen");
}

TEST_F(VariableTest, EmptyNameIsRefusedEvenWhenAllowedListHasAnEmptyEntry) {
    auto bucket = Entity("Bucket");
    auto item = Variable("Item", {"", "Bucket"});  // a blank designer entry
    item->SetCurrentValue(bucket);
    host::LogCapture log;
    item->currentValueName("");
    EXPECT_EQ(item->currentValue(), bucket.get());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Can not set 'Bucket' to value ''."));
    // The blank entry must not make "no entity" an allowed value either.
    EXPECT_FALSE(item->IsAllowedValue(nullptr));
}

TEST_F(VariableTest, ForwardsToTheCurrentValue) {
    auto bucket = Entity("Bucket");
    auto battery = Entity("Battery");
    bucket->poweredBy("Battery");
    auto item = Variable("Item", {"Bucket", "Boots"});
    item->SetCurrentValue(bucket);
    EXPECT_TRUE(item->IsEnabled());
    // The call lands on the bucket itself, so the change is visible without going through the
    // variable.
    item->Disable();
    EXPECT_FALSE(bucket->IsEnabled());
    EXPECT_EQ(item->poweredBy(), "Battery");
    item->IconBaseName("Pail");
    EXPECT_EQ(bucket->IconBaseName(), "Pail");
    item->state("full");
    EXPECT_TRUE(item->IsInState("full"));
    EXPECT_EQ(item->currentValue(), bucket.get());
}

TEST_F(VariableTest, WithoutValueReadsAreEmptyAndWritesWarn) {
    auto item = Variable("Item", {"Bucket"});
    host::LogCapture log;
    // These two calls are silent without a value, while Enable below warns; the count of one
    // depends on that difference.
    item->ForceUnsnap();
    item->SetSortingOrder(3);
    EXPECT_TRUE(log.Lines().empty());
    item->Enable();
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Trying to set value of Variable Entity not set."));
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_EQ(item->state(), "");
    EXPECT_EQ(item->savedPosition(), SavedTransform{});
    EXPECT_EQ(item->GetOrAddParasite("k"), nullptr);
    EXPECT_EQ(item->GetFloat("k"), 0.0f);
    EXPECT_FALSE(item->IsPowered());
    log.Clear();
    // Unlike the other setters, this one changes the variable itself and notes it in the log.
    item->name("Renamed");
    EXPECT_TRUE(log.Contains("Setting name of variable entity."));
    EXPECT_EQ(item->name(), "Renamed");
}

TEST_F(VariableTest, CyclesOfVariablesAreRefused) {
    auto a = Variable("A", {"A", "B"});
    auto b = Variable("B", {"A", "B"});
    auto bucket = Entity("Bucket");
    host::LogCapture log;
    // "A" is in its own allowed list, so the list alone would let this pass; the cycle check
    // refuses it with the first of the two errors.
    a->SetCurrentValue(a);
    EXPECT_EQ(a->currentValue(), nullptr);
    b->SetCurrentValue(a);  // b -> a (a empty): allowed, b behaves as nothing
    EXPECT_EQ(b->currentValue(), a.get());
    // HasValue follows the chain to its end: b holds a, a holds nothing, so b counts as empty.
    EXPECT_FALSE(AbstractEntityContent::HasValue(b.get()));
    a->currentValueName("B");  // a -> b -> a: refused
    EXPECT_EQ(a->currentValue(), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_FALSE(b->IsEnabled());  // ends, no endless forwarding
    EXPECT_EQ(b->name(), "B");
}

TEST_F(VariableTest, CategoryContainsWithVariableNameIsFalse) {
    auto bucket = Entity("Bucket");
    auto item = Variable("Item", {"Bucket"});
    item->SetCurrentValue(bucket);
    auto things = EntityCategory::Create("Things", {bucket});
    EXPECT_TRUE(things->Contains("Bucket"));
    // Contains compares the name it is given and does not look behind a variable, whereas Is,
    // asked on the variable, answers for its current value.
    EXPECT_FALSE(things->Contains("Item"));
    EXPECT_TRUE(item->Is("Things"));
}
