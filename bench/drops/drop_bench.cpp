// The drop manager's share of a frame in the real "Game" scene of the first stage: N pickups
// lying round a player who stands still (the proximity scan looks at a sixth of them a frame and
// every one bobs), and, in the collecting case, three more gems a frame dropped inside the magnet
// radius, so that flights, arrivals, experience and level-ups run and the pools keep recycling.
// The waves are stopped, so the figure is the pickups' and the frame's fixed cost, not the crowd's.
// One iteration is one 1/60 s frame. Counters: allocations per frame in steady state, pickups
// lying. Run pinned to one core: taskset -c 2 bench_drops

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "bench/easing/allocation_counter.h"
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/atlas.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/event_system.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/world/player_behavior.h"

namespace {

using Halcyon::Drop::DropType;

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 120;
constexpr int kCollectedPerFrame = 3;
constexpr float kGoldenAngle = 2.39996323f;

void LoadGameData() {
    static bool loaded = false;
    if (loaded) return;
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Halcyon::Catalogues::Load();
    engine::SpriteAtlas::LoadGameSprites();
    loaded = true;
}

void Frames(benchmark::State& state, bool collecting) {
    engine::Log::SetConsoleEnabled(false);
    LoadGameData();
    engine::Runtime runtime;
    engine::AudioDevice audio{runtime, {.backend = engine::AudioBackendKind::Null}};
    engine::InputSystem input{runtime};
    engine::ui::EventSystem events{runtime};
    engine::PhysicsWorld2D physics;
    Halcyon::Content::RegisterGameScenes(runtime.sceneManager());
    runtime.sceneManager().LoadScene(Halcyon::kGameScene);
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
    Halcyon::Drop::DropManager* drops = Halcyon::StageController::DropManager();
    engine::PlayableDirector* director = Halcyon::StageController::Director();
    if (!drops || !director || !Halcyon::PlayerBehavior::Player()) {
        state.SkipWithError("the Game scene has no drop manager, sequencer or player");
        return;
    }
    director->Pause();  // no waves: only the pickups change
    float angle = 0;
    for (int i = 0; i < int(state.range(0)); ++i) {
        float r = 3 + 5 * std::sqrt(float(i) / float(state.range(0)));  // outside the magnet radius
        angle += kGoldenAngle;
        drops->Drop(DropType(i % 4), {r * std::cos(angle), r * std::sin(angle), 0});
    }
    auto step = [&] {
        if (collecting)
            for (int i = 0; i < kCollectedPerFrame; ++i) {
                angle += kGoldenAngle;
                drops->Drop(DropType::SmallGem, {0.3f * std::cos(angle), 0.3f * std::sin(angle), 0});
            }
        runtime.Step(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs/frame"] = double(bench::AllocationCount() - allocationsBefore) / double(state.iterations());
    state.counters["lying"] = double(drops->dropList().size());
}

void BM_Lying(benchmark::State& state) { Frames(state, false); }
void BM_Collecting(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_Lying)->Arg(0)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collecting)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
