// The game's heaviest physics load, on our world and on Box2D 2.4 in the same run: a player's
// trigger at the centre, N enemy bodies walking at it and pushed apart as a crowd, and 500
// projectile triggers flying out through them and starting again from the player.
//
// One iteration is one fixed step of 0.02 s: steering (every enemy's velocity set towards the
// player, spent projectiles sent out again), then the physics step with its trigger callbacks.
// Only the physics step is timed (manual time): the steering is the game's, whatever the engine.
// Both engines start from the same layout, warm up for the same number of steps and are timed
// over the same number of steps, in two scenes: "closing in", a crowd spread thin walking in
// (timed while it closes on the player), and "packed", a crowd that starts dense and is timed
// pressed around the player, every enemy against its neighbours. Box2D runs with its
// usual 8 velocity and 3 position iterations; its contact listener counts sensor contacts as our
// behaviours count trigger enters. Run pinned to one core: taskset -c 2 bench_physics
// The summary at the end gives per-step times and how many times faster our world is.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kPlayerRadius = 0.5f;
constexpr float kEnemyRadius = 0.25f, kEnemySpeed = 1.5f;
constexpr float kShotRadius = 0.1f, kShotSpeed = 8;
constexpr int kShots = 500;
constexpr int kTimedSteps = 200;

// A crowd at a share of a packed crowd's density, warmed up for so many steps.
struct Scene {
    float density;
    int warmUpSteps;
};
constexpr Scene kClosingIn{0.3f, 100}, kPacked{0.7f, 300};
constexpr int kPlayerLayer = 3, kEnemyLayer = 7, kShotLayer = 9;

struct Vec {
    float x, y;
};

// Enemies spread over a ring around the player at the scene's density; projectiles along
// their paths. Same seed, same layout for both engines.
struct Layout {
    std::vector<Vec> enemies, shots, headings;
    float range;  // a projectile this far out starts again from the player

    Layout(int enemyCount, float density) {
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> unit(0, 1);
        float outer = 2 + kEnemyRadius * std::sqrt(float(enemyCount) / density);
        range = outer + 2;
        for (int i = 0; i < enemyCount; ++i) {
            float r = std::sqrt(4 + unit(random) * (outer * outer - 4)), a = unit(random) * 6.2831853f;
            enemies.push_back({r * std::cos(a), r * std::sin(a)});
        }
        for (int i = 0; i < 4 * kShots; ++i) {
            float a = unit(random) * 6.2831853f;
            headings.push_back({std::cos(a), std::sin(a)});
        }
        for (int i = 0; i < kShots; ++i) {
            float d = unit(random) * range;
            shots.push_back({headings[size_t(i)].x * d, headings[size_t(i)].y * d});
        }
    }
};

// Hands out headings in a fixed order, so both engines relaunch projectiles the same way.
struct Headings {
    const std::vector<Vec>& list;
    size_t next = kShots;
    Vec Next() { return list[next++ % list.size()]; }
};

// ---- Ours ---------------------------------------------------------------------------------------

class Counter : public engine::Behaviour {
public:
    explicit Counter(long& enters) : enters_(enters) {}
    void OnTriggerEnter2D(engine::Collider2D&) override { ++enters_; }

private:
    long& enters_;
};

class HalcyonCrowd {
public:
    // byWalk: enemies walk by MovePosition each step, as the game's do.
    HalcyonCrowd(const Layout& layout, bool byWalk)
        : world_(engine::PhysicsConfig{.cellSize = 0.5f}), headings_{layout.headings}, range_(layout.range),
          byWalk_(byWalk) {
        using namespace engine;
        world_.IgnoreLayerCollision(kPlayerLayer, kShotLayer);
        world_.IgnoreLayerCollision(kShotLayer, kShotLayer);
        Make("player", kPlayerLayer, {0, 0}, RigidbodyType2D::Kinematic, kPlayerRadius, true);
        for (Vec p : layout.enemies) {
            GameObject& enemy = Make("enemy", kEnemyLayer, p, RigidbodyType2D::Dynamic, kEnemyRadius, false);
            enemy.AddComponent<Counter>(enters_);
            enemies_.push_back(enemy.GetComponent<Rigidbody2D>());
        }
        for (size_t i = 0; i < layout.shots.size(); ++i) {
            GameObject& shot = Make("shot", kShotLayer, layout.shots[i], RigidbodyType2D::Kinematic, kShotRadius, true);
            auto* body = shot.GetComponent<Rigidbody2D>();
            body->SetVelocity({layout.headings[i].x * kShotSpeed, layout.headings[i].y * kShotSpeed});
            shots_.push_back(body);
        }
    }

