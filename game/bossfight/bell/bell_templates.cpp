/*
 * Assembles a bell boss on an empty root object and defines the shots and sparks it fights with.
 * BuildBell picks one constant BellVariant by type, hangs the shadow, sprite, spark ring and orb
 * anchors under the root, adds collider and body, and finally copies the variant's numbers and the
 * finished templates into EnemyBellBehavior. That behaviour runs the fight; here it only receives
 * its settings. The parts have to exist before the behaviour is wired, because it is given
 * pointers to them. A new per-variant number needs a field in BellVariant, a value in the three
 * constants and a line in BuildBell.
 */
#include "game/bossfight/bell/bell_templates.h"

#include <cmath>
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
#include "game/bossfight/bell/bell_behavior.h"
#include "game/bossfight/bell/bell_projectile.h"
#include "game/bossfight/boss_look.h"
#include "game/bossfight/bossfight_data.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/foundation/physics_layers.h"
#include "game/world/world_layers.h"

namespace Halcyon::Bossfight {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::AnimatorParameterType;
using engine::ConditionMode;
using Enemy::EnemyType;

// What differs between the three bells. Sizes are the art's; the fight's values are tuned so the
// strong bell rings the second version of the fight and the mutated one also summons.
struct BellVariant {
    // The art prefix must match existing sprites: BellController asks for _walk_0 to _walk_2 and
    // _charge_0 and _charge_1, and BuildBell for _walk_1.
    const char* art;  // sprite prefix: ART_walk_0, ART_charge_0, ...
    float colliderRadius, shadowScale, height;  // height: of the bell's middle above its rim
    float hp, speed, damage;
    float attackCooldown;
    int version;
    int anchors;  // orbs hung per wave, on an arc over the bell
    float orbSpeed;
    int simpleAttackWavesCount;
    float simpleAttackDamage, simpleAttackProjectileCooldown, simpleAttackStayDuration;
    // Left out by the plain and strong bells, which therefore pass an empty list to the behaviour.
    std::vector<EnemyType> spawnedEnemyTypes;
    int slowAttackRadialAmount, slowAttackWavesAmount;
    float slowAttackDamage, slowAttackWaveCooldown, slowProjectileSpeedOverride, sineFrequency, sineAmplitude;
    // A variant may leave sprays out; they then keep the defaults of EnemyBellBehavior::Spray. The
    // plain bell fills in only the first.
    EnemyBellBehavior::Spray spray1, spray2, spray3;
};

// Designated initialisers must follow the order in which BellVariant declares its fields, so
// moving a field there means moving it in all three constants too. A field that is skipped is
// value-initialised without a warning that the fight lacks a number.
const BellVariant kPlain{.art = "bell", .colliderRadius = 0.55f, .shadowScale = 2.3f, .height = 0.8f,
                         .hp = 1800, .speed = 1.1f, .damage = 6, .attackCooldown = 2.5f, .version = 1, .anchors = 3,
                         .orbSpeed = 5, .simpleAttackWavesCount = 2, .simpleAttackDamage = 9,
                         .simpleAttackProjectileCooldown = 0.2f, .simpleAttackStayDuration = 1,
                         .slowAttackRadialAmount = 10, .slowAttackWavesAmount = 3, .slowAttackDamage = 6,
                         .slowAttackWaveCooldown = 1, .slowProjectileSpeedOverride = 1.6f, .sineFrequency = 8,
                         .sineAmplitude = 1.25f,
                         .spray1 = {.radialAmount = 10, .singleBurstAmount = 3, .damage = 4, .projectileCooldown = 0.06f}};
const BellVariant kStrong{.art = "bell_strong", .colliderRadius = 0.66f, .shadowScale = 2.8f, .height = 0.95f,
                          .hp = 2800, .speed = 1.2f, .damage = 9, .attackCooldown = 2.2f, .version = 2, .anchors = 4,
                          .orbSpeed = 5.5f, .simpleAttackWavesCount = 2, .simpleAttackDamage = 11,
                          .simpleAttackProjectileCooldown = 0.18f, .simpleAttackStayDuration = 0.9f,
                          .slowAttackRadialAmount = 10, .slowAttackWavesAmount = 3, .slowAttackDamage = 8,
                          .slowAttackWaveCooldown = 0.9f, .slowProjectileSpeedOverride = 1.8f, .sineFrequency = 8,
                          .sineAmplitude = 1.25f,
                          .spray1 = {.radialAmount = 10, .singleBurstAmount = 3, .damage = 5, .projectileCooldown = 0.05f},
                          .spray2 = {.radialAmount = 9, .singleBurstAmount = 3, .damage = 5, .projectileCooldown = 0.06f,
                                     .angles = 4},
                          .spray3 = {.radialAmount = 9, .singleBurstAmount = 2, .damage = 5, .projectileCooldown = 0.06f,
                                     .projectileSpeedOverride = 4.2f, .angles = 6}};
const BellVariant kMutated{.art = "bell_mutated", .colliderRadius = 0.61f, .shadowScale = 2.6f, .height = 0.88f,
                           .hp = 3000, .speed = 1.3f, .damage = 12, .attackCooldown = 2, .version = 2, .anchors = 5,
                           .orbSpeed = 6, .simpleAttackWavesCount = 3, .simpleAttackDamage = 13,
                           .simpleAttackProjectileCooldown = 0.16f, .simpleAttackStayDuration = 0.8f,
                           .spawnedEnemyTypes = {EnemyType::Mutated_Bat, EnemyType::Mutated_Slime},
                           .slowAttackRadialAmount = 10, .slowAttackWavesAmount = 4, .slowAttackDamage = 10,
                           .slowAttackWaveCooldown = 0.8f, .slowProjectileSpeedOverride = 2, .sineFrequency = 9,
                           .sineAmplitude = 1.5f,
                           .spray1 = {.radialAmount = 12, .singleBurstAmount = 3, .damage = 7, .projectileCooldown = 0.045f},
                           .spray2 = {.radialAmount = 10, .singleBurstAmount = 3, .damage = 7, .projectileCooldown = 0.05f,
                                      .angles = 5},
                           .spray3 = {.radialAmount = 10, .singleBurstAmount = 3, .damage = 7, .projectileCooldown = 0.05f,
                                      .projectileSpeedOverride = 4.5f, .angles = 8}};

// The returned reference points at a constant of this file, so it may be kept as long as wanted.
// The constants hold a std::vector and may be initialised at start-up, so this should not be
// called from another file's static initialiser, which could run earlier.
const BellVariant& VariantOf(BossType type) {
    switch (type) {
        case BossType::Bell_Strong: return kStrong;
        case BossType::Bell_Mutated: return kMutated;
        default: return kPlain;
    }
}

// Hopping it sways from side to side; charging it rings, shaking and swelling, its rim glowing.
std::shared_ptr<engine::AnimatorController> BellController(const std::string& art) {
    // Key times are matched to the walk clip: four frames at 6 per second last 0.666 s, and the
    // curve makes two hops in that time. The peaks at 0.166 and 0.5 fall where the second and
    // fourth frames begin, both of them the middle sprite _walk_1. Changing the frame rate or
    // count means moving these keys as well.
    auto hop = AnimationCurve({{0, 0, 0, 0}, {0.166f, 0.09f, 0, 0}, {0.333f, 0, 0, 0}, {0.5f, 0.09f, 0, 0}, {0.666f, 0, 0, 0}});
    // Two frames at 8 per second last 0.25 s, so one swell to 1.07 and back fills one loop,
    // peaking as the second frame starts. It begins and ends at 1, which keeps the loop free of a
    // jump.
    auto swell = AnimationCurve({{0, 1, 0, 0}, {0.125f, 1.07f, 0, 0}, {0.25f, 1, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Bell " + art);
    // The parameter starts at 0, so a new bell walks. The two transitions test the same bool in
    // opposite ways, so the state follows the flag in both directions; the name has to be spelled
    // the same here and wherever the flag is set.
    controller->AddParameter({"Is Charging", AnimatorParameterType::Bool, 0})
        .AddState({"Walk", Clip("walk", {Art(art + "_walk_0"), Art(art + "_walk_1"), Art(art + "_walk_2"), Art(art + "_walk_1")}, 6, true,
                                {{"", AnimatedProperty::PositionY, hop}})})
        .AddState({"Charging", Clip("charging", {Art(art + "_charge_0"), Art(art + "_charge_1")}, 8, true,
                                    {{"", AnimatedProperty::ScaleX, swell}, {"", AnimatedProperty::ScaleY, swell}})})
        .AddTransition({"Walk", "Charging", {{"Is Charging", ConditionMode::If}}})
        .AddTransition({"Charging", "Walk", {{"Is Charging", ConditionMode::IfNot}}});
    return controller;
}

// Serves both a single burst and a steady stream: a rate above zero makes the system loop, and a
// burst above zero adds one emission at time 0. Speeds are drawn between half of `speed` and all
// of it, so 3.5 gives 1.75 to 3.5. With playOnAwake off, nothing is emitted until something calls
// Play. World space leaves sparks already in the air behind when the emitter moves.
engine::ParticleSettings Sparks(int burst, float rate, float speed, float radius, int maxParticles) {
    return {.duration = 1,
            .looping = rate > 0,
            .playOnAwake = false,
            .startLifetime = {0.3f, 0.6f},
            .startSpeed = {speed * 0.5f, speed},
            .startSize = {0.06f, 0.14f},
            .startColor = {1, 0.35f, 0.12f, 1},
            .startColor2 = {1, 0.75f, 0.3f, 1},
            .drag = 3,
            .maxParticles = maxParticles,
            .simulationSpace = engine::SimulationSpace::World,
            .rateOverTime = rate,
            .bursts = burst > 0 ? std::vector<engine::ParticleBurst>{{.time = 0, .count = burst}}
                                : std::vector<engine::ParticleBurst>{},
            .shape = engine::ParticleShape::Circle,
            .radius = radius,
            .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0})};
}

engine::Prefab ExplosionTemplate() {
    return engine::Prefab("Bell Enemy Projectile Explosion", [](engine::GameObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        // A burst of 36 with no rate, so it does not loop; the limit of 48 leaves room for the
        // whole burst.
        particles.SetSettings(Sparks(36, 0, 3.5f, 0.2f, 48));
        // One above the order 58 that ShotTemplate gives to the shots.
        particles.SetSortingOrder(59);
    });
}

// Returns the orb's behaviour as its base class, which is the signature AddShot asks for;
// ShotTemplate then writes speed, lifetime and trail through that reference.
SimpleEnemyProjectileBehavior& AddOrb(engine::GameObject& root) { return root.AddComponent<EnemyBellProjectile>(); }

// Speed is the one thing that varies between the bells' orbs, so it is baked into the template: 5
// for the plain bell, 5.5 for the strong and 6 for the mutated one.
engine::Prefab OrbTemplate(float speed) {
    return ShotTemplate("Bell Enemy Projectile", {.sprite = "bell_orb", .radius = 0.2f, .speed = speed, .lifetime = 5,
                                                  .trailHead = {1, 0.4f, 0.12f, 0.8f}, .trailTail = {0.5f, 0.1f, 0.05f, 0}},
                        AddOrb);
}

// All variants share this template and its speed of 1.5; what differs between them is handed to
// the behaviour separately, as slowProjectileSpeedOverride.
engine::Prefab SpikeTemplate() {
    return ShotTemplate("Bell Enemy Spike Projectile", {.sprite = "bell_spike", .radius = 0.13f, .speed = 1.5f, .lifetime = 6,
                                                        .trailHead = {1, 0.45f, 0.15f, 0.6f}, .trailTail = {0.8f, 0.1f, 0.05f, 0}});
}

// The base speed of 3.2 is shared too; only the third spray of the strong and mutated bells names
// an override, 4.2 and 4.5.
engine::Prefab SmallShotTemplate() {
    return ShotTemplate("Bell Enemy Small Projectile", {.sprite = "bell_note", .radius = 0.09f, .speed = 3.2f, .lifetime = 4,
                                                        .trailHead = {1, 0.6f, 0.2f, 0.6f}, .trailTail = {0.9f, 0.2f, 0.05f, 0}});
}

}  // namespace

void BuildBell(BossType type, engine::GameObject& root) {
    const BellVariant& v = VariantOf(type);
    root.SetLayer(Layers::kEnemy);

    auto& shadowRenderer = AddBossShadow(root, v.shadowScale);

    // The sprite and animator sit on a child so that the hop and the swell move and scale the
    // picture alone, while the root with its collider keeps its place and size.
    engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
    auto& renderer = visual.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art(std::string(v.art) + "_walk_1"));
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.SetController(BellController(v.art));

