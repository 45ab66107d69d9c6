// A boss fight's hazards at and far beyond what a boss puts out: N enemy shots (half straight,
// half wavy, each relaunched from the fence's border when it expires) flying at the player inside
// a raised round fence, as the game builds them.
//   ShotsFrame        one whole runtime frame of 1/60 s (fixed steps with the shots' triggers,
//                     every shot's flight, the field keeping the player inside); allocs/frame
//                     counts operator new per frame
//   WarningCirclePlay one Play of a pooled warning circle through its growth and stay; allocs/play
//                     counts operator new per circle (its tween and its callback)
// Run pinned to one core: taskset -c 2 bench_bossfight

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../easing/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/timeline/playable_director.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/physics_layers.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/fence_templates.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace {

using namespace Halcyon;
using Bossfight::SimpleEnemyProjectileBehavior;

class Fight {
public:
    explicit Fight(int shotCount) {
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        Layers::SetUpLayerCollisions();
        engine::GameObject& player = engine::GameObject::Create(kPlayerTemplate);
        player.SetActive(false);
        Content::BuildPlayer(player);
        player.SetActive(true);
        auto& director = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
        field = &engine::GameObject::Create("Field").AddComponent<StageFieldManager>();
        field->Init(Catalogues::Get().stages.GetStage(0), director);
        field->SetPlayer(player.transform());
        const engine::PrefabRegistry& templates = Catalogues::Get().templates;
        fence = StageFieldManager::CreateFence(templates.Get(kRoundFenceTemplate));
        field->SpawnFence(*fence, {});
        straight = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
            templates.Get(Bossfight::kEnemyProjectileTemplate), shotCount / 2);
        wavy = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
            templates.Get(Bossfight::kWavyEnemyProjectileTemplate), shotCount - shotCount / 2);
        for (int i = 0; i < shotCount; ++i) {
            SimpleEnemyProjectileBehavior& shot = *(i % 2 ? wavy : straight)->GetEntity();
            shot.hideOnHit = false;  // the crowd of shots stays the same size
            shot.LifeTime = 0.5f + 0.01f * float(i % 150);
            relaunches.push_back(shot.onFinished.Subscribe([this](SimpleEnemyProjectileBehavior& s) { Launch(s); }));
            Launch(shot);
        }
        circles = std::make_unique<Pool::PoolComponent<Bossfight::WarningCircleBehavior>>(
            templates.Get(Bossfight::kWarningCircleTemplate), 4);
        for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60);
    }

    void Launch(SimpleEnemyProjectileBehavior& shot) {
        shot.gameObject().SetActive(true);
        engine::Vector2 from = fence->GetRandomPointOnBorder(0.2f);
        shot.Init(from, (PlayerBehavior::CenterPosition() - from).normalized());
        shot.SetSine(shot.gameObject().name() == Bossfight::kWavyEnemyProjectileTemplate, 5, 2.5f);
    }

    engine::Runtime runtime;
    engine::PhysicsWorld2D physics;  // as the game makes it
    StageFieldManager* field = nullptr;
    BossFenceBehavior* fence = nullptr;
    std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> straight, wavy;
    std::unique_ptr<Pool::PoolComponent<Bossfight::WarningCircleBehavior>> circles;
    std::vector<engine::Subscription> relaunches;
};

std::unique_ptr<Fight> MakeFight(int shots) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    if (!Catalogues::IsLoaded()) Catalogues::Load();
    return std::make_unique<Fight>(shots);
}

void ShotsFrame(benchmark::State& state) {
    auto fight = MakeFight(int(state.range(0)));
    long long allocations = bench::AllocationCount();
    for (auto _ : state) fight->runtime.Step(1.0 / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ShotsFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void WarningCirclePlay(benchmark::State& state) {
    auto fight = MakeFight(0);
    long long allocations = bench::AllocationCount();
    for (auto _ : state) {
        Bossfight::WarningCircleBehavior& circle = *fight->circles->GetEntity();
        circle.Play(1, 0.3f, 0.3f, [] {});
        for (int i = 0; i < 40; ++i) fight->runtime.Step(1.0 / 60);
    }
    state.counters["allocs/play"] =
        benchmark::Counter(double(bench::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WarningCirclePlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
