/*
 * Builds the void boss and its black holes in code, from one table of settings per variant.
 * BuildVoid looks up the variant, assembles the boss on the given root and hands it a hole prefab,
 * whose builder looks up the same variant again when it runs. The animator controllers are built
 * here too, and their parameter, event and child names are the link to the behaviours: a name
 * changed on one side only breaks the animation or its relay without a compile error.
 */
#include "game/bossfight/void/void_templates.h"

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
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/void/void_behavior.h"
#include "game/bossfight/void/void_black_hole_behavior.h"
#include "game/bossfight/void/void_events_handler.h"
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

// What differs between the three voids. The strong void opens more and harder holes; the mutated
// one also summons its mutated shades and fires denser rings.
struct VoidVariant {
    const char* art;   // sprite prefix: ART_idle_0, ART_charge, ...
    const char* hole;  // the hole's sprite prefix
    // The collider radius also places the collider and the teleport burst; holeScale scales a
    // whole hole, its hurting disc and rim included.
    float colliderRadius, shadowScale, holeScale;
    float hp, damage;
    float blackHoleDamage;
    int blackHoleAmount;
    float timeBetweenShadeSpawn;
    std::vector<Enemy::EnemyType> spawned;
    // Damage of one shot before the stage's factor: 9 under a factor of 2 hits for 18.
    float projectileDamage;
    // Shots fired per charge, and the number of divisions of the circle. They are equal in each
    // variant here, so every ring closes: 10 shots at 36 degrees or 12 at 30.
    int projectileWaves, projectilePerWave;
    Color glow, glow2;  // its particles
};

// The variants are function statics, so the returned reference stays valid for the whole run and
// callers may keep it.
const VoidVariant& VariantOf(BossType type) {
    // The values are positional and must follow the field order. Here: radius 0.55, shadow 2.2,
    // hole scale 1, 800 hp, damage 7, hole damage 5, 5 holes, 2 between shades, then the summoned
    // types, shot damage 9, 10 shots, 10 divisions and the two colours.
    static const VoidVariant plain{"void", "black_hole", 0.55f, 2.2f, 1.0f, 800, 7, 5, 5, 2, {Enemy::EnemyType::Shade}, 9, 10, 10,
                                   {0.62f, 0.3f, 1, 1}, {0.95f, 0.75f, 1, 1}};
    static const VoidVariant strong{"void_strong", "black_hole_strong", 0.66f, 2.6f, 1.15f, 1000, 9, 7, 6, 1.7f,
                                    {Enemy::EnemyType::Shade}, 11, 12, 12, {0.25f, 0.45f, 1, 1}, {0.7f, 0.9f, 1, 1}};
    static const VoidVariant mutated{"void_mutated", "black_hole_mutated", 0.6f, 2.4f, 1.1f, 2100, 12, 9, 6, 1.5f,
                                     {Enemy::EnemyType::Shade, Enemy::EnemyType::Mutated_Shade}, 13, 12, 12,
                                     {1, 0.22f, 0.32f, 1}, {1, 0.7f, 0.5f, 1}};
    switch (type) {
        case BossType::Void_Strong: return strong;
        case BossType::Void_Mutated: return mutated;
        default: return plain;
    }
}

