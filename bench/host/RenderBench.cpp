/*
 * Times a complete software frame, sprites and UI text together, for several sprite and
 * helper-thread counts. The scene is built once per run, drawn once untimed, and then rendered
 * unchanged in each round. Screen size and helper count are static settings that outlive the local
 * world, so they are put back at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/World.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "host/render/RenderWorkers.h"
#include "host/render/Screen.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace {

// A full-HD software frame: a camera over 200 sprites of 128x128 texels (scaled, some rotated) and an
// overlay canvas with 20 lines of text. Second argument: render worker threads (-1: the default).
void BM_SoftwareFrame1080p(benchmark::State& state) {
    const int helpers = host::RenderWorkers::HelperCount();
    // A negative argument leaves the current count alone, while 0 is a real setting and asks for
    // no helpers.
    if (state.range(1) >= 0) host::RenderWorkers::SetHelperCount(int(state.range(1)));
    host::Screen::SetSize(1920, 1080);
    host::World world;
    host::RenderSystem render(world);
    auto* camObj = world.CreateObject("Camera");
    camObj->SetPosition({0, 0, -10});
    camObj->SetTag("MainCamera");
    camObj->AddComponent<host::Camera>()->orthographicSize = 5.4f;
    auto tex = std::make_shared<host::RenderTexture>(128, 128);
    // Red and green ramp along x and y, and alpha drops to 0.4 wherever the sum of the 16-texel
    // tile indices divides by three. Tile (1, 2) is translucent and tile (1, 1) opaque, so a
    // sprite has both kinds of texel.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            tex->SetPixel(x, y, host::Color{x / 128.0f, y / 128.0f, 0.5f, ((x / 16 + y / 16) % 3) ? 1.0f : 0.4f});
    auto sprite = host::Sprite::Create(tex);
    const int sprites = int(state.range(0));
    for (int i = 0; i < sprites; ++i) {
        auto* o = world.CreateObject("Sprite");
        // The multipliers scatter neighbours: i = 1 lands at (-5.3, 0.3, 1) and i = 5 at (-8.5,
        // 1.5, 5).
        o->SetPosition({-9 + (i * 37 % 180) / 10.0f, -5 + (i * 53 % 100) / 10.0f, float(i % 7)});
        o->SetLocalScale({1.5f, 1.5f, 1});
        if (i % 5 == 0) o->SetLocalEulerAngles({0, 0, float(i * 13 % 360)});
        auto* r = o->AddComponent<host::SpriteRenderer>();
        r->SetSprite(sprite);
        r->sortingOrder = i % 4;
    }
    auto* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<host::RectTransform>();
    canvas->AddComponent<host::Canvas>();
    for (int i = 0; i < 20; ++i) {
        auto* o = world.CreateObject("Text", canvas);
        auto* rt = o->AddComponent<host::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->sizeDelta = {900, 50};
        rt->SetAnchoredPosition({20, -20.0f - i * 52});
        auto* t = o->AddComponent<host::Text>();
        t->text = "Grüße aus dem Märchenwald – Spaß! Zeile " + std::to_string(i);
        t->fontSize = 32;
        t->color = host::Color::White();
    }
    render.RenderNow();  // glyph cache warm
    for (auto _ : state) {
        render.RenderNow();
        benchmark::DoNotOptimize(render.Frame().Pixels().data());
    }
    host::Screen::Reset();
    host::RenderWorkers::SetHelperCount(helpers);
}
// Wall time is reported because the main thread's CPU time would leave out work done by helpers.
// The run with 0 sprites shows the cost without them, and the last two runs differ just in
// helpers.
BENCHMARK(BM_SoftwareFrame1080p)
    ->ArgNames({"sprites", "helpers"})
    ->Args({0, -1})
    ->Args({200, -1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
