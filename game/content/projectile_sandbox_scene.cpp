/*
 * Assembles a small shooting range: a player without a stick, the camera and field of stage 0, an
 * enemy spawner and two turrets. The player is created first, because the camera, the field, the
 * ring of arrivals and the turret positions are taken from its transform. Once the scene runs,
 * SandboxArrivals asks the spawner for replacements frame by frame, up to the cap.
 */
#include "game/content/projectile_sandbox_scene.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/playable_director.h"
#include "game/abilities/projectiles/development_turret_behavior.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/content/stage_camera.h"
#include "game/enemies/enemies_spawner.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/physics_layers.h"
#include "game/world/camera_manager.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Enemy::EnemyType kKinds[] = {Enemy::EnemyType::Bat, Enemy::EnemyType::Slime, Enemy::EnemyType::Bug};
constexpr int kAlive = 24;                 // enemies kept walking in
constexpr float kSpawnRadius = 6;          // world units from the player: just off screen
constexpr float kSpawnInterval = 0.25f;    // seconds between two arrivals
constexpr float kTurretOffset = 1.4f;      // world units left and right of the player

// Keeps kAlive enemies coming, one at a time from a random point of the ring, kinds in turn.
class SandboxArrivals : public engine::Behaviour {
public:
    engine::Ref<Enemy::EnemiesSpawner> spawner;
    engine::Ref<engine::Transform> centre;

    // At most one arrival per frame. A full field returns before the timer is read, so a death
    // after a long lull is replaced on the next frame. The next moment is counted from now, not
    // from the missed one, so a slow frame causes no burst. Filling an empty field takes at least
    // 23 x 0.25 = 5.75 s.
    void Update() override {
        Enemy::EnemiesSpawner* s = spawner.get();
        engine::Transform* c = centre.get();
        if (!s || !c || s->AliveCount() >= kAlive) return;
        double now = engine::Time::time();
        if (now < nextArrival) return;
        nextArrival = now + kSpawnInterval;
        // Angle 0 lands at centre + (6, 0), a quarter turn at centre + (0, 6). The centre is read
        // at each arrival, so the ring moves with the player.
        float angle = engine::Random::spawning().Range(0.0f, 2 * std::numbers::pi_v<float>);
        Vector2 at = Vector2(c->position()) + Vector2{std::cos(angle), std::sin(angle)} * kSpawnRadius;
        // The counter advances only on a spawn, so skipped frames keep the rotation: Bat, Slime,
        // Bug, Bat again.
        s->Spawn(kKinds[next++ % std::size(kKinds)], at, {}, true);
    }

private:
    double nextArrival = 0;
    size_t next = 0;
};

// Relies on BuildPlayer to add the PlayerBehavior, which is dereferenced at once.
PlayerBehavior& StandingPlayer() {
    GameObject& object = GameObject::Create(kPlayerTemplate);
    BuildPlayer(object);
    return *object.GetComponent<PlayerBehavior>();
}

void Turret(Vector2 at) {
    GameObject& object = GameObject::Create("Development Turret");
    object.transform().SetPosition({at.x, at.y, 0});
    auto& look = object.AddComponent<engine::SpriteRenderer>();
    look.SetSprite(engine::Sprite::Find("dev_turret"));
    auto& turret = object.AddComponent<Abilities::DevelopmentTurretBehavior>();
    turret.projectileTemplate = Catalogues::Get().templates.Get(Abilities::kPlayerBoltTemplate);
    turret.cooldown = 0.2f;
}

void BuildProjectileSandbox() {
    const Catalogues& data = Catalogues::Get();
    const StageData& stage = data.stages.GetStage(0);
    Layers::SetUpLayerCollisions();
    GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
    PlayerBehavior& player = StandingPlayer();
    // This scene has no StageController, so the camera, the field and the spawner are initialised
    // right here.
    BuildStageCamera(stage, player.transform()).Init(stage);
    auto& director = GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
    auto& field = GameObject::Create("Field").AddComponent<StageFieldManager>();
    field.Init(stage, director);
    field.SetPlayer(player.transform());

    auto& spawner = GameObject::Create("Enemies Spawner").AddComponent<Enemy::EnemiesSpawner>();
    spawner.database = &data.enemies;
    std::vector<Enemy::EnemiesSpawner::WaveDemand> demand;
    // Each kind is demanded at the full cap, 3 x 24 = 72 together, because the 24 alive may end up
    // being of one kind.
    for (Enemy::EnemyType kind : kKinds) demand.push_back({kind, kAlive});
    spawner.Init(demand);
    auto& arrivals = GameObject::Create("Arrivals").AddComponent<SandboxArrivals>();
    arrivals.spawner = &spawner;
    arrivals.centre = &player.transform();

    // Read once, so the turrets stay where they are put, 2.8 units apart.
    Vector2 centre(player.transform().position());
    Turret(centre + Vector2{-kTurretOffset, 0.3f});
    Turret(centre + Vector2{kTurretOffset, 0.3f});
}

}  // namespace

void RegisterProjectileSandboxScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(kProjectileSandboxScene, [](engine::Scene&) { BuildProjectileSandbox(); });
}

}  // namespace Halcyon::Content
