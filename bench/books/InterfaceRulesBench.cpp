#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "books/SampleWorld.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "ui/UIElement.h"
#include "ui/UserInterface.h"

namespace {

using namespace OrbelSystem;

// The interface registry of the running sample with 100 more elements, each governed by a rule with a room
// list, a gate flag, a condition on a saved variable and an element that hides it: one full pass of the
// rules, with the elements' own re-entrant passes that showing and hiding cause.
void BM_ApplyRulesOver100Elements(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");
    host::Resources::SetDataRoot(data ? data : "data");
    const auto saves = std::filesystem::temp_directory_path() / "orbel-rules-bench";
    std::filesystem::remove_all(saves);
    host::Storage::SetRoot(saves);
    host::Preferences::Reload();
    booktest::RegisterSampleApp();
    {
        booktest::SampleWorld run;
        UserInterface* ui = run.StartGame() ? UserInterface::Instance() : nullptr;
        if (!ui) {
            state.SkipWithError("the sample did not start (run from the project folder or set ORBEL_DATA)");
            return;
        }
        for (int i = 0; i < 100; ++i) {
            const std::string name = "Element" + std::to_string(i);
            run.world.CreateObject(name, ui->GetObject())->AddComponent<UIElement>();
            ActivationSetting rule;
            rule.Target = name;
            rule.RoomList = {"DemoRoom2", "DemoPicture"};
            rule.HideOnFlowLock = true;
            rule.HiddenBy = {"PausePanel", i % 2 ? "Element0" : "Nobody"};
            rule.Conditions = {{"DemoCelebrated", false}};
            ui->ActivationSettings.push_back(rule);
        }
        ui->AssureLoaded();
        for (auto _ : state) ui->ApplyActivationSettings();
    }
    OrbelSystem::CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}
BENCHMARK(BM_ApplyRulesOver100Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
