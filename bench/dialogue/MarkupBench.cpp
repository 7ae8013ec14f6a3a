/*
 * Measures dialogue markup over 1000 generated lines: parsing with rendering, rendering parsed
 * lines again as typewriter time advances, and collecting voice-over file names. Each benchmark
 * calls Setup before it builds its lines, since the data root has to be set before the markup
 * instance is first used. Lines, and where needed parsed sequences and contexts, are prepared
 * ahead of the loop, so only the work under study is timed.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dialogue/DisplayedLine.h"
#include "dialogue/MarkUp.h"
#include "host/Log.h"
#include "host/Resources.h"

using namespace OrbelSystem;
using namespace OrbelSystem::TextMarkup;

namespace {

std::vector<std::string> TypicalLines() {
    const char* shapes[] = {
        "Siehst du <w:Bär kasus=akk/>? <w:Er/> ist so groß!",
        "<laut>Achtung!</laut> Gib <w:Apfel kasus=akk/> <w:Katze kasus=dat/>.<br/>Schnell!",
        "Wir lesen <t>zusammen</t>: Die Straße ist <leise>ganz still</leise>.",
        "Schöne Grüße, Pirka! Heute ist ein <b>wunderbarer</b> Tag für einen Spaziergang.",
        "Das Mädchen läuft über <w:Straße kasus=akk/> und ruft: <i>Wartet auf mich!</i>",
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) lines.push_back(std::string(shapes[i % 5]) + " Nummer " + std::to_string(i));
    return lines;
}

void Setup() {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
    host::Resources::SetDataRoot(data ? data : "data");
    // Called for its effect alone: whatever the first use of the instance costs is paid here and
    // not in a timed loop.
    MarkUp::Instance();
}

void BM_ParseAndRender1000Lines(benchmark::State& state) {
    Setup();
    auto lines = TypicalLines();
    const MarkupRenderingSettings rich{MarkupRenderTags::RichText, HandleRuntimeTokens::Resolve, false};
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& line : lines) {
            TokenizedSequence sequence = MarkUp::Instance()->Tokenize(line);
            // A new context for each line keeps one line's result out of the next, and its
            // construction is part of the measured time.
            MarkupRenderingContext context(rich);
            sequence.Render(context);
            // Summing the sizes gives the rendered text a use, so the compiler cannot drop the
            // work.
            total += context.GetResult().size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_ParseAndRender1000Lines)->Unit(benchmark::kMillisecond);

// A speech box renders its parsed line again each frame under the typewriter.
void BM_TypewriterFrames1000Lines(benchmark::State& state) {
    Setup();
    auto lines = TypicalLines();
    TypeWriterSettings writer;
    writer.defaultWaitingTime = 0.04f;
    // Text matching the pattern, a full stop, exclamation or question mark, waits 0.3 s in place
    // of the default 0.04 s.
    writer.waitingTimes.push_back({TextOrRegex("[.!?]", true), 0.3f});
    std::vector<TokenizedSequence> sequences;
    // Runs parallel to sequences: context i belongs to line i and is used again on every frame.
    std::vector<MarkupRenderingContext> contexts;
    for (const auto& line : lines) {
        sequences.push_back(MarkUp::Instance()->Tokenize(line));
        contexts.emplace_back(MarkupRenderingSettings{MarkupRenderTags::RichText, HandleRuntimeTokens::Resolve, false});
        contexts.back().typeWriter = writer;
    }
    // Time carries on through all iterations and is not set back, so iteration 60 renders the
    // lines at about one second. The mean therefore mixes early and late typewriter stages, and
    // depends on how many iterations run.
    float time = 0;
    for (auto _ : state) {
        time += 1.f / 60.f;
        for (size_t i = 0; i < sequences.size(); ++i) {
            contexts[i].time = time;
            sequences[i].Render(contexts[i]);
            benchmark::DoNotOptimize(contexts[i].Results);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_TypewriterFrames1000Lines)->Unit(benchmark::kMillisecond);

void BM_VoiceOverNames1000Lines(benchmark::State& state) {
    Setup();
    auto lines = TypicalLines();
    std::vector<std::shared_ptr<DisplayedLine>> displayed;
    for (size_t i = 0; i < lines.size(); ++i) displayed.push_back(DisplayedLine::Create("Pirka", lines[i], std::to_string(i), ""));
    // Accepts each name as it is, so no file lookup enters the measurement and no name is turned
    // down.
    auto resolver = [](std::string_view name) -> std::optional<std::string> { return std::string(name); };
    for (auto _ : state) {
        size_t count = 0;
        for (const auto& line : displayed) count += line->audioFiles("DE", resolver).size();
        benchmark::DoNotOptimize(count);
    }
    // The rate is in lines, not in file names: each iteration counts 1000 however many names the
    // lines yield.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_VoiceOverNames1000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
