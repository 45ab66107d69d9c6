// The whole frame of a stage run: the real "Game" scene of the first stage, as the game builds it,
// with its timeline playing, N enemies (the spawner's cap raised to N) walking at the player and
// 300 player bolts in flight. One iteration is one 1/60 s frame of the runtime: input, the fixed
// steps (physics and trigger contacts: bolts hitting enemies, enemies touching the player), every
// behaviour's update (the spawner ticking each enemy, the bolts, the damage numbers, the HUD's
// clock and counters), the scheduler's tasks and tweens (flashes, squashes, dissolves) and the
// late updates (camera, field).
//
// The load is held steady: every bolt that ends is launched again at once from the player's
// centre, the launches turning by the golden angle so they spread all round; every enemy that
// dies is replaced by a new one of its kind on a ring around the crowd, so N stay alive and each
// kind's pool stops growing once warm (a kind replaced by another would keep drawing new pool
// objects as the kinds' shares drift, which no steady run does); the player shrugs
// off contact damage (damage reduction 100 %), so the run never ends. Enemies keep the stage's
// health, so bolts kill them and the kill counter, the dissolves and the drop rolls all run.
//
//   Simulated/N  no render system: everything but drawing
//   DrawList/N   the headless render system builds each frame's draw list (culling, sprites,
//                trails, UI) and never rasterises it
//   Software/N/T the software rasteriser draws every frame (540x960) on T band threads (0: one per
//                core, at most 8; the figure for one core is T = 1)
//   OpenGL/N     a window drawn by OpenGL; skipped without a display (run under xvfb-run)
//   FightingWand/N, FightingSword/N  no render system, no bench bolts: the weapon at its last
//                level does the fighting, granted the way a testing preset grants it (so the
//                ability manager makes it, as in a run), with 1,000 gems and coins lying among
//                the crowd, beyond the magnet radius of a player who stands still: the magnet
//                scan looks at them every frame and collects none, so no level-up window ever
//                freezes the run
// Every run starts from a testing preset, so no weapon choice comes up to freeze it; a run frozen
// anyway (game time standing still) is reported as an error rather than timed.
// Counters: allocations per frame in steady state (0 is the goal: the label says so when it is
// not), live enemies, bolts in flight, kills per second of game time, pickups lying. Run pinned
// to one core: taskset -c 2 bench_frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "bench/easing/allocation_counter.h"
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/atlas.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/ability_type.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_type.h"
#include "game/content/stage_scene.h"
#include "game/flow/drop_type.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace {

using engine::Vector2;
using Halcyon::Abilities::SimplePlayerProjectileBehavior;
using Halcyon::Enemy::EnemiesSpawner;
using Halcyon::Enemy::EnemyType;

constexpr double kFrame = 1.0 / 60;
constexpr int kBolts = 300;
constexpr int kWarmUpFrames = 600;  // 10 s: the crowd has closed in on the player
constexpr float kCrowdDensity = 2.5f;  // enemies per square unit where they start: a loose crowd
constexpr float kInnerRadius = 1.5f;   // the crowd starts this far from the player
constexpr float kGoldenAngle = 2.39996323f;
constexpr int kSparePooled = 64;  // enemies of each kind pooled beyond the crowd (SparePooled)
constexpr EnemyType kKinds[] = {EnemyType::Bat, EnemyType::Slime, EnemyType::Bug, EnemyType::Eye};
constexpr int kPickups = 1000;
// What lies on the field after a while of fighting: mostly small gems, some larger, some coins.
constexpr struct {
    Halcyon::Drop::DropType type;
    int share;  // of every 20
} kPickupMix[] = {{Halcyon::Drop::DropType::SmallGem, 14}, {Halcyon::Drop::DropType::MediumGem, 3},
                  {Halcyon::Drop::DropType::BigGem, 1}, {Halcyon::Drop::DropType::Coin, 2}};
constexpr float kPickupClearance = 1.5f;  // pickups lie at least this far beyond the magnet radius

enum class Drawing { None, DrawList, Software, OpenGL };
using Halcyon::Abilities::AbilityType;

// Keeps N enemies alive and kBolts bolts in flight (see the top of the file).
class SteadyLoad : public engine::Behaviour {
public:
    int enemies = 500;
    int bolts = kBolts;

    void Start() override {
        bolts_ = std::make_unique<Halcyon::Pool::PoolComponent<SimplePlayerProjectileBehavior>>(
            Halcyon::Catalogues::Get().templates.Get(Halcyon::Abilities::kPlayerBoltTemplate), std::max(bolts, 1));
        inFlight_.assign(size_t(bolts), {});
        dueKinds_.reserve(size_t(enemies));
        outerRadius_ = std::sqrt(kInnerRadius * kInnerRadius + float(enemies) / (kCrowdDensity * std::numbers::pi_v<float>));
    }

