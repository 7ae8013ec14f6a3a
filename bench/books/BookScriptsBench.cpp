// The books' script tables: creating the content with its scripts (the compiled tables taken, the
// instruction and condition scripts registered) against creating it without them; compiling every book
// file, which the first content of a process does once; and running compiled
// scripts against the same calls written directly in C++, in turn in one run, with the heap allocations
// of each per run ("allocs compiled", "allocs direct"); and what the compiled tables keep on the heap.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "../SideBySide.h"
#include "books/content/WholeGame.h"
#include "books/content/scripts/Program.h"
#include "books/content/scripts/ScriptTables.h"
#include "core/CoreStatics.h"
#include "core/EntityCategory.h"
#include "core/content/GameEvent.h"
#include "core/Semaphore.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/World.h"
#include "scene/Entity.h"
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

// What the first content of a process pays once: every book file read and compiled.
void BM_BooksCompileTables(benchmark::State& state) {
    UseProjectData();
    for (auto _ : state) benchmark::DoNotOptimize(BookScripts::CompileScriptTables(BooksContent::ScriptNames()));
}
BENCHMARK(BM_BooksCompileTables)->Unit(benchmark::kMillisecond);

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

// The school's feeding: Morva and Pellox set, then each food in turn on and waiting.
void BM_BooksEveryMemberSetUpCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    SideBySide(state, game, SetUp(game, "MOSK_Game_Feeding"), [&b] {
        b.LastSCHOOLScene = "MOSK_Game_Feeding";
        b.Settings_IsMiniGame.Boolean(false);
        b.Settings_CameFromBook.Boolean(true);
        b.Morva->state("static");
        b.Morva->Skin("Morva_default");
        b.Morva->SetCloth("Mouth", "Default", false);
        b.Morva->Enable();
        b.Pellox->Enable();
        b.Pellox->LookLeft();
        b.Pellox->state("sitting");
        for (const EntityPtr& food : b.Foods_School3->entities()) {
            food->Enable();
            food->state("idle");
        }
    });
}
BENCHMARK(BM_BooksEveryMemberSetUpCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// Pellox's wish asked against the food the current event gives him.
void BM_BooksInvolvedConditionCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    b.Var_CurrentFoodWish_School3->SetCurrentValue(b.Egg_School3);
    b.TriggerEvent(GameEvent("give", {"Egg_School3", "Pellox"}));
    const std::function<bool()> compiled = Condition(game, "00000024");
    bool answers = true;
    SideBySide(state, game, [&] { answers = answers && compiled(); }, [&] {
        const AbstractEntityContent* wish = b.Var_CurrentFoodWish_School3.get();
        answers = answers && AbstractEntityContent::HasValue(wish) &&
                  AbstractEntityContent::Equal(b.CurrentEvent()->InvolvedObjectOfType(*b.Foods_School3), wish);
    });
    if (!answers) state.SkipWithError("the egg is not the wished food");
}
BENCHMARK(BM_BooksInvolvedConditionCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// The circus finale's set-up: the musicians and eight guests in turn ("each member", "for"), each guest
// clapping or waving as its scene object can (none is loaded here, so the records keep their states).
void BM_BooksMemberSetUpCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    SideBySide(state, game, SetUp(game, "TRUV_Scene8"), [&b] {
        b.LastTRUVScene = "TRUV_Scene8";
        b.Settings_IsMiniGame.Boolean(false);
        b.Settings_CameFromBook.Boolean(true);
        for (EntityCategory* act : {b.MusiciansRelated.get(), b.AcrobatsRelated.get(), b.MooseRelated.get(),
                                    b.HippoRelated.get(), b.DuckRelated.get()})
            act->Disable();
        b.Cat->TeleportToGameObject("Cat_Arena");
        b.Bear->TeleportToGameObject("Bear_Arena");
        b.Cat->state("bowing");
        b.Bear->state("bowing");
        b.Cat->LookLeft();
        b.Bear->LookLeft();
        for (AbstractEntityContent* musician : {b.Saxophoneer.get(), b.Sousaphoneer.get(), b.Trumpeteer.get()}) {
            musician->Enable();
            musician->Skin(musician->name() + "_Instrument");
            musician->state("playing");
            musician->TeleportToGameObject(musician->name() + "_Clap");
        }
        for (AbstractEntityContent* guest : {b.Acrobat1.get(), b.Acrobat2.get(), b.Acrobat3.get(), b.Acrobat4.get(),
                                             b.Hippo.get(), b.Duck.get(), b.Piglet.get(), b.Moose.get()}) {
            guest->Enable();
            guest->TeleportToGameObject(guest->name() + "_Bench");
            guest->LookAt(b.Cat->name());
            if (Entity* entity = Entity::FromName(guest->name())) {
                entity->states();
                const auto& names = entity->stateNames;
                guest->state(std::find(names.begin(), names.end(), "clapping") != names.end() ? "clapping" : "waving");
            }
        }
        b.Hay_Circus2->Enable();
        b.Hay_Circus2->state("burned");
    });
}
BENCHMARK(BM_BooksMemberSetUpCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// The bear's vase set-up: the seventh scene's phrases, then the four letters laid out from place 2.
void BM_BooksLettersSetUpCompiledAgainstDirect(benchmark::State& state) {
    Game game;
    TestBooks& b = *game.books;
    SideBySide(state, game, SetUp(game, "KALMO_Vase"), [&b] {
        b.LastKALMOScene = "KALMO_Vase";
        b.Settings_IsMiniGame.Boolean(false);
        b.Settings_CameFromBook.Boolean(true);
        b.AllLetters_Castle2->Disable();  // the letters' routine, as the set-up calls it
        b.Frogs_Castle2->Disable();
        for (AbstractEntityContent* prop : {b.Hat_Castle2.get(), b.MagicCloud_Castle2.get(), b.Rabbit_Castle2.get(),
                                            b.Puddle_Castle2.get()})
            prop->Disable();
        b.Sorcerer->Disable();
        b.Kalmo->Enable();
        b.Kalmo->TeleportToGameObject("Kalmo_Magic");
        b.Kalmo->LookRight();
        b.Kalmo->Skin("Both");
        b.Kalmo->state("static");
        b.Kalmo->SetCloth("Mouth", "Happy", false);
        b.Chest_Castle2->state("open");
        b.Vase_Castle2->TeleportToGameObject("Vase_Ground");
        b.Vase_Castle2->state("broken");
        for (AbstractEntityContent* frog : {b.Frog1_Castle2.get(), b.Frog2_Castle2.get(), b.Frog3_Castle2.get(),
                                            b.Frog4_Castle2.get(), b.Frog5_Castle2.get(), b.Frog6_Castle2.get()})
            frog->Enable();
        b.Puddle_Castle2->Enable();
        b.Rabbit_Castle2->Enable();
        b.V_Castle2->ForceUnsnap();
        int place = 2;
        for (const EntityPtr& letter : b.VaseWord_Castle2->entities()) {
            letter->Enable();
            letter->state("static");
            letter->TeleportTo("Letter" + std::to_string(place++) + "_Room");
        }
    });
}
BENCHMARK(BM_BooksLettersSetUpCompiledAgainstDirect)->Unit(benchmark::kMicrosecond);

// What the compiled tables of every book file keep on the heap (the files' texts already read), and how
// many scripts and operations they hold.
void BM_BooksCompiledTablesMemory(benchmark::State& state) {
    UseProjectData();
    BookScripts::CompileScriptTables(BooksContent::ScriptNames());  // the texts into the resource cache, the patterns made
    double bytes = 0, scripts = 0, operations = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        const auto tables = BookScripts::CompileScriptTables(BooksContent::ScriptNames());
        bytes = static_cast<double>(mallinfo2().uordblks - before);
        scripts = operations = 0;
        for (const auto& book : tables->books) {
            scripts += static_cast<double>(book->instructions.size() + book->conditions.size() + book->setUps.size());
            for (const BookScripts::Program& program : book->programs) operations += static_cast<double>(program.size());
            for (const BookScripts::Condition& condition : book->tests)
                for (const auto& all : condition) operations += static_cast<double>(all.size());
        }
    }
    state.counters["compiled KB"] = bytes / 1024;
    state.counters["scripts"] = scripts;
    state.counters["operations"] = operations;
}
BENCHMARK(BM_BooksCompiledTablesMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
