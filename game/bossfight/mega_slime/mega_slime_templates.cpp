/*
 * Builds the mega slime and its sword in code. BuildMegaSlime looks up the variant's row of
 * settings, puts together shadow, sprite, animator, collider and body, and then copies the
 * settings into the behavior along with references to those parts. The animator's controller and
 * the behavior depend on each other by name: the behavior sets the triggers "Charge" and "Spawn",
 * and the charge clip raises "SwordsAttack", which MegaSlimeEventsHandler compares as text.
 * Renaming one side alone silently stops that attack.
 */
#include "game/bossfight/mega_slime/mega_slime_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/boss_look.h"
#include "game/bossfight/mega_slime/mega_slime_behavior.h"
#include "game/bossfight/mega_slime/mega_slime_events_handler.h"
#include "game/bossfight/mega_slime/mega_slime_sword_behavior.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/foundation/physics_layers.h"
#include "game/world/world_layers.h"

namespace Halcyon::Bossfight {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::AnimatorParameterType;
using engine::Color;
using engine::ConditionMode;
using Enemy::EnemyType;

// One row of settings per variant, holding only what differs between them; values common to all
// are set in BuildMegaSlime.
struct SlimeVariant {
    const char* art;  // sprite prefix: ART_idle_0, ART_charge, ART_spawn
    float colliderRadius, shadowScale;
    float hp, speed, damage;
    // The first is charges per sword phase, the second waves per summon phase, the third marks per
    // wave.
    int swordsWavesCount, spawningWavesCount, spawnedEnemiesCount;
    // Times are in seconds; swordDamage is multiplied by the stage's enemy damage at the throw.
    float durationBetweenSwordWaves, swordDamage, movingDuration, durationBetweenSpawning;
    std::vector<EnemyType> summoned;
    // Offsets from the slime's root. Their number is also the number of swords each charge throws.
    std::vector<engine::Vector2> swordPoints;  // on its back, in throw order
    Color goo;
};

// The rows are static, built on the first call, so the returned reference stays valid for the rest
// of the program.
const SlimeVariant& VariantOf(BossType type) {
    // A round of this one brings 3 charges x 3 points = 9 swords and up to 2 waves x 3 marks = 6
    // enemies.
    static const SlimeVariant plain{.art = "mega_slime",
                                    .colliderRadius = 0.6f,
                                    .shadowScale = 2.6f,
                                    .hp = 1500,
                                    .speed = 1.1f,
                                    .damage = 8,
                                    .swordsWavesCount = 3,
                                    .spawningWavesCount = 2,
                                    .spawnedEnemiesCount = 3,
                                    .durationBetweenSwordWaves = 1,
                                    .swordDamage = 10,
                                    .movingDuration = 3,
                                    .durationBetweenSpawning = 1,
                                    .summoned = {EnemyType::Slime},
                                    .swordPoints = {{-0.45f, 1.0f}, {0, 1.25f}, {0.45f, 1.0f}},
                                    .goo = {0.45f, 0.85f, 0.35f, 1}};
    // Four points make 3 x 4 = 12 swords a round, and up to 2 x 4 = 8 enemies, each drawn from two
    // kinds.
    static const SlimeVariant strong{.art = "mega_slime_strong",
                                     .colliderRadius = 0.72f,
                                     .shadowScale = 3.1f,
                                     .hp = 1550,
                                     .speed = 1.2f,
                                     .damage = 11,
                                     .swordsWavesCount = 3,
                                     .spawningWavesCount = 2,
                                     .spawnedEnemiesCount = 4,
                                     .durationBetweenSwordWaves = 0.9f,
                                     .swordDamage = 13,
                                     .movingDuration = 2.7f,
                                     .durationBetweenSpawning = 1,
                                     .summoned = {EnemyType::Slime, EnemyType::FireSlime},
                                     .swordPoints = {{-0.6f, 1.1f}, {-0.2f, 1.4f}, {0.2f, 1.4f}, {0.6f, 1.1f}},
                                     .goo = {0.35f, 0.6f, 1, 1}};
    // The heaviest round: 4 x 5 = 20 swords and up to 3 x 4 = 12 enemies. Its 0.8 s between
    // charges is only just longer than the 0.75 s charge clip; a shorter gap would set the trigger
    // again while the clip is still playing.
    static const SlimeVariant mutated{.art = "mega_slime_mutated",
                                      .colliderRadius = 0.66f,
                                      .shadowScale = 2.9f,
                                      .hp = 2300,
                                      .speed = 1.3f,
                                      .damage = 14,
                                      .swordsWavesCount = 4,
                                      .spawningWavesCount = 3,
                                      .spawnedEnemiesCount = 4,
                                      .durationBetweenSwordWaves = 0.8f,
                                      .swordDamage = 16,
                                      .movingDuration = 2.4f,
                                      .durationBetweenSpawning = 1.1f,
                                      .summoned = {EnemyType::Mutated_Slime, EnemyType::FireSlime},
                                      .swordPoints = {{-0.7f, 1.0f}, {-0.35f, 1.3f}, {0, 1.45f}, {0.35f, 1.3f}, {0.7f, 1.0f}},
                                      .goo = {0.7f, 0.45f, 1, 1}};
    switch (type) {
        case BossType::MegaSlime_Strong: return strong;
        case BossType::MegaSlime_Mutated: return mutated;
        // Any type that is not the strong or mutated slime gets the plain settings, so a wrong
        // type shows up as a plain slime and not as an error.
        default: return plain;
    }
}

// The charge squashes the slime down for 0.45 s (the tell: its swords glow) and springs it up,
// throwing the swords on the spring; the summon opens its mouth for 0.5 s.
std::shared_ptr<engine::AnimatorController> SlimeController(const std::string& art) {
    // kSquash times both the lowest point of the curve and the throw event, so changing it keeps
    // the two together; the sum of both is the clip's length, 0.75 s.
    constexpr float kSquash = 0.45f, kSpring = 0.3f;
    // Height goes from 1 down to 0.78 at 0.45 s, overshoots to 1.15 at 0.55 s and is back to 1 at
    // 0.75 s, where the clip ends, so the return to Idle shows no jump in scale.
    auto squash = AnimationCurve({{0, 1, 0, 0}, {kSquash, 0.78f, 0, 0}, {kSquash + 0.1f, 1.15f, 0, 0}, {kSquash + kSpring, 1, 0, 0}});
    // The curve starts and ends at 1 so that it loops without a jump. Its 0.75 s match the idle
    // clip: two frames at 4 / 1.5 = 2.67 frames per second.
    auto bounce = AnimationCurve({{0, 1, 0, 0}, {0.25f, 0.92f, 0, 0}, {0.5f, 1.04f, 0, 0}, {0.75f, 1, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Mega Slime " + art);
    // The charge clip plays four frames in 0.75 s, about 0.19 s each, so the event at 0.45 s falls
    // in the third, while the charge art is still shown. The transitions into Charge and Spawn
    // name no source state, so either can begin from whatever is playing; the ones back to Idle
    // have no condition and wait for the clip's end.
    controller->AddParameter({"Charge", AnimatorParameterType::Trigger})
        .AddParameter({"Spawn", AnimatorParameterType::Trigger})
        .AddState({"Idle", Clip("idle", Frames(art, {"idle_0", "idle_1"}), 4 / 1.5f, true, {{"", AnimatedProperty::ScaleY, bounce}})})
        .AddState({"Charge", Clip("charge", Frames(art, {"charge", "charge", "charge", "idle_0"}), 4 / (kSquash + kSpring), false,
                                  {{"", AnimatedProperty::ScaleY, squash}}, {{kSquash, "SwordsAttack"}})})
        .AddState({"Spawn", Clip("spawn", Frames(art, {"spawn", "spawn"}), 4, false)})
        .AddTransition({"", "Charge", {{"Charge", ConditionMode::If}}})
        .AddTransition({"", "Spawn", {{"Spawn", ConditionMode::If}}})
        .AddTransition({"Charge", "Idle", {}, true, 1})
        .AddTransition({"Spawn", "Idle", {}, true, 1});
    return controller;
}

// Makes either a stream or a single burst: a rate above 0 loops until stopped, a burst above 0
// releases its count at time 0. Lifetime and speed are upper ends, with the lower ones at 60% and
// 50%: a lifetime of 0.6 gives 0.36 to 0.6 s. Nothing plays on awake, so the behaviors start the
// effect themselves. World space leaves drops where they were shed when the emitter moves.
engine::ParticleSettings Drops(Color color, int burst, float rate, float speed, float lifetime, float radius) {
    return {.duration = 0.6f,
            .looping = rate > 0,
            .playOnAwake = false,
            .startLifetime = {lifetime * 0.6f, lifetime},
            .startSpeed = {speed * 0.5f, speed},
            .startSize = {0.07f, 0.16f},
            .startColor = color,
            .startColor2 = {1, 1, 1, 1},
            .gravity = {0, -4},
            .drag = 1.5f,
            .maxParticles = 64,
            .simulationSpace = engine::SimulationSpace::World,
            .rateOverTime = rate,
            .bursts = burst > 0 ? std::vector<engine::ParticleBurst>{{.time = 0, .count = burst}}
                                : std::vector<engine::ParticleBurst>{},
            .shape = engine::ParticleShape::Circle,
            .radius = radius,
            .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0})};
}

// The effect gets a child object of its own, `height` above the parent's origin, so it follows the
// parent; the child owns the returned component.
engine::ParticleSystem& AddParticles(engine::GameObject& parent, const char* name, engine::ParticleSettings settings,
                                     float height) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition({0, height, 0});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(std::move(settings));
    particles.SetSortingOrder(2);
    return particles;
}

}  // namespace

