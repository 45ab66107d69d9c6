// A frame of 10,000 sprites: the game's normal load. Each benchmark builds the same scene (the
// starter sprites scattered over a portrait 540x960 view, one in twenty flashing and one in
// twenty dissolving, as enemies do when hit and when they die)
// and measures whole frames: culling, the draw list, sorting and the backend.
//   software  the headless rasteriser (and, separately, the rasteriser alone)
//   opengl    a real window; skipped without a display (run under xvfb-run for the GL path)

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

void BuildCrowd(int count) {
    if (!Sprite::Find("enemy_bat")) SpriteAtlas::Load(std::string(HALCYON_ASSETS_DIR) + "/sprites/sprites.json");
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetOrthographicSize(5);
    const char* kinds[] = {"enemy_bat", "enemy_slime", "gem_blue", "gem_green", "coin", "projectile_bolt"};
    RandomStream random(7);
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("Sprite");
        go.transform().SetPosition({random.Range(-3.0f, 3.0f), random.Range(-5.2f, 5.2f), 0});
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Find(kinds[i % 6]));
        r.SetSortingOrder(i % 3);
        if (i % 20 == 1) r.material().SetColor("_Overlay", Color{1, 1, 1, 0.5f});
        if (i % 20 == 11) r.material().SetFloat("_Disolve", 0.4f);
    }
}

void Frames(benchmark::State& state, RenderConfig config) {
    Log::SetConsoleEnabled(false);
    Runtime runtime;
    RenderSystem render(runtime, config);
    if (!config.headless && render.isHeadless()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    if (!config.headless && std::string(render.backendName()) != "opengl") {
        state.SkipWithError("the window has no OpenGL");
        return;
    }
    BuildCrowd(int(state.range(0)));
    runtime.Step(1.0 / 60);
    for (auto _ : state) {
        runtime.Step(1.0 / 60);
        // Headless frames are rasterised when read; a window's are drawn as they are presented.
        if (config.headless) benchmark::DoNotOptimize(render.lastFrame());
    }
    state.counters["items"] = double(render.stats().items);
    state.counters["batches"] = double(render.stats().batches);
    state.SetLabel(render.backendName());
}

// Arguments: sprites, software threads (0: one per core, at most 8).
void BM_SoftwareFrame(benchmark::State& state) {
    Frames(state, {.headless = true, .softwareThreads = int(state.range(1))});
}
BENCHMARK(BM_SoftwareFrame)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond);

void BM_SoftwareRasterizeOnly(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime runtime;
    RenderSystem render(runtime, {.headless = true});
    BuildCrowd(int(state.range(0)));
    runtime.Step(1.0 / 60);
    SoftwareRasterizer rasterizer({.threads = 1});
    Image target;
    for (auto _ : state) rasterizer.Draw(render.drawList(), target);
}
BENCHMARK(BM_SoftwareRasterizeOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenGLFrame(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    Frames(state, {.headless = false, .vsync = false, .useOpenGL = true});
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_OpenGLFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
