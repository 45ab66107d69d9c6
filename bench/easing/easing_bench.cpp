// Frame cost of the game's scheduler with many running tweens, and what a frame allocates.
//
// Each benchmark times whole frames (engine::Runtime::Step), so the figure includes the rest of
// an otherwise empty frame; BM_EmptyFrame is that baseline. The binary counts its allocations
// (allocation_counter.h): "allocs/frame" must stay 0 while tweens only step.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "allocation_counter.h"

namespace {

using namespace Halcyon::Easing;

constexpr double kFrame = 1.0 / 120;
constexpr float kLongTween = 1e6f;  // never ends within a run

// Steps frames under the timer and reports the allocations made by them.
void RunFrames(benchmark::State& state, engine::Runtime& runtime, int tweens) {
    runtime.Step(kFrame);  // first steps of everything, outside the measurement
    long long before = bench::AllocationCount();
    for (auto _ : state) runtime.Step(kFrame);
    long long allocations = bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = tweens;
    state.SetItemsProcessed(state.iterations() * tweens);
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::GameObject::Create("Easing Manager").AddComponent<EasingManager>();
    RunFrames(state, runtime, 0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Float tweens through every easing kind, each writing into its own slot.
void BM_FloatTweens(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::GameObject::Create("Easing Manager").AddComponent<EasingManager>();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        EasingManager::DoFloat(0, 1, kLongTween, [slot](float v) { *slot = v; })
            .SetEasing(static_cast<EasingType>(i % 31));
    }
    RunFrames(state, runtime, count);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The commonest shortcut: world-position tweens of 10,000 transforms.
void BM_PositionTweens(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::GameObject::Create("Easing Manager").AddComponent<EasingManager>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::GameObject::Create("mover").transform();
        EasingExtensions::DoPosition(t, engine::Vector3{100, 50, 0}, kLongTween).SetEasing(EasingType::SineInOut);
    }
    RunFrames(state, runtime, count);
}
BENCHMARK(BM_PositionTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Requests are allowed to allocate (their task and closure); this shows how much they cost.
void BM_DoAfterRequestAndCompletion(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::GameObject::Create("Easing Manager").AddComponent<EasingManager>();
    int fired = 0;
    const int perFrame = static_cast<int>(state.range(0));
    long long before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) EasingManager::DoAfter(0, [&fired] { ++fired; });
        runtime.Step(kFrame);
    }
    double requests = static_cast<double>(state.iterations() * perFrame);
    state.counters["allocs/request"] = static_cast<double>(bench::AllocationCount() - before) / requests;
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_DoAfterRequestAndCompletion)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