    void Steer() {
        using engine::Vector2;
        for (engine::Rigidbody2D* e : enemies_) {
            if (byWalk_) {
                Vector2 p = e->position();
                e->MovePosition(p - p.normalized() * (kEnemySpeed * kStep));
            } else {
                e->SetVelocity(-e->position().normalized() * kEnemySpeed);
            }
        }
        for (engine::Rigidbody2D* s : shots_) {
            if (s->position().sqrMagnitude() < range_ * range_) continue;
            Vec h = headings_.Next();
            s->transform().SetPosition({0, 0});
            s->SetVelocity({h.x * kShotSpeed, h.y * kShotSpeed});
        }
    }
    void Step() { world_.FixedStep(kStep); }
    long enters() const { return enters_; }
    std::vector<Vec> EnemyPositions() const {
        std::vector<Vec> out;
        for (engine::Rigidbody2D* e : enemies_) out.push_back({e->position().x, e->position().y});
        return out;
    }

private:
    engine::GameObject& Make(const char* name, int layer, Vec at, engine::RigidbodyType2D type, float radius,
                             bool trigger) {
        using namespace engine;
        GameObject& o = GameObject::Create(name);
        o.SetLayer(layer);
        o.transform().SetPosition({at.x, at.y});
        o.AddComponent<Rigidbody2D>(BodySettings{.bodyType = type, .gravityScale = 0});
        o.AddComponent<CircleCollider2D>(CircleCollider2D::Settings{.radius = radius, .isTrigger = trigger});
        return o;
    }

    engine::Runtime runtime_;
    engine::PhysicsWorld2D world_;
    Headings headings_;
    float range_;
    bool byWalk_;
    std::vector<engine::Rigidbody2D*> enemies_, shots_;
    long enters_ = 0;
};

// ---- Box2D --------------------------------------------------------------------------------------

class SensorCounter : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) ++enters;
    }
    long enters = 0;
};

class Box2DCrowd {
public:
    Box2DCrowd(const Layout& layout, bool) : world_(b2Vec2(0, 0)), headings_{layout.headings}, range_(layout.range) {
        world_.SetContactListener(&listener_);
        constexpr uint16 player = 1 << kPlayerLayer, enemy = 1 << kEnemyLayer, shot = 1 << kShotLayer;
        Make({0, 0}, b2_kinematicBody, kPlayerRadius, true, player, enemy);
        for (Vec p : layout.enemies)
            enemies_.push_back(Make(p, b2_dynamicBody, kEnemyRadius, false, enemy, uint16(enemy | player | shot)));
        for (size_t i = 0; i < layout.shots.size(); ++i) {
            b2Body* body = Make(layout.shots[i], b2_kinematicBody, kShotRadius, true, shot, enemy);
            body->SetLinearVelocity(b2Vec2(layout.headings[i].x * kShotSpeed, layout.headings[i].y * kShotSpeed));
            shots_.push_back(body);
        }
    }

    void Steer() {
        for (b2Body* e : enemies_) {
            b2Vec2 toPlayer = -e->GetPosition();
            toPlayer.Normalize();
            e->SetLinearVelocity(kEnemySpeed * toPlayer);
        }
        for (b2Body* s : shots_) {
            if (s->GetPosition().LengthSquared() < range_ * range_) continue;
            Vec h = headings_.Next();
            s->SetTransform(b2Vec2(0, 0), 0);
            s->SetLinearVelocity(b2Vec2(h.x * kShotSpeed, h.y * kShotSpeed));
        }
    }
    void Step() { world_.Step(kStep, 8, 3); }
    long enters() const { return listener_.enters; }
    std::vector<Vec> EnemyPositions() const {
        std::vector<Vec> out;
        for (b2Body* e : enemies_) out.push_back({e->GetPosition().x, e->GetPosition().y});
        return out;
    }

private:
    b2Body* Make(Vec at, b2BodyType type, float radius, bool sensor, uint16 category, uint16 mask) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        def.fixedRotation = true;
        b2Body* body = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0;
        fixture.isSensor = sensor;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = mask;
        body->CreateFixture(&fixture);
        return body;
    }

    b2World world_;
    SensorCounter listener_;
    Headings headings_;
    float range_;
    std::vector<b2Body*> enemies_, shots_;
};

// ---- The benchmark ------------------------------------------------------------------------------

