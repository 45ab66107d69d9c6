// The whole frame of a stage run with the ten thrown, bouncing, returning and tossed abilities
// firing into a crowd: the real "Game" scene of the first stage, as the game builds it, its
// timeline playing, the player granted fireball, meteor, ice shard, silver stakes, rolling stone,
// mace ball, boomerang, recoiler, flying dagger and twin dagger at their last levels the way a
// testing preset grants them (the creation path every ability takes), and N enemies (the
// spawner's cap raised to N) walking at the player. One iteration is one 1/60 s frame of the
// runtime without drawing: input, the fixed steps (physics and trigger contacts: shards, boulders,
// boomerangs, blades and daggers hitting enemies, the daggers' falling bodies), every behaviour's
// update, the scheduler's tasks and tweens (the fireballs', meteors' and boomerangs' flights,
// flashes, dissolves) and the late updates.
//
// The load is held steady: every enemy that dies is replaced by one of its kind on a ring round
// the crowd, so N stay alive; the player stands still and shrugs off contact damage (damage
// reduction 100 %), so the run never ends. Enemies keep the stage's health, so the abilities kill
// them and the kill counter, the dissolves and the drop rolls all run.
//
// BM_EveryAbilitySimulated is the same frame with every ability of the catalogue granted at its
// last level (the weapons, the twenty actives and evolutions, the passives and the endgame ones):
// strikes, orbits, fields, rays and mines on top of the throws. Without drawing no enemy is ever
// in view, so the strikes wait and the sun rays take the closest; BM_EveryAbilityDrawList also
// builds every frame's draw list (never rasterised), as a real frame does, and they all fire.
//
// Counters: allocations per frame in steady state (0 is the goal: the label says so when it is
// not), live enemies, the abilities on the field (10, or all of them) and kills per second of
// game time.
// Run pinned to one core: taskset -c 2 bench_abilities_frame

#include <benchmark/benchmark.h>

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
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/atlas.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_type.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/content/stage_scene.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_type.h"
#include "game/flow/game_controller.h"
#include "game/flow/preset_data.h"
#include "game/world/player_behavior.h"

namespace {

using engine::Vector2;
using Halcyon::Abilities::AbilityType;
using Halcyon::Enemy::EnemiesSpawner;
using Halcyon::Enemy::EnemyType;

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 600;     // 10 s: the crowd has closed in and every pool has grown
constexpr float kCrowdDensity = 2.5f;  // enemies per square unit where they start: a loose crowd
constexpr float kInnerRadius = 1.5f;   // the crowd starts this far from the player
constexpr int kSparePooled = 96;       // enemies of each kind pooled beyond the crowd (SparePooled)
constexpr EnemyType kKinds[] = {EnemyType::Bat, EnemyType::Slime, EnemyType::Bug, EnemyType::Eye};
// The evolutions first: granting an evolution takes the ability it replaces away, so the basic
// ones come after them to keep all ten.
constexpr AbilityType kAbilities[] = {AbilityType::Meteor,   AbilityType::SilverStakes, AbilityType::MaceBall,
                                      AbilityType::Recoiler, AbilityType::TwinDagger,   AbilityType::Fireball,
                                      AbilityType::IceShard, AbilityType::RollingStone, AbilityType::Boomerang,
                                      AbilityType::FlyingDagger};

// Keeps N enemies alive, the dead replaced by their kind at the crowd's rim.
class SteadyCrowd : public engine::Behaviour {
public:
    int enemies = 500;

    void Start() override {
        dueKinds_.reserve(size_t(enemies));
        outerRadius_ = std::sqrt(kInnerRadius * kInnerRadius + float(enemies) / (kCrowdDensity * std::numbers::pi_v<float>));
    }

