// One frame of the crab's fight in the real "Game" scene of the first stage, as the game builds
// it: the timeline stopped as a fight stops it, the crab's ring fence raised, the plain crab going
// round its moves, slams (rings of spikes, each announced by a warning circle from the stage's
// pool) and burrows, with the player standing in the arena unarmed (an empty testing preset) and
// shrugging off every hit (damage reduction 100 %), so the fight never ends. One iteration is one
// 1/60 s frame of the runtime without drawing; the measured frames span two whole rounds of the
// fight after one round of warm-up (the spike pool and the circles' pool have grown).
//
// Counters: allocations per frame averaged over the fight (the spike announcements' tweens and
// callbacks and each step's coroutine frame, not per frame but per ring and per step), and the
// spikes standing at the end.
// Run pinned to one core: taskset -c 2 bench_crab_fight

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/easing/allocation_counter.h"
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/atlas.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/event_system.h"
#include "game/bossfight/crab/crab_behavior.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/content/stage_scene.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/flow/game_controller.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_controller.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRoundFrames = 20 * 60;  // a round of the fight takes about 15 s

void BM_CrabFightFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    if (!Halcyon::Catalogues::IsLoaded()) Halcyon::Catalogues::Load();
    engine::SpriteAtlas::LoadGameSprites();
    engine::Runtime runtime;
    engine::AudioDevice audio{runtime, {.backend = engine::AudioBackendKind::Null}};
    engine::InputSystem input{runtime};
    engine::ui::EventSystem events{runtime};
    engine::PhysicsWorld2D physics;
    auto unarmed = std::make_shared<Halcyon::PresetData>();
    Halcyon::Content::SetTestingPreset(unarmed);
    Halcyon::Content::RegisterGameScenes(runtime.sceneManager());
    runtime.sceneManager().LoadScene(Halcyon::kGameScene);
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
    Halcyon::Enemy::EnemiesSpawner* spawner = Halcyon::StageController::EnemiesSpawner();
    Halcyon::StageFieldManager* field = Halcyon::StageController::FieldManager();
    Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
    if (!spawner || !field || !player) {
        state.SkipWithError("the Game scene has no spawner, field or player");
        return;
    }
    Halcyon::StageController::Director()->Pause();
    spawner->KillEveryEnemy();
    player->RecalculateDamageReduction(100);
    using Halcyon::Bossfight::BossType;
    auto* crab = dynamic_cast<Halcyon::Bossfight::CrabBehavior*>(
        spawner->SpawnBoss(BossType::Crab, field->SpawnFence(BossType::Crab, {0, 1.5f})));
    if (!crab) {
        state.SkipWithError("the crab did not land");
        return;
    }
    for (int i = 0; i < kRoundFrames; ++i) runtime.Step(kFrame);
    long long allocationsBefore = bench::AllocationCount();
    double timeBefore = engine::Time::time();
    for (auto _ : state) runtime.Step(kFrame);
    state.counters["gameSeconds"] = engine::Time::time() - timeBefore;
    state.counters["allocs/frame"] = double(bench::AllocationCount() - allocationsBefore) / double(state.iterations());
    state.counters["spikes"] = double(crab->Spikes().size());
    Halcyon::Content::SetTestingPreset(nullptr);
}

BENCHMARK(BM_CrabFightFrame)->Iterations(2 * kRoundFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