// Floating bobs it; teleporting folds it into a thin slit (the jump at the fold, 0.35 s in) and
// opens it out again; charging raises its arms with the eyes and hands blazing, a shiver on top.
std::shared_ptr<engine::AnimatorController> VoidController(const std::string& art) {
    // The fold is halfway through the teleport. Its clip has two frames at 2 / 0.7, about 2.86 a
    // second, which makes it last 0.7 s like the curves.
    constexpr float kFold = 0.35f, kTeleport = 0.7f;
    auto bob = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.08f, 0, 0}, {1, 0, 0, 0}});
    // Width drops to 5% at 0.35 s while the height curve below reaches 150%, so the sprite is at
    // its thinnest when the Teleport event fires.
    auto fold = AnimationCurve({{0, 1, 0, 0}, {kFold, 0.05f, 0, 0}, {kTeleport, 1, 0, 0}});
    auto stretch = AnimationCurve({{0, 1, 0, 0}, {kFold, 1.5f, 0, 0}, {kTeleport, 1, 0, 0}});
    // Swings 0.03 to each side and is back at 0 after 0.15 s, so a repeat starts without a jump.
    auto shiver = AnimationCurve({{0, 0, 0, 0}, {0.05f, 0.03f, 0, 0}, {0.1f, -0.03f, 0, 0}, {0.15f, 0, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Void " + art);
    // The Teleport clip returns to Float when it ends, with no condition. Charging is entered from
    // Float and held while "Is Charging" is true, so a charge requested during a teleport shows
    // only after the return to Float.
    controller->AddParameter({"Teleport", AnimatorParameterType::Trigger})
        .AddParameter({"Is Charging", AnimatorParameterType::Bool, 0})
        .AddState({"Float", Clip("float", {Art(art + "_idle_0"), Art(art + "_idle_1")}, 3, true,
                                 {{"", AnimatedProperty::PositionY, bob}})})
        .AddState({"Teleport", Clip("teleport", {Art(art + "_vanish"), Art(art + "_vanish")}, 2 / kTeleport, false,
                                    {{"", AnimatedProperty::ScaleX, fold}, {"", AnimatedProperty::ScaleY, stretch}},
                                    {{kFold, "Teleport"}})})
        .AddState({"Charging", Clip("charging", {Art(art + "_charge"), Art(art + "_charge_1")}, 8, true,
                                    {{"", AnimatedProperty::PositionX, shiver}})})
        .AddTransition({"", "Teleport", {{"Teleport", ConditionMode::If}}})
        .AddTransition({"Teleport", "Float", {}, true, 1})
        .AddTransition({"Float", "Charging", {{"Is Charging", ConditionMode::If}}})
        .AddTransition({"Charging", "Float", {{"Is Charging", ConditionMode::IfNot}}});
    return controller;
}

// Opening swells the rim out of a point; it turns while open; closing draws it in, then Hidden.
std::shared_ptr<engine::AnimatorController> HoleController(const std::string& art) {
    // kClose times the shrinking, the fading and the Hidden event alike; an event placed earlier
    // would deactivate the hole before it had faded out.
    constexpr float kOpen = 0.35f, kClose = 0.4f;
    auto open = AnimationCurve({{0, 0.05f, 0, 0}, {kOpen, 1, 0, 0}});
    auto close = AnimationCurve({{0, 1, 0, 0}, {kClose, 0.02f, 0, 0}});
    // One full turn in 2 s, 180 degrees a second; ending on a whole turn lets the loop repeat
    // without a visible jump.
    auto spin = AnimationCurve({{0, 0, 0, 0}, {2, -360, 0, 0}});
    auto fade = AnimationCurve({{0, 1, 0, 0}, {kClose, 0, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Black Hole " + art);
    // "Hide" is the trigger VoidBlackHoleBehavior::Hide sets by hash, and "Hidden" is the event
    // name BlackHoleEventsHandler compares. The "Rim" curves find their target by the name of the
    // child made in BuildBlackHole.
    controller->AddParameter({"Hide", AnimatorParameterType::Trigger})
        .AddState({"Open", Clip("open", {Art(art + "_core")}, 1, false,
                                {{"Rim", AnimatedProperty::ScaleX, open}, {"Rim", AnimatedProperty::ScaleY, open}})})
        .AddState({"Swirl", Clip("swirl", {Art(art + "_core")}, 1, true, {{"Rim", AnimatedProperty::Rotation, spin}})})
        .AddState({"Hide", Clip("hide", {Art(art + "_core")}, 1, false,
                                {{"Rim", AnimatedProperty::ScaleX, close}, {"Rim", AnimatedProperty::ScaleY, close},
                                 {"", AnimatedProperty::ColorAlpha, fade}},
                                {{kClose, "Hidden"}})})
        .AddTransition({"Open", "Swirl", {}, true, 1})
        .AddTransition({"", "Hide", {{"Hide", ConditionMode::If}}});
    return controller;
}

// One burst with no steady emission, played on request because playOnAwake is off. Lifetime and
// speed spread downward from the given values: 0.6 s gives 0.36 to 0.6 s. A negative speed turns
// the sparks inward. A burst above maxParticles, 64, would be cut short.
engine::ParticleSettings Sparks(const VoidVariant& v, int burst, float speed, float lifetime, float radius) {
    return {.duration = 0.6f,
            .looping = false,
            .playOnAwake = false,
            .startLifetime = {lifetime * 0.6f, lifetime},
            .startSpeed = {speed * 0.4f, speed},
            .startSize = {0.06f, 0.15f},
            .startRotation = {0, 360},
            .rotationSpeed = {-240, 240},
            .startColor = v.glow,
            .startColor2 = v.glow2,
            .gravity = {0, 0},
            .drag = 3,
            .maxParticles = 64,
            .simulationSpace = engine::SimulationSpace::World,
            .rateOverTime = 0,
            .bursts = {{.time = 0, .count = burst}},
            .shape = engine::ParticleShape::Circle,
            .radius = radius,
            .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0})};
}

// The sparks get a child object of their own so they can sit at `height` above the parent's
// origin; the caller keeps the returned system to play it.
engine::ParticleSystem& AddSparks(engine::GameObject& parent, const char* name, engine::ParticleSettings settings, float height) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition({0, height, 0});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(std::move(settings));
    particles.SetSortingOrder(2);
    return particles;
}

engine::Prefab BuildBlackHole(BossType type) {
    // Only the type is captured, so the builder doesn't depend on BuildVoid's locals and can run
    // long after it has returned.
    return engine::Prefab("Void Black Hole", [type](engine::GameObject& root) {
        const VoidVariant& v = VariantOf(type);
        root.SetLayer(Layers::kEnemyProjectile);
        // The scale also applies to the collider and the rim: the strong hole's 0.5 radius becomes
        // 0.575 in the world.
        root.transform().SetLocalScale({v.holeScale, v.holeScale, 1});
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        // The hurting disc is the dark core: the rim around it is the warning.
        root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.5f, .isTrigger = true});
        // The core's renderer sits on the root and is the one given to the hole, so Area()
        // measures the core and leaves the wider rim out.
        auto& core = root.AddComponent<engine::SpriteRenderer>();
        core.SetSprite(Art(std::string(v.hole) + "_core"));
        core.SetSortingLayer(WorldLayers::kGroundMarks);
        core.SetSortingOrder(1);
        // The rim is a separate child so that it can swell, turn and shrink while the root's scale
        // and collider stay as they are.
        engine::GameObject& rim = engine::GameObject::Create("Rim", &root.transform());
        auto& rimSprite = rim.AddComponent<engine::SpriteRenderer>();
        rimSprite.SetSprite(Art(std::string(v.hole) + "_rim"));
        rimSprite.SetSortingLayer(WorldLayers::kGroundMarks);
        rimSprite.SetSortingOrder(2);
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetController(HoleController(v.hole));
        // Added to the same object as the animator, because its Awake looks for the Animator
        // there.
        auto& events = root.AddComponent<BlackHoleEventsHandler>();

        auto& hole = root.AddComponent<VoidBlackHoleBehavior>();
        hole.animator = &animator;
        hole.spriteRenderer = &core;
        // The longest sparks live 0.6 s, as long as kChargeTime, and their negative speed draws
        // them towards the centre before the ring leaves it.
        hole.chargeParticle = &AddSparks(root, "Charge", Sparks(v, 30, -1.6f, 0.6f, 0.9f), 0);
        hole.projectileDamage = v.projectileDamage;
        hole.projectileWaves = v.projectileWaves;
        hole.projectilePerWave = v.projectilePerWave;
        events.blackHole = &hole;
    });
}

}  // namespace

