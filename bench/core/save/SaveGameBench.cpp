// Save and load of a game the size of the current content: 311 entity records and 31 saved variables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/SavedVariable.h"
#include "core/save/SavingContent.h"
#include "host/Object.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/Xml.h"

namespace {

using namespace OrbelSystem;

class BigContent : public SavingContent {
public:
    std::vector<std::shared_ptr<EntityContent>> records;
    std::vector<std::unique_ptr<SavedInteger>> variables;
    BigContent() {
        for (int i = 0; i < 311; ++i) {
            records.push_back(std::make_shared<EntityContent>("Entity" + std::to_string(i)));
            records.back()->state("state" + std::to_string(i % 7));
        }
        for (int i = 0; i < 31; ++i) variables.push_back(std::make_unique<SavedInteger>("Var" + std::to_string(i), i));
    }
    void _SaveEntityData(ContentGameState& state) override {
        for (auto& r : records) state.SetEntry(r->name(), *r);
        for (auto& v : variables) state.SetEntry(v->name(), v->Integer());
    }
    void _LoadEntityData(const ContentGameState& state) override {
        for (auto& r : records) {
            auto fresh = std::make_shared<EntityContent>();
            if (state.ReadEntry(r->name(), *fresh)) r = fresh;
        }
        for (auto& v : variables) {
            int value = 0;
            if (state.ReadEntry(v->name(), value)) v->Integer(value);
        }
    }
    void Apply(const ContentGameState& state) { _LoadEntityData(state); }
};

struct Game {
    host::World world;
    BigContent* content = nullptr;
    Game() {
        CoreStatics::ResetAll();
        host::Storage::SetRoot(std::filesystem::temp_directory_path() / "orbel-save-bench");
        auto* o = world.CreateObject("MasterScene");
        content = o->AddComponent<BigContent>();
    }
    ~Game() { CoreStatics::ResetAll(); }
};

void BM_SaveGame(benchmark::State& state) {
    Game game;
    for (auto _ : state) benchmark::DoNotOptimize(game.content->Save());
    state.counters["state bytes"] = static_cast<double>(host::Storage::ReadText("1.save").value_or("").size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGameRecords(benchmark::State& state) {
    Game game;
    game.content->Save();
    const std::string text = host::Storage::ReadText("1.save").value_or("");
    for (auto _ : state) {
        ContentGameState read;
        SavingContent::ReadState(text, read, "1.save");
        game.content->Apply(read);
    }
    state.counters["state bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadGameRecords)->Unit(benchmark::kMillisecond);

}  // namespace
