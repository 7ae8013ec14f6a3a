// The books' content at start-up and in its save game: making the content, registering its 311 records
// and building its 57 categories; saving the whole game (files flushed to disk, and its text alone) and
// loading its records, apart from and in turn with a bare parse of the same bytes by the XML library.
// "allocs" counts heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "../SideBySide.h"
#include "books/content/BooksContent.h"
#include "books/content/WholeGame.h"
#include "core/CoreStatics.h"
#include "host/Log.h"
#include "host/Storage.h"
#include "host/World.h"
#include "support/AllocationCounter.h"

namespace {

using namespace OrbelSystem;

using bookscontenttest::TestBooks;

// A whole game on a facade in its creation step, with the thirteen saved interface elements.
struct Game {
    host::World world;
    TestBooks* books = nullptr;
    bookscontenttest::StandInInterface ui;

    Game() {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        CoreStatics::ResetAll();
        host::Storage::SetRoot(std::filesystem::temp_directory_path() / "orbel-books-bench");
        auto* object = world.CreateObject("MasterScene");
        object->SetActive(false);
        books = object->AddComponent<TestBooks>();
        books->StartValues.clear();
        object->SetActive(true);
        books->_RegisterEntities();
        books->_InitilizeCategoryLists();
        bookscontenttest::FillWholeGame(*books);
        ui.RegisterAll();
        bool visible = false;
        for (auto& [name, element] : ui.elements) element->visible(visible = !visible);
    }
    ~Game() { CoreStatics::ResetAll(); }
    std::string SavedText() {
        books->Save();
        return host::Storage::ReadText("1.save").value_or("");
    }
};

class Allocations {
public:
    explicit Allocations(benchmark::State& s) : state(s) {}
    ~Allocations() {
        count.Stop();
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(count.Allocations()),
                                                      benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state;
    testsupport::AllocationCounter count;
};

void BM_BooksMakeContent(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    CoreStatics::ResetAll();
    Allocations count(state);
    for (auto _ : state) benchmark::DoNotOptimize(std::make_unique<TestBooks>());
}
BENCHMARK(BM_BooksMakeContent)->Unit(benchmark::kMicrosecond);

// What the start does with the content: the registries emptied, then every record and entity variable
// registered and every category made.
void BM_BooksRegisterAndCategories(benchmark::State& state) {
    Game game;
    Allocations count(state);
    for (auto _ : state) {
        AbstractEntityContent::ByName().Clear();
        EntityCategory::ByName().Clear();
        game.books->_RegisterEntities();
        game.books->_InitilizeCategoryLists();
    }
}
BENCHMARK(BM_BooksRegisterAndCategories)->Unit(benchmark::kMicrosecond);

void BM_BooksSaveGame(benchmark::State& state) {
    Game game;
    {
        Allocations count(state);
        for (auto _ : state) benchmark::DoNotOptimize(game.books->Save());
    }
    state.counters["state bytes"] = static_cast<double>(host::Storage::ReadText("1.save").value_or("").size());
}
BENCHMARK(BM_BooksSaveGame)->Unit(benchmark::kMillisecond);

// The save's records and their text, without the disk.
void BM_BooksSaveText(benchmark::State& state) {
    Game game;
    Allocations count(state);
    for (auto _ : state) {
        ContentGameState record;
        SaveGameMetaInformation meta;
        game.books->_SaveEntityData(record);
        game.books->_SaveInterfaceStates(record);
        game.books->_CustomPreSaveActions(record, meta);
        benchmark::DoNotOptimize(record.Text());
    }
}
BENCHMARK(BM_BooksSaveText)->Unit(benchmark::kMillisecond);

// The save's records with the entries of the last save kept (what an autosave pays when a few records
// changed), and then what finish makes of them.
template <class Finish>
void SaveOfUnchangedRecords(benchmark::State& state, Finish&& finish) {
    Game game;
    SaveEntryCache cache;
    Allocations count(state);
    for (auto _ : state) {
        ContentGameState record;
        record.UseCache(cache);
        SaveGameMetaInformation meta;
        const SceneSide::LookupMemo lookups;  // as the save reads its records
        game.books->_SaveEntityData(record);
        game.books->_SaveInterfaceStates(record);
        game.books->_CustomPreSaveActions(record, meta);
        benchmark::DoNotOptimize(finish(record));
    }
    state.counters["rewritten"] = benchmark::Counter(static_cast<double>(cache.Rewritten()),
                                                     benchmark::Counter::kAvgIterations);
}

// The whole text joined.
void BM_BooksSaveTextOfUnchangedRecords(benchmark::State& state) {
    SaveOfUnchangedRecords(state, [](ContentGameState& record) { return record.Text(); });
}
BENCHMARK(BM_BooksSaveTextOfUnchangedRecords)->Unit(benchmark::kMillisecond);

// What the autosave's frame pays: the text handed on in pieces, joined on the writer thread.
void BM_BooksSavePiecesOfUnchangedRecords(benchmark::State& state) {
    SaveOfUnchangedRecords(state, [](ContentGameState& record) { return record.Pieces(); });
}
BENCHMARK(BM_BooksSavePiecesOfUnchangedRecords)->Unit(benchmark::kMillisecond);

// A new game's first save, which writes every entry into a cache that knows none yet, handed on in pieces as
// the autosave does (the cache of the round before is let go outside the timing).
void BM_BooksFirstSavePieces(benchmark::State& state) {
    Game game;
    auto cache = std::make_unique<SaveEntryCache>();
    Allocations count(state);
    for (auto _ : state) {
        state.PauseTiming();
        cache = std::make_unique<SaveEntryCache>();
        state.ResumeTiming();
        ContentGameState record;
        record.UseCache(*cache);
        SaveGameMetaInformation meta;
        const SceneSide::LookupMemo lookups;
        game.books->_SaveEntityData(record);
        game.books->_SaveInterfaceStates(record);
        game.books->_CustomPreSaveActions(record, meta);
        benchmark::DoNotOptimize(record.Pieces());
    }
    state.counters["rewritten"] = static_cast<double>(cache->Rewritten());
}
BENCHMARK(BM_BooksFirstSavePieces)->Unit(benchmark::kMillisecond);


// What a load does with the file's text: read it, take the records and values, register them, make the
// categories again and set the interface states.
void Load(Game& game, const std::string& text) {
    ContentGameState read;
    SavingContent::ReadState(text, read, "1.save");
    game.books->_CustomPreLoadActions(read);
    game.books->_LoadEntityData(read);
    game.books->_InitilizeCategoryLists();
    game.books->_LoadInterfaceStates(read);
}

void BareParse(const std::string& text) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
}

void BM_BooksLoadGameRecords(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    {
        Allocations count(state);
        for (auto _ : state) Load(game, text);
    }
    state.counters["state bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BooksLoadGameRecords)->Unit(benchmark::kMillisecond);

// What the XML library alone needs for the same bytes: the floor of a load.
void BM_BooksBareParse(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    Allocations count(state);
    for (auto _ : state) BareParse(text);
}
BENCHMARK(BM_BooksBareParse)->Unit(benchmark::kMillisecond);

// The load and the bare parse in turn: the load's time over the parse's.
void BM_BooksLoadAgainstBareParse(benchmark::State& state) {
    Game game;
    const std::string text = game.SavedText();
    benchside::RunSideBySide(state, "load/parse", [&] { Load(game, text); }, [&] { BareParse(text); });
}
BENCHMARK(BM_BooksLoadAgainstBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
