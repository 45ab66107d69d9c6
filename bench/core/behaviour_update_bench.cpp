// Frame cost of many updating behaviours: the whole Runtime::Step with N behaviours that each
// move their transform a little, as enemies and projectiles do.

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

class Drifter : public engine::Behaviour {
public:
    void Update() override {
        engine::Vector3 p = transform().localPosition();
        p.x += 0.001f;
        transform().SetLocalPosition(p);
    }
};

void BM_UpdateBehaviours(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("drifter").AddComponent<Drifter>();
    runtime.Step(1.0 / 120);  // Start everything once, outside the measurement
    for (auto _ : state) runtime.Step(1.0 / 120);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
