/*
 * Times single frames of three game workloads, drawing, pattern tracing and a jump-and-run, and
 * reports heap allocations per frame beside the time. The first two call the game's own methods
 * directly, while the third sets keys and lets the world's step do the rest. Each benchmark resets
 * the shared statics, builds its world and fills it before the allocation counter and the timed
 * loop start, so set-up enters neither figure. The world lives in an inner block, so it is
 * destroyed before the closing reset of the statics.
 */
#include <benchmark/benchmark.h>

#include "books/minigames/Controller2D.h"
#include "books/minigames/DrawingMiniGame.h"
#include "books/minigames/PaintPattern.h"
#include "core/CoreStatics.h"
#include "host/HostTypes.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/PhysicsSystem.h"
#include "support/AllocationCounter.h"

namespace {

using namespace OrbelSystem;
using host::Vec3;

// A drawing of 5,000 points in 50 lines; each frame the finger moves within the point spacing and an erase
// tap in another pencil's turn misses every point: the two full passes a frame of drawing can make.
void BM_DrawingFrame5000Points(benchmark::State& state) {
    // An empty sink drops the log messages, so writing them does not enter the timing.
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    CoreStatics::ResetAll();
    host::RegisterHostTypes();
    {
        host::World world;
        host::Object* lineTemplate = world.CreateObject("LineTemplate");
        lineTemplate->AddComponent<host::LineRenderer>()->positions.resize(2);
        lineTemplate->SetActive(false);
        auto* game = world.CreateObject("Drawing")->AddComponent<DrawingMiniGame>();
        game->lineTemplate = lineTemplate;
        // Twenty times the 5,000 points drawn below, so the limit stays out of reach.
        game->maxPointsPerColor = 100000;
        game->colorButtons.push_back({});
        host::Object* pencil = world.CreateObject("Pencil");
        game->colorButtons[0].button = pencil->AddComponent<host::Button>();
        world.Step(1.0f / 60);
        // Each line begins at x = 0 and takes 99 drags of 0.5, ending at x = 49.5: 100 points a
        // line, 5,000 in 50 lines at y = 0 to 49.
        for (int line = 0; line < 50; ++line) {
            game->BeginLine({0, float(line), 0});
            for (int i = 1; i < 100; ++i) game->DragTo({0.5f * float(i), float(line), 0});
            game->EndLine();
        }
        // This line stays open, as the timed DragTo needs a line to work on. At y = -2 it lies
        // clear of the others.
        game->BeginLine({0, -2, 0});
        testsupport::AllocationCounter count;
        for (auto _ : state) {
            game->DragTo({0.1f, -2, 0});  // within the spacing: no point
            game->erase(true);
            // The tap lies midway between (0, 0), (0.5, 0), (0, 1) and (0.5, 1), about 0.56 from
            // each.
            game->EraseAt({0.25f, 0.5f, 0});  // 0.5 from the nearest point
            game->erase(false);
        }
        count.Stop();
        state.counters["points"] = 5000;
        state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
    }
    // The library may call a benchmark several times while it settles the iteration count, so each
    // call leaves the shared state reset.
    CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}
BENCHMARK(BM_DrawingFrame5000Points)->Unit(benchmark::kMicrosecond);

// A traced stroke of 5,000 points along the first of 20 connections; each frame one move along it.
void BM_TracingFrame5000Points(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    CoreStatics::ResetAll();
    host::RegisterHostTypes();
    {
        host::World world;
        host::Object* stroke = world.CreateObject("Stroke");
        stroke->AddComponent<host::LineRenderer>();
        stroke->SetActive(false);
        host::Object* root = world.CreateObject("Pattern");
        auto* pattern = root->AddComponent<PaintPattern>();
        pattern->PaintStrokeTemplate = stroke;
        std::vector<PaintPatternElement*> dots;
        // 21 dots, 100 apart, from x = 0 to 2000, give the 20 connections made below.
        for (int i = 0; i < 21; ++i) {
            host::Object* dot = world.CreateObject("Dot", root);
            dot->SetPosition({100.0f * float(i), 0, 0});
            dot->AddComponent<host::CircleCollider2D>()->SetRadius(0.3f);
            dots.push_back(dot->AddComponent<PaintPatternElement>());
        }
        for (int i = 0; i < 20; ++i) pattern->Connect(dots[size_t(i)], dots[size_t(i) + 1]);
        world.Step(1.0f / 60);
        pattern->HandleBeginDraw(dots[0], dots[0]->position());
        // 4,999 moves of 0.01 end at x = 49.99, about halfway to the second dot at x = 100.
        for (int i = 1; i < 5000; ++i) pattern->HandleDraw(Vec3{0.01f * float(i), 0, 0});
        testsupport::AllocationCounter count;
        float x = 50;
        for (auto _ : state) {
            pattern->HandleDraw(Vec3{x, 0.01f, 0});
            // Goes on from where the set-up stopped. With 2,000 iterations x only reaches about
            // 52, far from the second dot; the return to 50 would come after some 40,000 moves.
            x = x < 90 ? x + 0.001f : 50;
        }
        count.Stop();
        state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
    }
    CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}
// A fixed count keeps the stroke near 5,000 points (each move adds one).
BENCHMARK(BM_TracingFrame5000Points)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);

// The runner on a floor with 99 platforms, running back and forth and jumping; one app frame each, with
// the physics step and the trigger pass.
void BM_JumpAndRunFrame100Colliders(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    CoreStatics::ResetAll();
    host::Input::Reset();
    {
        host::World world;
        // Declared after the world it refers to, so it is destroyed first.
        host::PhysicsSystem physics{world};
        host::Object* floor = world.CreateObject("Ground");
        // The box is 1 high, so its top lies at y = 0 and the runner's circle, centre and radius
        // 0.25, starts out just touching it.
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<host::BoxCollider2D>()->SetSize({200, 1});
        for (int i = 0; i < 99; ++i) {
            host::Object* platform = world.CreateObject("Platform");
            platform->SetPosition({-50.0f + float(i), 1.5f + float(i % 3), 0});
            platform->AddComponent<host::BoxCollider2D>()->SetSize({0.8f, 0.2f});
        }
        host::Object* character = world.CreateObject("Runner");
        character->SetPosition({0, 0.25f, 0});
        character->AddComponent<host::Rigidbody2D>()->SetFreezeRotation(true);
        character->AddComponent<host::CircleCollider2D>()->SetRadius(0.25f);
        auto* runner = character->AddComponent<Controller2D>();
        runner->speed = 3;
        runner->jumpForce = 5;
        runner->groundedDistance = 0.3f;
        // Half a second of untimed frames lets the runner settle before counting starts.
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
        long frame = 0;
        testsupport::AllocationCounter count;
        for (auto _ : state) {
            // Direction changes every 240 frames, four seconds: frames 0 to 239 run right, 240 to
            // 479 left. Both arrow keys are set each frame, so exactly one is down.
            const bool right = (frame / 240) % 2 == 0;
            host::Input::SetKey(host::Key::RightArrow, right);
            host::Input::SetKey(host::Key::LeftArrow, !right);
            // Down for one frame in 90 and released on the next, so each jump is a new key press.
            host::Input::SetKey(host::Key::Space, frame % 90 == 0);
            world.Step(1.0f / 60);
            ++frame;
        }
        count.Stop();
        // The floor, 99 platforms and the runner's own circle.
        state.counters["colliders"] = 101;
        state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
    }
    // The loop ends with an arrow key still down, and key state outlives the world.
    host::Input::Reset();
    CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}
BENCHMARK(BM_JumpAndRunFrame100Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