    engine::GameObject& ring = engine::GameObject::Create("Ringing", &root.transform());
    // Raised to the bell's middle, since the root's origin lies at the rim.
    ring.transform().SetLocalPosition({0, v.height, 0});
    auto& ringing = ring.AddComponent<engine::ParticleSystem>();
    // No burst and 30 sparks a second, so this one loops until stopped. Sparks live 0.6 s at most,
    // so about 18 exist at once, well under the limit of 40. For the plain bell the circle is 0.55
    // * 1.3 = 0.715 wide in radius, just outside its collider.
    ringing.SetSettings(Sparks(0, 30, 1.6f, v.colliderRadius * 1.3f, 40));
    ringing.SetSortingOrder(2);

    // The circle's centre is at 0.8 of the height, a little below the bell's middle: 0.64 above
    // the root for the plain bell.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = v.colliderRadius, .offset = {0, v.height * 0.8f}, .isTrigger = false});
    // Gravity is switched off because the game is seen on a field where nothing falls along y.
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.mass = 20, .gravityScale = 0});

    auto& bell = root.AddComponent<EnemyBellBehavior>();
    bell.speed = v.speed;
    bell.hp = v.hp;
    bell.damage = v.damage;
    bell.canBeKickedBack = false;
    // These point at the components made above, on the root or its children; the fight reaches its
    // parts through them and not by searching the hierarchy.
    bell.rb = &body;
    bell.spriteRenderer = &renderer;
    bell.shadowSprite = &shadowRenderer;
    bell.enemyCollider = &collider;
    bell.dissolveSettings.duration = 0.8f;
    bell.animator = &animator;
    bell.ringing = &ringing;
    bell.attackCooldown = v.attackCooldown;
    bell.version = v.version;
    // The anchors fan out over the bell's head, so every orb shows before it is thrown.
    for (int k = 0; k < v.anchors; ++k) {
        // Spreads the anchors evenly from -70 to 70 degrees: three stand at -70, 0 and 70, five at
        // -70, -35, 0, 35 and 70. A lone anchor goes straight up, which also avoids dividing by
        // zero.
        float turn = v.anchors > 1 ? -70 + 140 * float(k) / float(v.anchors - 1) : 0;
        // Turns an upward arm that reaches 0.55 past the collider. For the plain bell it is 1.1
        // long, so the middle orb hangs 1.1 above the bell's middle, or 1.9 above the root, and
        // the outer ones about 1.03 to the side and 0.38 up.
        engine::Vector2 at = engine::Vector2::Rotate({0, v.colliderRadius + 0.55f}, turn);
        engine::GameObject& anchor = engine::GameObject::Create("Orb " + std::to_string(k), &root.transform());
        anchor.transform().SetLocalPosition({at.x, at.y + v.height, 0});
        // The anchors are children of the root and travel with it, so the list holds transforms,
        // not positions fixed at build time.
        bell.projectilePositions.emplace_back(anchor.transform());
    }
    bell.simpleAttackWavesCount = v.simpleAttackWavesCount;
    bell.simpleAttackDamage = v.simpleAttackDamage;
    bell.simpleAttackProjectileCooldown = v.simpleAttackProjectileCooldown;
    bell.simpleAttackStayDuration = v.simpleAttackStayDuration;
    bell.projectileTemplate = OrbTemplate(v.orbSpeed);
    bell.explosionTemplate = ExplosionTemplate();
    bell.spawnedEnemyTypes = v.spawnedEnemyTypes;
    bell.slowAttackRadialAmount = v.slowAttackRadialAmount;
    bell.slowAttackWavesAmount = v.slowAttackWavesAmount;
    bell.slowAttackDamage = v.slowAttackDamage;
    bell.slowAttackWaveCooldown = v.slowAttackWaveCooldown;
    bell.slowProjectileSpeedOverride = v.slowProjectileSpeedOverride;
    bell.sineFrequency = v.sineFrequency;
    bell.sineAmplitude = v.sineAmplitude;
    bell.spikeTemplate = SpikeTemplate();
    bell.spray1 = v.spray1;
    bell.spray2 = v.spray2;
    bell.spray3 = v.spray3;
    bell.smallProjectileTemplate = SmallShotTemplate();
}

}  // namespace Halcyon::Bossfight