// The parts come first and the behavior after them, because it keeps references to the renderers,
// body, collider and animator.
void BuildMegaSlime(BossType type, engine::GameObject& root) {
    const SlimeVariant& v = VariantOf(type);
    root.SetLayer(Layers::kEnemy);

    auto& shadowRenderer = AddBossShadow(root, v.shadowScale);

    engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
    auto& renderer = visual.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art(std::string(v.art) + "_idle_0"));
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.SetController(SlimeController(v.art));
    // This has to sit on the same object as the animator, since its Awake looks for one only
    // there.
    auto& events = visual.AddComponent<MegaSlimeEventsHandler>();

    // The circle is raised by 0.8 of its radius, so it reaches slightly below the root: for the
    // plain slime the centre is at 0.48 and the lowest point at -0.12. It is solid, not a trigger.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{
        .radius = v.colliderRadius, .offset = {0, v.colliderRadius * 0.8f}, .isTrigger = false});
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.mass = 20, .gravityScale = 0});

    auto& slime = root.AddComponent<EnemyMegaSlimeBehavior>();
    slime.speed = v.speed;
    slime.hp = v.hp;
    slime.damage = v.damage;
    slime.canBeKickedBack = false;
    slime.rb = &body;
    slime.spriteRenderer = &renderer;
    slime.shadowSprite = &shadowRenderer;
    slime.enemyCollider = &collider;
    slime.dissolveSettings.duration = 0.8f;
    slime.animator = &animator;
    slime.swordTemplate = BuildMegaSlimeSwordTemplate();
    slime.swordsWavesCount = v.swordsWavesCount;
    slime.durationBetweenSwordWaves = v.durationBetweenSwordWaves;
    slime.swordDamage = v.swordDamage;
    // The points are children of the root, so swords leave from the slime's back wherever it
    // stands. The order of the list is the order of the throws.
    for (engine::Vector2 at : v.swordPoints) {
        engine::GameObject& point = engine::GameObject::Create("Sword Point", &root.transform());
        point.transform().SetLocalPosition({at.x, at.y, 0});
        slime.swordSpawnPoints.emplace_back(point.transform());
    }
    slime.movingDuration = v.movingDuration;
    slime.spawnedEnemyTypes = v.summoned;
    slime.spawningWavesCount = v.spawningWavesCount;
    slime.spawnedEnemiesCount = v.spawnedEnemiesCount;
    slime.durationBetweenSpawning = v.durationBetweenSpawning;
    // Shorter than every variant's durationBetweenSpawning (1 s or more), so one wave's marks are
    // due to go before the next wave sets its own.
    slime.durationBetweenWarningAndSpawning = 0.5f;
    // A stream without a burst, as wide as the slime's collider; it runs from the start of a wave
    // until that wave stops it.
    slime.spawningParticle = &AddParticles(root, "Spawning Drops", Drops(v.goo, 0, 30, 2.5f, 0.6f, v.colliderRadius), 0.5f);
    // The handler was made before the slime, so it can be pointed at it only now; until then its
    // event goes nowhere.
    events.megaSlime = &slime;
}

