/*
 * Measures lookups over registered entity records: any/all questions to a category, finding a
 * record by its name, and matching a name against a list of category names. Each benchmark resets
 * the core statics, registers its own records through MakeRecords, and resets again at the end, so
 * the records of one do not add to the next. The set-up stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityCategory.h"
#include "core/EntityContent.h"
#include "core/MatchUtil.h"

using namespace OrbelSystem;

namespace {

// Names are the prefix plus an index from 0, so 500 records with "Item" run from Item0 to Item499.
// The returned vector shares ownership of the records.
std::vector<EntityPtr> MakeRecords(int count, const char* prefix) {
    std::vector<EntityPtr> records;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<EntityContent>(prefix + std::to_string(i));
        r->Register();
        records.push_back(r);
    }
    return records;
}

// Any/all over 300 members: the worst case walks every member (any finds nothing, all holds for all).
void BM_CategoryAnyAll(benchmark::State& state) {
    CoreStatics::ResetAll();
    auto records = MakeRecords(300, "Letter");
    auto category = EntityCategory::Create("Letters", records);
    for (auto _ : state) {
        benchmark::DoNotOptimize(category->IsAnySwitchedOn());
        benchmark::DoNotOptimize(category->AllEnabled());
        benchmark::DoNotOptimize(category->IsAnyInState("open"));
        benchmark::DoNotOptimize(category->AreAllPowered());
    }
    // An item is one member asked one question, so an iteration counts 4 * 300 = 1200.
    state.SetItemsProcessed(state.iterations() * 4 * 300);
    CoreStatics::ResetAll();
}
BENCHMARK(BM_CategoryAnyAll);

// Name to record for 500 registered names, and name matching against category lists.
void BM_NameToRecordLookup(benchmark::State& state) {
    CoreStatics::ResetAll();
    auto records = MakeRecords(500, "Entity_Garden_");
    std::vector<std::string> names;
    // Copied beforehand so that the timed loop holds only the lookups by name.
    for (const auto& r : records) names.push_back(r->name());
    for (auto _ : state)
        for (const auto& name : names) benchmark::DoNotOptimize(AbstractEntityContent::FromName(name));
    state.SetItemsProcessed(state.iterations() * 500);
    CoreStatics::ResetAll();
}
BENCHMARK(BM_NameToRecordLookup);

void BM_EntityMatchesAnyCategory(benchmark::State& state) {
    CoreStatics::ResetAll();
    auto records = MakeRecords(500, "Item");
    EntityCategory::Create("Items", records);
    const std::vector<std::string> list{"Other", "Items"};
    // The matching category stands second in the list, so the first entry cannot settle the
    // answer.
    for (auto _ : state) benchmark::DoNotOptimize(MatchUtil::EntityMatchesAny("Item499", list));
    CoreStatics::ResetAll();
}
BENCHMARK(BM_EntityMatchesAnyCategory);

}  // namespace
