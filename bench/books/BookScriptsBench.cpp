// The books' script tables: creating the content with its scripts (every book file compiled, the
// instruction and condition scripts registered) against creating it without them; and running compiled
// scripts against the same calls written directly in C++, in turn in one run, with the heap allocations
// of each per run ("allocs compiled", "allocs direct").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "../SideBySide.h"
#include "books/content/WholeGame.h"
#include "books/content/scripts/Program.h"
#include "books/content/scripts/ScriptTables.h"
#include "core/CoreStatics.h"
#include "core/Semaphore.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/World.h"
#include "support/AllocationCounter.h"

namespace {

using namespace OrbelSystem;
using bookscontenttest::TestBooks;

// The same content with no script registered.
class BooksWithoutScripts : public TestBooks {
protected:
    void _RegisterFlowInstructions() override {}
    void _RegisterFlowConditions() override {}
};

void UseProjectData() {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
    host::Resources::SetDataRoot(data ? data : "data");
    CoreStatics::ResetAll();
}

// A world with the content made and in its creation step (scripts, start values), then gone again.
template <class Books>
void CreateContent() {
    host::World world;
    auto* object = world.CreateObject("MasterScene");
    object->SetActive(false);
    object->AddComponent<Books>();
    object->SetActive(true);
}

void BM_BooksCreateContentWithAndWithoutScripts(benchmark::State& state) {
    UseProjectData();
    CreateContent<TestBooks>();  // the files' texts are read once, as in the app
    benchside::RunSideBySide(state, "with/without", [] { CreateContent<TestBooks>(); },
                             [] { CreateContent<BooksWithoutScripts>(); });
    state.counters["scripts ms"] = state.counters["first ms"] - state.counters["second ms"];
}
BENCHMARK(BM_BooksCreateContentWithAndWithoutScripts)->Unit(benchmark::kMillisecond);

// The content with its scripts registered and its records and categories in place.
struct Game {
    host::World world;
    TestBooks* books = nullptr;
    Game() {
        UseProjectData();
        auto* object = world.CreateObject("MasterScene");
        object->SetActive(false);
        books = object->AddComponent<TestBooks>();
        object->SetActive(true);
        books->_RegisterEntities();
        books->_InitilizeCategoryLists();
    }
    ~Game() { CoreStatics::ResetAll(); }
};

// A compiled script (through the table, as the flow runs it) against the direct calls, in turn.
void SideBySide(benchmark::State& state, Game& game, const std::function<void()>& compiled,
                const std::function<void()>& direct) {
    for (int i = 0; i < 3; ++i) compiled(), direct();  // first-use growth of the records' tables
    testsupport::AllocationCounter count;
    compiled();
    count.Stop();
    const double compiledAllocs = static_cast<double>(count.Allocations());
    count.Start();
    direct();
    count.Stop();
    benchside::RunSideBySide(state, "compiled/direct", compiled, direct);
    state.counters["allocs compiled"] = compiledAllocs;
    state.counters["allocs direct"] = static_cast<double>(count.Allocations());
    (void)game;
}

std::function<void()> Instruction(Game& game, const char* key) {
    const Content::ActionScript* script = game.books->ActionScripts().Find(key);
    return script ? *script : [] {};
}

std::function<bool()> Condition(Game& game, const char* key) {
    const ContentConditionScript* script = game.books->ConditionScripts().Find(key);
    return script ? *script : [] { return false; };
}

// A set-up as its context's handler runs it.
std::function<void()> SetUp(Game& game, const char* context) {
    for (const auto& [name, program] : game.books->Scripts()->setUps)
        if (name == context) return [&books = *game.books, program = program] { BookScripts::RunProgram(*program, books); };
    return [] {};
}

// The garden's tenth chapter's set-up: sixteen phrases on the two characters and the torch.
void BM_BooksSetUpCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    SideBySide(state, game, SetUp(game, "FENLO_Scene10"), [&b] {
        b.LastFENLOScene = "FENLO_Scene10";
        b.Settings_IsMiniGame.Boolean(false);
        b.Settings_CameFromBook.Boolean(true);
        b.LightCone->Disable();
        b.Pirka->Skin("Pirka_pajama");
        b.Pirka->state("idle");
        b.Pirka->SetGaze(GazeDirectionKind::Right);
        b.Pirka->SetCloth("Mouth", "Mouth_Opened_big", true);
        b.Pirka->AnimationBool("Torch", false);
        b.Pirka->AnimationBool("Pajama", true);
        b.Quenn->state("idle");
        b.Quenn->Skin("Quenn_default");
        b.Quenn->SetGaze(GazeDirectionKind::Forward);
        b.Quenn->SetCloth("Mouth", "Mouth_Opened_big", true);
        b.Quenn->AnimationBool("Rabbit", false);
        b.Quenn->AnimationBool("Pajama", true);
    });
}
BENCHMARK(BM_BooksSetUpCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// The garden-house game's start: a counter and the two entity variables.
void BM_BooksInstructionCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    SideBySide(state, game, Instruction(game, "00000052"), [&b] {
        b.Garden_ItemsFound.Integer(0);
        b.Var_NextItem_Garden_House->SetCurrentValue(b.Bucket_Garden_House);
        b.Var_NextBox_Garden_House->SetCurrentValue(b.Box3_Garden_House);
    });
}
BENCHMARK(BM_BooksInstructionCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// Two categories and two records of the third garden.
void BM_BooksCategoryInstructionCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    SideBySide(state, game, Instruction(game, "00000018"), [&b] {
        b.KneelArea_Garden3->Disable();
        b.Daffodils_Garden3->Disable();
        b.BirdFood_Garden3->Enable();
        b.Birds_Garden3->Enable();
    });
}
BENCHMARK(BM_BooksCategoryInstructionCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// Every cover read: five record states asked in turn.
void BM_BooksConditionCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    for (auto* cover : {b.RankelgrundBook_LibraryInside.get(), b.TralloppaBook_LibraryInside.get(),
                        b.WundelhofBook_LibraryInside.get(), b.KalmoReads_LibraryInside.get(),
                        b.TannwisperBook_LibraryInside.get()})
        cover->state("read");
    const std::function<bool()> compiled = Condition(game, "00000068");
    bool answers = true;
    SideBySide(state, game, [&] { answers = answers && compiled(); }, [&] {
        answers = answers && b.RankelgrundBook_LibraryInside->IsInState("read") &&
                  b.TralloppaBook_LibraryInside->IsInState("read") && b.WundelhofBook_LibraryInside->IsInState("read") &&
                  b.KalmoReads_LibraryInside->IsInState("read") && b.TannwisperBook_LibraryInside->IsInState("read");
    });
    if (!answers) state.SkipWithError("the covers are not all read");
}
BENCHMARK(BM_BooksConditionCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
