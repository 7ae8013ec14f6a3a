// The table by name filled as a game's start fills its script table: ~700 short keys with a function each,
// checked for a taken name first; grown as it goes, and reserved ahead. Then every name looked up once. items_per_second counts names.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "host/Registry.h"

namespace {

std::vector<std::string> Keys(size_t count) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < count; ++i) {
        std::string k = std::to_string(i);
        keys.push_back(std::string(8 - k.size(), '0') + k);
    }
    return keys;
}

void BM_RegistryFill(benchmark::State& state) {
    const auto keys = Keys(size_t(state.range(0)));
    const bool reserve = state.range(1) != 0;
    int calls = 0;
    for (auto _ : state) {
        host::Registry<std::function<void()>> table;
        if (reserve) table.Reserve(keys.size());
        for (const std::string& k : keys) table.Add(k, [&calls] { ++calls; });
        benchmark::DoNotOptimize(table.Size());
    }
    state.SetLabel(reserve ? "reserved" : "grown");
    state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_RegistryFill)->Args({700, 0})->Args({700, 1});

void BM_RegistryFind(benchmark::State& state) {
    const auto keys = Keys(700);
    host::Registry<int> table;
    for (const std::string& k : keys) table.Register(k, 1);
    for (auto _ : state)
        for (const std::string& k : keys) benchmark::DoNotOptimize(table.Find(k));
    state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_RegistryFind);

}  // namespace
