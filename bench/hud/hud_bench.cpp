// The in-run screen's share of a frame on a 1080x1920 screen, everything but rasterising: the
// top bar with its kill counter and gold changing every frame, and N damage numbers spawned a
// frame (each lives 0.6 s, so about 36 N are live at 60 frames a second), re-anchored over their
// world points, expiring from the front of their queue, and drawn into the draw list from the
// glyph atlas.
//   HudFrame/N  reports the heap allocations per frame and the live numbers besides the time.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/easing/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/content/catalogues.h"
#include "game/flow/stage_data.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"
#include "game/ui/ui_kit.h"
#include "game/world/joystick_behavior.h"

namespace {

using namespace Halcyon;

void DrawUi(engine::DrawList& list) {
    list.Reset(1080, 1920);
    list.BeginPass({.viewport = {0, 0, 1080, 1920}});
    engine::DrawContext context(list, nullptr, engine::Affine2D{}, {0, 0, 1080, 1920});
    engine::DrawSources::DrawAll(context);
    list.Sort();
}

void HudFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    engine::Screen::SetSize(1080, 1920);
    if (!Catalogues::IsLoaded()) Catalogues::Load();
    engine::SpriteAtlas::LoadGameSprites();
    engine::Runtime runtime;
    engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(5);
    UI::WorldSpaceTextManager& numbers = UI::BuildWorldSpaceText(Catalogues::Get().templates.Get(UI::kTextIndicatorTemplate), 0);
    engine::ui::RectTransform& canvas = UI::ScreenCanvas("Game Canvas", 10);
    auto& joystick = engine::ui::CreateUiObject("joystick", &canvas).gameObject().AddComponent<JoystickBehavior>();
    UI::GameScreenBehavior& screen = UI::BuildGameScreen(canvas, joystick, Catalogues::Get().stages.GetStage(0));

    const int perFrame = int(state.range(0));
    const std::vector<std::string> hits = {"7", "12", "25", "148", "3", "61", "1024", "9"};
    engine::DrawList list;
    int64_t frame = 0;
    auto step = [&] {
        for (int i = 0; i < perFrame; ++i) {
            int k = int(frame) * perFrame + i;
            numbers.SpawnText({float(k % 11) * 0.5f - 2.5f, float(k % 17) * 0.5f - 4}, hits[size_t(k) % hits.size()]);
        }
        screen.killsCounter->SetAmount(int(frame));
        screen.goldCounter->SetAmount(int(frame / 3));
        runtime.Step(1.0 / 60);
        DrawUi(list);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) step();  // fill the queue, settle the glyphs and the lists
    long long before = bench::AllocationCount();
    int64_t measured = 0;
    for (auto _ : state) {
        step();
        ++measured;
    }
    state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / double(std::max<int64_t>(measured, 1));
    state.counters["live"] = numbers.liveCount();
    state.counters["quads"] = double(list.quadCount());
}
BENCHMARK(HudFrame)->Arg(0)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