    void Update() override {
        EnemiesSpawner* spawner = EnemiesSpawner::instance.get();
        Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
        if (!spawner || !player) return;
        Vector2 centre = Halcyon::PlayerBehavior::CenterPosition();
        bool first = !filled_;
        while (spawner->AliveCount() < enemies) {
            // The first fill spreads the crowd over its disc; later ones come in at its rim.
            float r = first ? std::sqrt(random_.Range(kInnerRadius * kInnerRadius, outerRadius_ * outerRadius_))
                            : outerRadius_;
            float a = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
            bool replacing = !dueKinds_.empty();
            size_t kind = replacing ? dueKinds_.back() : next_++ % std::size(kKinds);
            if (!spawner->Spawn(kKinds[kind], centre + Vector2{std::cos(a), std::sin(a)} * r,
                                [this, kind](Halcyon::Enemy::EnemyBehavior&) { dueKinds_.push_back(kind); }))
                break;
            if (replacing) dueKinds_.pop_back();
            ++spawned_;
        }
        filled_ = true;
        for (engine::Ref<SimplePlayerProjectileBehavior>& bolt : inFlight_) {
            if (bolt && bolt->gameObject().activeSelf()) continue;
            SimplePlayerProjectileBehavior* next = bolts_->GetEntity();
            angle_ += kGoldenAngle;
            next->Init(centre, {std::cos(angle_), std::sin(angle_)});
            bolt = next;
        }
    }

    int Spawned() const { return spawned_; }
    float OuterRadius() const { return outerRadius_; }
    int InFlight() const {
        int n = 0;
        for (const engine::Ref<SimplePlayerProjectileBehavior>& b : inFlight_) n += b && b->gameObject().activeSelf();
        return n;
    }

private:
    std::unique_ptr<Halcyon::Pool::PoolComponent<SimplePlayerProjectileBehavior>> bolts_;
    std::vector<engine::Ref<SimplePlayerProjectileBehavior>> inFlight_;
    std::vector<size_t> dueKinds_;  // the kinds of the bench's enemies that died, to replace
    engine::RandomStream random_{11};
    float outerRadius_ = 0, angle_ = 0;
    size_t next_ = 0;
    int spawned_ = 0;
    bool filled_ = false;
};

// Spawns `count` more enemies of each kind far off the field and kills them at once: each kind's
// pool then holds that many used objects to spare when the deaths come in a burst, as a stage's
// waves size its pools ahead (an object's first life makes its subscriptions and material entries).
void SparePooled(EnemiesSpawner& spawner, Vector2 farAway, int count) {
    int cap = spawner.enemiesCap;
    spawner.enemiesCap = cap + count * int(std::size(kKinds));
    std::vector<Halcyon::Enemy::EnemyBehavior*> spares;
    for (EnemyType kind : kKinds)
        for (int i = 0; i < count; ++i)
            if (Halcyon::Enemy::EnemyBehavior* enemy = spawner.Spawn(kind, farAway)) spares.push_back(enemy);
    for (Halcyon::Enemy::EnemyBehavior* enemy : spares) enemy->Kill();
    spawner.enemiesCap = cap;
}

// Gems and coins spread over the crowd's disc, none inside the magnet radius.
void LayPickups(Halcyon::Drop::DropManager& drops, const Halcyon::PlayerBehavior& player, float outerRadius) {
    engine::RandomStream random{23};
    Vector2 centre = Halcyon::PlayerBehavior::CenterPosition();
    float inner = std::sqrt(player.MagnetRadiusSqr()) + kPickupClearance;
    float outer = std::max(outerRadius, inner + 1);
    for (int i = 0; i < kPickups; ++i) {
        int slot = i % 20;
        Halcyon::Drop::DropType type = kPickupMix[0].type;
        for (const auto& kind : kPickupMix) {
            if (slot < kind.share) {
                type = kind.type;
                break;
            }
            slot -= kind.share;
        }
        float r = std::sqrt(random.Range(inner * inner, outer * outer));
        float a = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
        Vector2 at = centre + Vector2{std::cos(a), std::sin(a)} * r;
        drops.Drop(type, {at.x, at.y, 0});
    }
}

// The run's abilities, granted as a testing preset grants them: none, or the weapon at its last level.
std::shared_ptr<const Halcyon::PresetData> Preset(std::optional<AbilityType> weapon) {
    auto preset = std::make_shared<Halcyon::PresetData>();
    if (weapon) {
        const Halcyon::Abilities::AbilityData* record = Halcyon::Catalogues::Get().abilities.GetAbility(*weapon);
        if (record) preset->abilities.push_back({int32_t(*weapon), record->LevelsCount() - 1});
    }
    return preset;
}

