// A wave's worth of pooled objects: a pool of 5,000 instances whose first 4,000 stay out (drops
// lying on the ground, live enemies), then 10,000 get-and-release cycles of short-lived ones
// (projectiles: 100 in flight, the oldest going back as each new one is fired). One iteration
// is the 10,000 cycles. The same on a pool ten times as large, with ten times as many out,
// shows whether the cost grows with the pool. Run pinned to one core: taskset -c 2 bench_pool

#include <benchmark/benchmark.h>

#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "game/foundation/pool/pool_object.h"

namespace {

constexpr int kInFlight = 100, kCycles = 10000;

// Arguments: the pool's size, and how many of its instances stay out.
void BM_GetAndRelease(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    Halcyon::Pool::PoolObject pool(engine::Prefab("Shot", {}), int(state.range(0)));
    for (int i = 0; i < state.range(1); ++i) pool.GetEntity();
    std::deque<engine::GameObject*> flying;
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) {
            flying.push_back(pool.GetEntity());
            if (flying.size() <= kInFlight) continue;
            flying.front()->SetActive(false);
            flying.pop_front();
        }
    }
    state.counters["instances"] = double(pool.entities().size());
    state.SetItemsProcessed(state.iterations() * kCycles);
}
BENCHMARK(BM_GetAndRelease)
    ->Args({5000, 4000})
    ->Args({50000, 40000})
    ->ArgNames({"pool", "out"})
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
