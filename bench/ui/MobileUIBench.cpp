// A phone chat's history of 500 messages restored from the save: the saved text read, every message built
// again from its template (the dividers made new).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dialogue/DisplayedLine.h"
#include "host/HostTypes.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "ui/MobileUI.h"
#include "ui/UiTypes.h"

using namespace OrbelSystem;

namespace {

// The raw pointers refer to objects owned by the world and are good only as long as it lives. The
// saved text is independent of them and can be restored any number of times.
struct ChatStage {
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    MobileUI* phone = nullptr;
    host::Object* conversation = nullptr;
    std::string saved;

    ChatStage() {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        host::RegisterHostTypes();
        RegisterUiTypes();
        host::Object* templates = world->CreateObject("Templates");
        templates->SetActive(false);
        // Both templates get the same tree, a Wrapper holding an Icon and a Text, and differ only
        // in name and in the phone field they are assigned to.
        auto message = [&](const char* name) {
            host::Object* m = world->CreateObject(name, templates);
            host::Object* wrapper = world->CreateObject("Wrapper", m);
            world->CreateObject("Icon", wrapper)->AddComponent<host::Image>();
            world->CreateObject("Text", wrapper)->AddComponent<host::Text>();
            return m;
        };
        host::Object* object = world->CreateObject("Phone");
        phone = object->AddComponent<MobileUI>();
        phone->PlayerMessageTemplate = message("Mine");
        phone->OtherMessageTemplate = message("Theirs");
        conversation = world->CreateObject("Conversation", object);
        phone->ConversationContainer = conversation;
        // The created lines are not kept here; the history below refers to them purely by their
        // keys, so these must match. Even indices speak as Pip, odd ones as Mia.
        for (int i = 0; i < 10; ++i)
            DisplayedLine::Create(i % 2 ? "Mia" : "Pip", "Hallo Mia! Möchtest du mit mir ein Quiz spielen?",
                                  std::string("C") + std::to_string(i), "");
        MobileUIMessageHistory history;
        // Every tenth entry, from index 9 to 499, is the divider "-". That makes 50 dividers and
        // 450 messages, with C0 to C8 used 50 times each and C9 not at all.
        for (int i = 0; i < 500; ++i) history.messages.push_back(i % 10 == 9 ? std::string("-") : std::string("C") + std::to_string(i % 10));
        saved = history.ToJson();
        world->Step(1.0f / 60);
    }
};

void BM_RestoreChatHistory500(benchmark::State& state) {
    ChatStage stage;
    for (auto _ : state) {
        stage.phone->RestoreHistory(stage.saved);
        benchmark::DoNotOptimize(stage.conversation->ChildCount());
        // The frame is kept out of the restore time. Dropping it altogether would let the
        // destroyed messages pile up from round to round.
        state.PauseTiming();
        stage.world->Step(1.0f / 60);  // the destroyed messages of the last round are freed here
        state.ResumeTiming();
    }
    // This is the length of the history after the last round, not a sum over rounds: 500 when each
    // restore replaces the one before, more if they were appended.
    state.counters["messages"] = static_cast<double>(stage.phone->history.messages.size());
}
BENCHMARK(BM_RestoreChatHistory500)->Unit(benchmark::kMillisecond);

}  // namespace