// How well the crowd keeps apart: the deepest overlap of two enemies and the mean overlap of
// the pairs that overlap, as shares of an enemy's diameter (sweep along x).
struct Spacing {
    double deepest = 0, mean = 0;
};
Spacing MeasureSpacing(std::vector<Vec> enemies) {
    std::sort(enemies.begin(), enemies.end(), [](Vec a, Vec b) { return a.x < b.x; });
    const float diameter = 2 * kEnemyRadius;
    Spacing s;
    long overlapping = 0;
    for (size_t i = 0; i < enemies.size(); ++i)
        for (size_t j = i + 1; j < enemies.size() && enemies[j].x - enemies[i].x < diameter; ++j) {
            double depth = diameter - std::hypot(enemies[j].x - enemies[i].x, enemies[j].y - enemies[i].y);
            if (depth <= 0) continue;
            s.deepest = std::max(s.deepest, depth / diameter);
            s.mean += depth / diameter;
            ++overlapping;
        }
    if (overlapping) s.mean /= double(overlapping);
    return s;
}

template <class Crowd, const Scene& kScene, bool kByWalk = false>
void BM_Crowd(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Layout layout(int(state.range(0)), kScene.density);
    Crowd crowd(layout, kByWalk);
    for (int i = 0; i < kScene.warmUpSteps; ++i) {
        crowd.Steer();
        crowd.Step();
    }
    long enters = crowd.enters();
    for (auto _ : state) {
        crowd.Steer();
        auto start = std::chrono::steady_clock::now();
        crowd.Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["enters/step"] =
        benchmark::Counter(double(crowd.enters() - enters), benchmark::Counter::kAvgIterations);
    Spacing spacing = MeasureSpacing(crowd.EnemyPositions());
    state.counters["deepest"] = spacing.deepest;
    state.counters["meanOverlap"] = spacing.mean;
}

void Counts(benchmark::internal::Benchmark* b) {
    b->Arg(500)->Arg(5000)->Arg(20000)->Iterations(kTimedSteps)->Repetitions(3)->ReportAggregatesOnly(true);
    b->UseManualTime();
    // The machine is shared: the least disturbed repetition is the one to compare.
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK_TEMPLATE(BM_Crowd, HalcyonCrowd, kClosingIn)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_Crowd, Box2DCrowd, kClosingIn)->Apply(Counts);
// The game's own way of walking: MovePosition every step.
BENCHMARK_TEMPLATE(BM_Crowd, HalcyonCrowd, kClosingIn, true)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_Crowd, HalcyonCrowd, kPacked)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_Crowd, Box2DCrowd, kPacked)->Apply(Counts);
BENCHMARK_TEMPLATE(BM_Crowd, HalcyonCrowd, kPacked, true)->Apply(Counts);

// Ours once the crowd has closed in and every buffer has grown to what the load needs: the
// heap allocations per step (Box2D's go through malloc and are not counted).
void BM_SteadyStateAllocations(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Layout layout(int(state.range(0)), kClosingIn.density);
    HalcyonCrowd crowd(layout, false);
    for (int i = 0; i < 1000; ++i) {
        crowd.Steer();
        crowd.Step();
    }
    long long allocations = bench::AllocationCount();
    for (auto _ : state) {
        crowd.Steer();
        crowd.Step();
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(bench::AllocationCount() - allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyStateAllocations)->Arg(5000)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);

// Prints the console table, then the best repetitions side by side.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min") continue;
            // "BM_Crowd<Engine, Scene[, true]>"
            const std::string& name = run.run_name.function_name;
            std::string scene = name.find("kPacked") != std::string::npos ? "packed" : "closing in";
            std::string engine = name.find("Box2D") != std::string::npos ? "Box2D"
                                 : name.find("true") != std::string::npos ? "ours (walk)"
                                                                          : "ours";
            best_[{scene, std::stoi(run.run_name.args)}][engine] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nms per fixed step, best of the repetitions; (walk): enemies walked by MovePosition\n");
        std::printf("%-11s %8s %10s %11s %10s %11s\n", "scene", "enemies", "ours", "ours (walk)", "Box2D", "Box2D/ours");
        for (auto& [key, times] : best_)
            std::printf("%-11s %8d %10.4f %11.4f %10.4f %10.1fx\n", key.first.c_str(), key.second, times["ours"],
                        times["ours (walk)"], times["Box2D"], times["Box2D"] / times["ours"]);
    }

private:
    std::map<std::pair<std::string, int>, std::map<std::string, double>> best_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