void BuildVoid(BossType type, engine::GameObject& root) {
    const VoidVariant& v = VariantOf(type);
    root.SetLayer(Layers::kEnemy);

    auto& shadowRenderer = AddBossShadow(root, v.shadowScale);

    // The animator works on this child, so bobbing, folding and shivering move only the picture
    // and leave the root's body and collider alone.
    engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
    auto& renderer = visual.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art(std::string(v.art) + "_idle_0"));
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.SetController(VoidController(v.art));
    auto& events = visual.AddComponent<VoidEventsHandler>();

    // Raised by its own radius, the circle rests on the root's origin: the plain void's spans
    // heights 0 to 1.1.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = v.colliderRadius, .offset = {0, v.colliderRadius}, .isTrigger = false});
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.mass = 20, .gravityScale = 0});

    auto& boss = root.AddComponent<VoidBehavior>();
    boss.speed = 0;
    boss.hp = v.hp;
    boss.damage = v.damage;
    boss.canBeKickedBack = false;
    boss.rb = &body;
    boss.spriteRenderer = &renderer;
    boss.shadowSprite = &shadowRenderer;
    boss.enemyCollider = &collider;
    boss.dissolveSettings.duration = 0.8f;
    boss.animator = &animator;
    // 36 sparks start around the collider's centre, on a circle of its radius, and fly outward.
    boss.teleportParticle = &AddSparks(root, "Teleport Burst", Sparks(v, 36, 2.6f, 0.5f, v.colliderRadius), v.colliderRadius);
    boss.blackHoleTemplate = BuildBlackHole(type);
    boss.projectileTemplate = BuildEnemyProjectileTemplate();
    boss.blackHoleDamage = v.blackHoleDamage;
    boss.blackHoleAmount = v.blackHoleAmount;
    boss.timeBetweenShadeSpawn = v.timeBetweenShadeSpawn;
    boss.spawnedEnemyTypes = v.spawned;
    // Linked last, once the boss exists; while this reference is empty the handler drops Teleport
    // events.
    events.boss = &boss;
}

}  // namespace Halcyon::Bossfight