// A broad sword, drawn pointing up as it is thrown, pointing down as it falls and stuck once landed;
// each throw starts its animator over.
engine::Prefab BuildMegaSlimeSwordTemplate() {
    return engine::Prefab(kMegaSlimeSwordTemplate, [](engine::GameObject& root) {
        root.SetLayer(Layers::kEnemyProjectile);
        // Kinematic, because tweens set the sword's position and physics must not push it or pull
        // it down.
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        // A trigger, so a landed sword touches without blocking. Init turns it off and Land turns
        // it on for the hurt window.
        auto& collider = root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = 0.4f, .offset = {0, 0.1f}, .isTrigger = true});
        engine::GameObject& visuals = engine::GameObject::Create("Visuals", &root.transform());
        auto& sprite = visuals.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(Art("mega_slime_sword_up"));
        sprite.SetSortingOrder(58);
        auto controller = std::make_shared<engine::AnimatorController>("Mega Slime Sword");
        // The flag going up leads from Up to Down, and going down again from Down to Stuck.
        // Nothing leads out of Stuck; Init's Rebind is the way back to Up.
        controller->AddParameter({"Is Flying Down", AnimatorParameterType::Bool, 0})
            .AddState({"Up", Clip("up", {Art("mega_slime_sword_up")}, 1, true)})
            .AddState({"Down", Clip("down", {Art("mega_slime_sword_down")}, 1, true)})
            .AddState({"Stuck", Clip("stuck", {Art("mega_slime_sword_stuck")}, 1, true)})
            .AddTransition({"Up", "Down", {{"Is Flying Down", ConditionMode::If}}})
            .AddTransition({"Down", "Stuck", {{"Is Flying Down", ConditionMode::IfNot}}});
        auto& animator = visuals.AddComponent<engine::Animator>();
        animator.SetController(controller);
        // A single burst of 22 at the sword's own origin, which is on the mark by the time Land
        // plays it.
        auto& hit = AddParticles(root, "Hit", Drops({0.75f, 0.7f, 0.62f, 1}, 22, 0, 3, 0.5f, 0.3f), 0);

        auto& sword = root.AddComponent<EnemyMegaSlimeProjectileBehavior>();
        sword.speed = 0;
        // A throw ends by itself after 0.3 + 2 + 2 = 4.3 s, well within this value.
        sword.lifetime = 10;
        sword.hideOnHit = false;  // it stays stuck in the ground for its window
        sword.projectileCollider = &collider;
        sword.visuals = &visuals;
        sword.animator = &animator;
        sword.hitParticle = &hit;
    });
}

}  // namespace Halcyon::Bossfight
