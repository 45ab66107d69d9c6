// The spawner at the design's cap and above it: N enemies of the shipped catalogue (every kind in
// turn) spread around the player and walking at it, as the game builds them.
//   SpawnerFrame    one whole runtime frame of 1/60 s (fixed steps with the crowd's physics, the
//                   spawner's tick, the scheduler) plus one nearest-enemy and one within-radius
//                   question, as weapons ask; allocs/frame counts operator new per frame
//   SpawnerTick     the spawner's tick alone: every enemy's walk and the index refresh
//   ClosestEnemy    GetClosestEnemy at random points, from the grid and by the scan
//   Bomb            DealDamageToAllEnemies killing the whole crowd at once (drops rolled)
// Run pinned to one core: taskset -c 2 bench_enemies

#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "../easing/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world_2d.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/world/player_behavior.h"

namespace {

using namespace Halcyon;

class Crowd {
public:
    explicit Crowd(int count) {
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        engine::GameObject& player = engine::GameObject::Create(kPlayerTemplate);
        player.SetActive(false);
        Content::BuildPlayer(player);
        player.SetActive(true);
        spawner = &engine::GameObject::Create("Enemies Spawner").AddComponent<Enemy::EnemiesSpawner>();
        spawner->database = &Catalogues::Get().enemies;
        spawner->enemiesCap = count;
        spawner->Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{});
        engine::RandomStream random(5);
        const Enemy::EnemiesDatabase& kinds = Catalogues::Get().enemies;
        // Half as dense as a packed crowd, outside a clear ring around the player.
        float reach = 2 + 0.5f * std::sqrt(float(count));
        for (int i = 0; i < count; ++i) {
            engine::Vector2 at = random.insideUnitCircle() * reach;
            spawner->Spawn(kinds.GetEnemyData(i % kinds.EnemiesCount()).Type(), at + at.normalized() * 2.0f);
        }
        for (int i = 0; i < 120; ++i) runtime.Step(1.0 / 60);  // the crowd closing in
    }

    engine::Runtime runtime;
    engine::PhysicsWorld2D physics;  // as the game makes it
    Enemy::EnemiesSpawner* spawner = nullptr;
};

std::unique_ptr<Crowd> MakeCrowd(int count) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    if (!Catalogues::IsLoaded()) Catalogues::Load();
    return std::make_unique<Crowd>(count);
}

void SpawnerFrame(benchmark::State& state) {
    auto crowd = MakeCrowd(int(state.range(0)));
    long long allocations = bench::AllocationCount();
    for (auto _ : state) {
        crowd->runtime.Step(1.0 / 60);
        benchmark::DoNotOptimize(crowd->spawner->GetClosestEnemy({0.3f, 0.2f}));
        benchmark::DoNotOptimize(crowd->spawner->GetEnemiesInRadius({0, 0}, 1.5f).size());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
    state.counters["alive"] = crowd->spawner->AliveCount();
}

void SpawnerTick(benchmark::State& state) {
    auto crowd = MakeCrowd(int(state.range(0)));
    long long allocations = bench::AllocationCount();
    for (auto _ : state) crowd->spawner->Update();
    state.counters["allocs/tick"] =
        benchmark::Counter(double(bench::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
}

// range(1): 1 from the grid, 0 by the scan.
void ClosestEnemy(benchmark::State& state) {
    auto crowd = MakeCrowd(int(state.range(0)));
    crowd->spawner->indexThreshold = state.range(1) ? 0 : INT_MAX;
    engine::RandomStream random(3);
    for (auto _ : state) {
        engine::Vector2 p = random.insideUnitCircle() * 6;
        benchmark::DoNotOptimize(crowd->spawner->GetClosestEnemy(p));
    }
}

void Bomb(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = MakeCrowd(int(state.range(0)));
        state.ResumeTiming();
        crowd->spawner->DealDamageToAllEnemies(1e9f);
        state.PauseTiming();
        if (crowd->spawner->AliveCount() != 0) state.SkipWithError("survivors");
        crowd.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(SpawnerFrame)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(SpawnerTick)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosestEnemy)->Args({500, 0})->Args({500, 1})->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(Bomb)->Arg(500)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