void LoadGameData() {
    static bool loaded = false;
    if (loaded) return;
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Halcyon::Catalogues::Load();
    engine::SpriteAtlas::LoadGameSprites();
    loaded = true;
}

void Frames(benchmark::State& state, Drawing drawing, int threads = 1, std::optional<AbilityType> weapon = {}) {
    engine::Log::SetConsoleEnabled(false);
    LoadGameData();
    int enemies = int(state.range(0));
    bool fighting = weapon.has_value();
    engine::Runtime runtime;
    engine::AudioDevice audio{runtime, {.backend = engine::AudioBackendKind::Null}};
    engine::InputSystem input{runtime};
    engine::ui::EventSystem events{runtime};
    engine::PhysicsWorld2D physics;
    std::optional<engine::RenderSystem> render;
    if (drawing != Drawing::None)
        render.emplace(runtime, engine::RenderConfig{.headless = drawing != Drawing::OpenGL, .softwareThreads = threads});
    if (drawing == Drawing::OpenGL && (!render || std::string(render->backendName()) != "opengl")) {
        state.SkipWithError("no OpenGL window (run under xvfb-run)");
        return;
    }
    Halcyon::Content::RegisterGameScenes(runtime.sceneManager());
    Halcyon::Content::SetTestingPreset(Preset(weapon));
    runtime.sceneManager().LoadScene(Halcyon::kGameScene);
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
    EnemiesSpawner* spawner = EnemiesSpawner::instance.get();
    Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
    if (!spawner || !player) {
        state.SkipWithError("the Game scene has no spawner or no player");
        return;
    }
    spawner->enemiesCap = enemies;
    // Drops are still rolled but go nowhere: a player who never moves collects none, so they would
    // pile up without end (bench/drops times the pickups).
    spawner->dropManager = {};
    player->RecalculateDamageReduction(100);
    auto& load = engine::GameObject::Create("Steady Load").AddComponent<SteadyLoad>();
    load.enemies = enemies;
    load.bolts = fighting ? 0 : kBolts;

    auto step = [&] {
        runtime.Step(kFrame);
        // Headless frames are rasterised when read; a window's are drawn as they are presented.
        if (drawing == Drawing::Software) benchmark::DoNotOptimize(render->lastFrame());
    };
    step();  // the crowd's first fill
    SparePooled(*spawner, Halcyon::PlayerBehavior::CenterPosition() + Vector2{1000, 0}, kSparePooled);
    Halcyon::Drop::DropManager* drops = Halcyon::StageController::DropManager();
    if (fighting && !drops) {
        state.SkipWithError("the Game scene has no drop manager");
        return;
    }
    if (fighting) LayPickups(*drops, *player, load.OuterRadius());
    for (int i = 1; i < kWarmUpFrames; ++i) step();
    int killsBefore = spawner->EnemiesDiedCounter();
    long long allocationsBefore = bench::AllocationCount();
    double timeBefore = engine::Time::time();
    for (auto _ : state) step();
    double frames = double(state.iterations());
    long long allocations = bench::AllocationCount() - allocationsBefore;
    double gameTime = engine::Time::time() - timeBefore;
    Halcyon::Content::SetTestingPreset(nullptr);
    if (!(gameTime > 0)) {
        state.SkipWithError("the run stood frozen (a window up?): nothing was simulated");
        return;
    }
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["alive"] = spawner->AliveCount();
    state.counters["bolts"] = load.InFlight();
    state.counters["kills/s"] = double(spawner->EnemiesDiedCounter() - killsBefore) / gameTime;
    if (fighting) state.counters["pickups"] = double(drops->dropList().size());
    std::string label = render ? render->backendName() : "";
    if (allocations > 0) label += (label.empty() ? "" : " ") + std::string("ALLOCATES IN STEADY STATE");
    state.SetLabel(label);
}

void BM_Simulated(benchmark::State& state) { Frames(state, Drawing::None); }
void BM_DrawList(benchmark::State& state) { Frames(state, Drawing::DrawList); }
void BM_Software(benchmark::State& state) { Frames(state, Drawing::Software, int(state.range(1))); }
void BM_OpenGL(benchmark::State& state) { Frames(state, Drawing::OpenGL); }
void BM_FightingWand(benchmark::State& state) { Frames(state, Drawing::None, 1, AbilityType::WoodenWand); }
void BM_FightingSword(benchmark::State& state) { Frames(state, Drawing::None, 1, AbilityType::SteelSword); }

BENCHMARK(BM_Simulated)->Arg(500)->Arg(5000)->Arg(20000)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawList)->Arg(500)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software)->Args({500, 1})->Args({500, 0})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGL)->Arg(500)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightingWand)->Arg(500)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightingSword)->Arg(500)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
