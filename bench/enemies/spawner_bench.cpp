// The spawner's frame at the design's cap and above it: N enemies of the shipped catalogue walking
// at the player, ticked by the spawner, with the physics step of the crowd and one nearest-enemy
// and one within-radius question a frame (as weapons ask). One iteration is one whole runtime
// frame of 1/60 s (input, fixed steps, the spawner's tick, the scheduler). Run pinned to one
// core: taskset -c 2 bench_enemies

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

void SpawnerFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    if (!Catalogues::IsLoaded()) Catalogues::Load();
    int count = int(state.range(0));
    {
        engine::Runtime runtime;
        engine::PhysicsWorld2D physics(engine::PhysicsConfig{.cellSize = 0.5f});
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        engine::GameObject& player = engine::GameObject::Create(kPlayerTemplate);
        player.SetActive(false);
        Content::BuildPlayer(player);
        player.SetActive(true);
        auto& spawner = engine::GameObject::Create("Enemies Spawner").AddComponent<Enemy::EnemiesSpawner>();
        spawner.database = &Catalogues::Get().enemies;
        spawner.enemiesCap = count;
        spawner.Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{});
        engine::RandomStream random(5);
        const Enemy::EnemiesDatabase& kinds = Catalogues::Get().enemies;
        float reach = 4 + 0.25f * std::sqrt(float(count));  // a ring thinning out around the player
        for (int i = 0; i < count; ++i) {
            engine::Vector2 at = random.insideUnitCircle() * reach;
            spawner.Spawn(kinds.GetEnemyData(i % kinds.EnemiesCount()).Type(), at + at.normalized() * 2.0f);
        }
        for (int i = 0; i < 120; ++i) runtime.Step(1.0 / 60);  // pools warm, the crowd closing in
        for (auto _ : state) {
            runtime.Step(1.0 / 60);
            benchmark::DoNotOptimize(spawner.GetClosestEnemy({0.3f, 0.2f}));
            benchmark::DoNotOptimize(spawner.GetEnemiesInRadius({0, 0}, 1.5f).size());
        }
        state.counters["alive"] = spawner.AliveCount();
    }
}

BENCHMARK(SpawnerFrame)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