    void Update() override {
        EnemiesSpawner* spawner = EnemiesSpawner::instance.get();
        if (!spawner) return;
        Vector2 centre = Halcyon::PlayerBehavior::CenterPosition();
        bool first = !filled_;
        while (spawner->AliveCount() < enemies) {
            float r = first ? std::sqrt(random_.Range(kInnerRadius * kInnerRadius, outerRadius_ * outerRadius_)) : outerRadius_;
            float a = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
            bool replacing = !dueKinds_.empty();
            size_t kind = replacing ? dueKinds_.back() : next_++ % std::size(kKinds);
            if (!spawner->Spawn(kKinds[kind], centre + Vector2{std::cos(a), std::sin(a)} * r,
                                [this, kind](Halcyon::Enemy::EnemyBehavior&) { dueKinds_.push_back(kind); }))
                break;
            if (replacing) dueKinds_.pop_back();
        }
        filled_ = true;
    }

private:
    std::vector<size_t> dueKinds_;
    engine::RandomStream random_{11};
    float outerRadius_ = 0;
    size_t next_ = 0;
    bool filled_ = false;
};

// Spawns `count` more enemies of each kind far off the field and kills them at once: each kind's
// pool then holds that many used objects to spare when the deaths come in a burst (a meteor
// shower kills dozens in a frame), as a stage's waves size its pools ahead.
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

void LoadGameData() {
    static bool loaded = false;
    if (loaded) return;
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Halcyon::Catalogues::Load();
    engine::SpriteAtlas::LoadGameSprites();
    loaded = true;
}

// Every ability of the catalogue, the evolutions first (as kAbilities, to keep their basic ones).
std::vector<AbilityType> EveryAbility() {
    std::vector<AbilityType> evolutions, others;
    const Halcyon::Abilities::AbilitiesDatabase& catalogue = Halcyon::Catalogues::Get().abilities;
    for (int i = 0; i < catalogue.AbilitiesCount(); ++i) {
        const Halcyon::Abilities::AbilityData& record = catalogue.GetAbility(i);
        (record.IsEvolution() ? evolutions : others).push_back(record.AbilityType());
    }
    evolutions.insert(evolutions.end(), others.begin(), others.end());
    return evolutions;
}

std::shared_ptr<Halcyon::PresetData> AtTheirLastLevels(const std::vector<AbilityType>& abilities) {
    auto preset = std::make_shared<Halcyon::PresetData>();
    for (AbilityType type : abilities) {
        const Halcyon::Abilities::AbilityData* record = Halcyon::Catalogues::Get().abilities.GetAbility(type);
        preset->abilities.push_back({int32_t(type), record ? record->LevelsCount() - 1 : 0});
    }
    return preset;
}

// How many of them are on the field (each ability's object is named after its template).
int AbilitiesInPlay(const std::vector<AbilityType>& abilities) {
    int n = 0;
    for (AbilityType type : abilities)
        if (const Halcyon::Abilities::AbilityData* record = Halcyon::Catalogues::Get().abilities.GetAbility(type))
            n += engine::GameObject::Find(record->TemplateObject()) != nullptr;
    return n;
}

// With `drawList`, the headless render system builds every frame's draw list (never rasterised):
// the culling that tells which enemies are in view, which the strikes and the sun rays aim at.
void Fight(benchmark::State& state, const std::vector<AbilityType>& abilities, bool drawList = false) {
    int enemies = int(state.range(0));
    engine::Runtime runtime;
    engine::AudioDevice audio{runtime, {.backend = engine::AudioBackendKind::Null}};
    engine::InputSystem input{runtime};
    engine::ui::EventSystem events{runtime};
    engine::PhysicsWorld2D physics;
    std::optional<engine::RenderSystem> render;
    if (drawList) render.emplace(runtime, engine::RenderConfig{.headless = true, .softwareThreads = 1});
    Halcyon::Content::SetTestingPreset(AtTheirLastLevels(abilities));
    Halcyon::Content::RegisterGameScenes(runtime.sceneManager());
    runtime.sceneManager().LoadScene(Halcyon::kGameScene);
    for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
    EnemiesSpawner* spawner = EnemiesSpawner::instance.get();
    Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
    if (!spawner || !player) {
        state.SkipWithError("the Game scene has no spawner or no player");
        return;
    }
    spawner->enemiesCap = enemies;
    spawner->dropManager = {};  // a player who never moves collects nothing (bench/drops times the pickups)
    player->RecalculateDamageReduction(100);
    engine::GameObject::Create("Steady Crowd").AddComponent<SteadyCrowd>().enemies = enemies;
    runtime.Step(kFrame);  // the crowd's first fill
    SparePooled(*spawner, Halcyon::PlayerBehavior::CenterPosition() + Vector2{1000, 0}, kSparePooled);
    for (int i = 1; i < kWarmUpFrames; ++i) runtime.Step(kFrame);
    int killsBefore = spawner->EnemiesDiedCounter();
    long long allocationsBefore = bench::AllocationCount();
    double timeBefore = engine::Time::time();
    for (auto _ : state) runtime.Step(kFrame);
    double frames = double(state.iterations());
    long long allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["alive"] = spawner->AliveCount();
    state.counters["abilities"] = AbilitiesInPlay(abilities);
    state.counters["kills/s"] = double(spawner->EnemiesDiedCounter() - killsBefore) / (engine::Time::time() - timeBefore);
    if (allocations > 0) state.SetLabel("ALLOCATES IN STEADY STATE");
    Halcyon::Content::SetTestingPreset(nullptr);
}

void BM_AbilitiesSimulated(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LoadGameData();
    Fight(state, {std::begin(kAbilities), std::end(kAbilities)});
}

void BM_EveryAbilitySimulated(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LoadGameData();
    Fight(state, EveryAbility());
}

void BM_EveryAbilityDrawList(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LoadGameData();
    Fight(state, EveryAbility(), true);
}

BENCHMARK(BM_AbilitiesSimulated)->Arg(500)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryAbilitySimulated)->Arg(500)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryAbilityDrawList)->Arg(500)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
