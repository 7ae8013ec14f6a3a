// Save and load of a game the size of the current content: 311 entity records and 31 saved variables.
// Side by side: the whole save (files flushed to disk), the save's text alone, the two atomic file writes
// alone (their fsyncs are most of the wall time), the load of the records, and a bare parse of the same
// bytes by the XML library, apart and in turn. "allocs" counts heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "../../SideBySide.h"
#include "Allocations.h"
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

// Whether the C library hands a freed 330 KB document back to the kernel depends on what the run freed
// before; pinned, every figure here measures the work and not the page faults of that choice.
const bool kAllocatorPinned = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    return true;
}();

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
    void Fill(ContentGameState& state) { _SaveEntityData(state); }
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
    std::string SavedText() {
        content->Save();
        return host::Storage::ReadText("1.save").value_or("");
    }
};

struct AllocationCounter {
    benchmark::State& state;
    long start = AllocationCount();
    ~AllocationCounter() {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - start),
                                                      benchmark::Counter::kAvgIterations);
    }
};

void BM_SaveGame(benchmark::State& state) {
    Game game;
    {
        AllocationCounter count{state};
        for (auto _ : state) benchmark::DoNotOptimize(game.content->Save());
    }
    state.counters["state bytes"] = static_cast<double>(host::Storage::ReadText("1.save").value_or("").size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The records and their XML text, without touching the disk.
void BM_SaveText(benchmark::State& state) {
    Game game;
    AllocationCounter count{state};
    for (auto _ : state) {
        ContentGameState record;
        game.content->Fill(record);
        benchmark::DoNotOptimize(record.Text());
    }
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);

// The two atomic writes of a save (meta and state), each with its fsyncs.
void BM_SaveFileWrites(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    const std::string meta = host::Storage::ReadText("1.metasave").value_or("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::Storage::WriteText("1.metasave", meta));
        benchmark::DoNotOptimize(host::Storage::WriteText("1.save", text));
    }
}
BENCHMARK(BM_SaveFileWrites)->Unit(benchmark::kMillisecond);

void Load(Game& game, const std::string& text) {
    ContentGameState read;
    SavingContent::ReadState(text, read, "1.save");
    game.content->Apply(read);
}

void BareParse(const std::string& text) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
}

void BM_LoadGameRecords(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    {
        AllocationCounter count{state};
        for (auto _ : state) Load(game, text);
    }
    state.counters["state bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadGameRecords)->Unit(benchmark::kMillisecond);

// What the XML library alone needs for the same bytes: the floor of a load.
void BM_BareParse(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    AllocationCounter count{state};
    for (auto _ : state) BareParse(text);
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

// The load and the bare parse in turn: the load's time over the parse's.
void BM_LoadAgainstBareParse(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    benchside::RunSideBySide(state, "load/parse", [&] { Load(game, text); }, [&] { BareParse(text); });
}
BENCHMARK(BM_LoadAgainstBareParse)->Unit(benchmark::kMillisecond);

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Seconds of the thread's CPU per run of work, over a loop of its own of `runs` runs.
template <class Work> double LoopSeconds(int runs, Work&& work) {
    const double start = benchside::ThreadSeconds();
    for (int i = 0; i < runs; ++i) work();
    return (benchside::ThreadSeconds() - start) / runs;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each piece in a loop of its own, in turn, in one process: the load against the bare parse of the same
// bytes (load/parse), and the save's text against the XML library's own save of the same document
// (save/pugixml_save); the medians over the rounds.
void BM_LoadAndSaveAgainstTheXmlLibrary(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    pugi::xml_document parsed;
    parsed.load_buffer(text.data(), text.size());
    constexpr int kRuns = 20;
    std::vector<double> load, parse, save, librarySave;
    for (auto _ : state) {
        load.push_back(LoopSeconds(kRuns, [&] { Load(game, text); }));
        parse.push_back(LoopSeconds(kRuns, [&] { BareParse(text); }));
        save.push_back(LoopSeconds(kRuns, [&] {
            ContentGameState record;
            game.content->Fill(record);
            benchmark::DoNotOptimize(record.Text());
        }));
        librarySave.push_back(LoopSeconds(kRuns, [&] {
            StringWriter out;
            parsed.save(out);
            benchmark::DoNotOptimize(out.text);
        }));
    }
    state.counters["load/parse"] = Median(load) / Median(parse);
    state.counters["save/pugixml_save"] = Median(save) / Median(librarySave);
    state.counters["load ms"] = Median(load) * 1e3;
    state.counters["parse ms"] = Median(parse) * 1e3;
    state.counters["save ms"] = Median(save) * 1e3;
    state.counters["pugixml save ms"] = Median(librarySave) * 1e3;
}
BENCHMARK(BM_LoadAndSaveAgainstTheXmlLibrary)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
