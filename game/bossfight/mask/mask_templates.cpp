/*
 * Builds the mask boss, its hand and its shots out of engine objects, with the numbers of each
 * variant kept in a table. BuildMask picks the variant, assembles sprite, animator, collider and
 * body, then fills EnemyMaskBehavior and gives it the two projectile prefabs. The animation clips
 * carry game logic as well: their events fire the rings and end a hand's rise and sink. Those
 * events pass through a relay that sits beside the Animator and has to be wired to its behaviour.
 */
#include "game/bossfight/mask/mask_templates.h"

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
#include "engine/render/trail_renderer.h"
#include "game/bossfight/boss_look.h"
#include "game/bossfight/mask/mask_behavior.h"
#include "game/bossfight/mask/mask_events_handler.h"
#include "game/bossfight/mask/mask_hand_behavior.h"
#include "game/bossfight/mask/mask_projectile.h"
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

// A shot's trail and shadow are drawn at 57 and 56, both counted down from this.
constexpr int kShotOrder = 58;  // over enemies and characters, under the player's bolts

// What differs between the three masks. The charge clip's length sets how many rings one charge
// fires: attackCooldown over it, rounded up.
struct MaskVariant {
    const char* art;  // sprite prefix: ART_float_0, ART_tell, ART_burst
    // The collider radius also places the collider's centre and sets the height and spread of the
    // charge sparks.
    float colliderRadius, shadowScale;
    float hp, speed, damage;
    int version, handCount, projectilesPerWave;
    float timeBetweenHands, attackCooldown, handDamage;
    float chargeClip;  // seconds: the tell, then the burst that fires a ring
    bool bouncingShots;
    Color sparks;
};

// Its charge lasts 3 seconds over a 1.5-second clip, so the rings leave about 0.9 and 2.4 seconds
// in.
constexpr MaskVariant kPlain{.art = "mask",
                             .colliderRadius = 0.55f,
                             .shadowScale = 2.2f,
                             .hp = 1700,
                             .speed = 1.2f,
                             .damage = 7,
                             .version = 1,
                             .handCount = 3,
                             .projectilesPerWave = 12,
                             .timeBetweenHands = 0.7f,
                             .attackCooldown = 3,
                             .handDamage = 9,
                             .chargeClip = 1.5f,
                             .bouncingShots = false,
                             .sparks = {1, 0.55f, 0.2f, 1}};
// Fourteen shots stand about 25.7 degrees apart, and the 1-second clip ends its tell at 0.6.
constexpr MaskVariant kStrong{.art = "mask_strong",
                              .colliderRadius = 0.66f,
                              .shadowScale = 2.7f,
                              .hp = 1750,
                              .speed = 1.3f,
                              .damage = 10,
                              .version = 2,
                              .handCount = 4,
                              .projectilesPerWave = 14,
                              .timeBetweenHands = 0.6f,
                              .attackCooldown = 2.6f,
                              .handDamage = 12,
                              .chargeClip = 1.0f,
                              .bouncingShots = true,
                              .sparks = {1, 0.8f, 0.25f, 1}};
// Five hands half a second apart hold it still for 2.5 seconds; in a 2.3-second charge the
// 0.8-second clip fires at about 0.48, 1.28 and 2.08.
constexpr MaskVariant kMutated{.art = "mask_mutated",
                               .colliderRadius = 0.6f,
                               .shadowScale = 2.5f,
                               .hp = 2200,
                               .speed = 1.45f,
                               .damage = 13,
                               .version = 1,
                               .handCount = 5,
                               .projectilesPerWave = 16,
                               .timeBetweenHands = 0.5f,
                               .attackCooldown = 2.3f,
                               .handDamage = 15,
                               .chargeClip = 0.8f,
                               .bouncingShots = true,
                               .sparks = {0.8f, 0.4f, 1, 1}};

// A type without its own case gets the plain mask.
const MaskVariant& VariantOf(BossType type) {
    switch (type) {
        case BossType::Mask_Strong: return kStrong;
        case BossType::Mask_Mutated: return kMutated;
        default: return kPlain;
    }
}

// Floating, the mask bobs; charging, the first 60 % of the clip is the tell (the eyes flare and
// the mask swells), the rest the burst, whose first frame fires the ring.
std::shared_ptr<engine::AnimatorController> MaskController(const MaskVariant& v) {
    // The swell's peak and the ring event both use this value; the burst picture comes from the
    // frame list below, three tells out of five, so the 0.6 and that list have to change together.
    const float tell = v.chargeClip * 0.6f;
    // Ends at the height it starts from, and its 1 second matches two frames at 2 per second, so
    // the loop shows no jump.
    auto bob = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.08f, 0, 0}, {1, 0, 0, 0}});
    // For a 1.5-second clip the scale rises to 1.12 at 0.9, snaps to 0.92 at 0.96 and is back at 1
    // by 1.5. The keys stay in order only while the clip is longer than 0.15 seconds.
    auto swell = AnimationCurve({{0, 1, 0, 0}, {tell, 1.12f, 0, 0}, {tell + 0.06f, 0.92f, 0, 0}, {v.chargeClip, 1, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>(std::string("Mask ") + v.art);
    // Five frames at 5 / chargeClip per second fill the clip exactly: at 1.5 seconds the fourth,
    // the first burst, starts at 0.9, together with WaveAttack. The charging clip loops, so it
    // fires again each round until the parameter goes false. The parameter's name has to match the
    // one EnemyMaskBehavior hashes.
    controller->AddParameter({"Is Charging", AnimatorParameterType::Bool, 0})
        .AddState({"Float", Clip("float", Frames(v.art, {"float_0", "float_1"}), 2, true, {{"", AnimatedProperty::PositionY, bob}})})
        .AddState({"Charging", Clip("charging", Frames(v.art, {"tell", "tell", "tell", "burst", "burst"}), 5 / v.chargeClip, true,
                                    {{"", AnimatedProperty::ScaleX, swell}, {"", AnimatedProperty::ScaleY, swell}},
                                    {{tell, "WaveAttack"}})})
        .AddTransition({"Float", "Charging", {{"Is Charging", ConditionMode::If}}})
        .AddTransition({"Charging", "Float", {{"Is Charging", ConditionMode::IfNot}}});
    return controller;
}

// Serves two uses: a rate above zero makes a looping stream, a burst count makes a single puff.
// Neither starts by itself, so the owner has to call Play.
engine::ParticleSettings Sparks(Color color, int burst, float rate, float speed, float lifetime, float radius,
                                engine::Vector2 gravity) {
    // Speed and lifetime are upper ends: 0.5 seconds gives 0.3 to 0.5. The cap of 64 leaves room,
    // since 30 a second living 0.5 seconds come to about 15.
    return {.duration = 0.6f,
            .looping = rate > 0,
            .playOnAwake = false,
            .startLifetime = {lifetime * 0.6f, lifetime},
            .startSpeed = {speed * 0.5f, speed},
            .startSize = {0.06f, 0.14f},
            .startRotation = {0, 360},
            .rotationSpeed = {-180, 180},
            .startColor = color,
            .startColor2 = {1, 1, 0.85f, 1},
            .gravity = gravity,
            .drag = 2,
            .maxParticles = 64,
            .simulationSpace = engine::SimulationSpace::World,
            .rateOverTime = rate,
            .bursts = burst > 0 ? std::vector<engine::ParticleBurst>{{.time = 0, .count = burst}}
                                : std::vector<engine::ParticleBurst>{},
            .shape = engine::ParticleShape::Circle,
            .radius = radius,
            .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0})};
}

engine::ParticleSystem& AddParticles(engine::GameObject& parent, const char* name, engine::ParticleSettings settings,
                                     float height) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition({0, height, 0});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(std::move(settings));
    particles.SetSortingOrder(2);
    return particles;
}

engine::SpriteRenderer& AddSprite(engine::GameObject& parent, const char* name, const std::string& sprite, int order) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

}  // namespace

void BuildMask(BossType type, engine::GameObject& root) {
    const MaskVariant& v = VariantOf(type);
    root.SetLayer(Layers::kEnemy);

    auto& shadowRenderer = AddBossShadow(root, v.shadowScale);

    // The picture and its Animator sit on a child, so bob and swell leave the root's position,
    // body and collider alone.
    engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
    auto& renderer = visual.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art(std::string(v.art) + "_float_0"));
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.SetController(MaskController(v));
    // Has to share the Animator's object, because its Awake looks for the Animator there.
    auto& events = visual.AddComponent<EnemyMaskEventsrHandler>();

    // At radius 0.55 the centre is 0.605 up, which leaves the circle's lowest point just above the
    // root.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{
        .radius = v.colliderRadius, .offset = {0, v.colliderRadius * 1.1f}, .isTrigger = false});
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.mass = 20, .gravityScale = 0});

    auto& mask = root.AddComponent<EnemyMaskBehavior>();
    mask.speed = v.speed;
    mask.hp = v.hp;
    mask.damage = v.damage;
    mask.canBeKickedBack = false;
    mask.rb = &body;
    mask.spriteRenderer = &renderer;
    mask.shadowSprite = &shadowRenderer;
    mask.enemyCollider = &collider;
    mask.dissolveSettings.duration = 0.8f;
    mask.animator = &animator;
    // Speed -1.6 draws the sparks inward from a circle of radius 0.88 for the plain mask, set at
    // the height of the collider's centre; none travels more than 0.8 units in its 0.5 seconds.
    mask.chargeParticle = &AddParticles(root, "Charge Sparks",
                                        Sparks(v.sparks, 0, 30, -1.6f, 0.5f, v.colliderRadius * 1.6f, {0, 0}),
                                        v.colliderRadius * 1.1f);
    mask.version = v.version;
    // Both templates and projectilesPerWave have to be set before the mask's Awake, which builds
    // its pools from them and logs an error for a missing template.
    mask.projectileTemplate = BuildMaskProjectileTemplate(v.bouncingShots);
    mask.handTemplate = BuildMaskHandTemplate();
    mask.handCount = v.handCount;
    mask.timeBetweenHands = v.timeBetweenHands;
    mask.attackCooldown = v.attackCooldown;
    mask.projectilesPerWave = v.projectilesPerWave;
    mask.handDamage = v.handDamage;
    // Without this link the charge plays but its events reach nobody and no ring is fired.
    events.mask = &mask;
}

// The hand comes up out of the ground (0.45 s: the tell), sweeps open-palmed, and sinks again.
engine::Prefab BuildMaskHandTemplate() {
    return engine::Prefab(kMaskHandTemplate, [](engine::GameObject& root) {
        // Frame rates and event times both come from these lengths, so each event falls on its
        // clip's end: 4 frames in 0.45 seconds, 3 in 0.3.
        constexpr float kRise = 0.45f, kSink = 0.3f;
        root.SetLayer(Layers::kEnemyProjectile);
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = 0.42f, .offset = {0, 0.4f}, .isTrigger = true});
        engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
        auto& sprite = visual.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(Art("mask_hand_sweep"));
        sprite.SetSortingOrder(40);
        auto controller = std::make_shared<engine::AnimatorController>("Mask Hand");
        // Rise goes to Sweep by itself when its clip is over, while the Hide state waits for the
        // trigger and can be entered from whatever state plays. HandAppeared starts the tween and
        // HandHidden disables the hand, so dropping either event would leave the hand stuck in
        // that stage.
        controller->AddParameter({"Hide", AnimatorParameterType::Trigger})
            .AddState({"Rise", Clip("rise", Frames("mask_hand", {"rise_0", "rise_1", "rise_2", "rise_2"}), 4 / kRise, false, {},
                                    {{kRise, "HandAppeared"}})})
            .AddState({"Sweep", Clip("sweep", Frames("mask_hand", {"sweep"}), 1, true)})
            .AddState({"Hide", Clip("sink", Frames("mask_hand", {"rise_2", "rise_1", "rise_0"}), 3 / kSink, false, {},
                                    {{kSink, "HandHidden"}})})
            .AddTransition({"Rise", "Sweep", {}, true, 1})
            .AddTransition({"", "Hide", {{"Hide", ConditionMode::If}}});
        auto& animator = visual.AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& events = visual.AddComponent<HandEventsHandler>();

        auto& hand = root.AddComponent<EnemyMaskHandBehavior>();
        hand.speed = 0;       // the sweep is a tween
        hand.lifetime = 20;   // far past any sweep: a hand ends by sinking
        hand.hideOnHit = false;  // it sweeps on through the player
        hand.animator = &animator;
        hand.riseParticle = &AddParticles(root, "Rise Dust",
                                          Sparks({0.55f, 0.4f, 0.26f, 1}, 18, 0, 2, 0.5f, 0.35f, {0, -3}), 0.05f);
        events.hand = &hand;
    });
}

// A glowing orb with a short trail over a ground shadow; the bouncing kind is gold-rimmed.
engine::Prefab BuildMaskProjectileTemplate(bool bouncing) {
    const char* name = bouncing ? kMaskBouncingProjectileTemplate : kMaskProjectileTemplate;
    return engine::Prefab(name, [bouncing](engine::GameObject& root) {
        root.SetLayer(Layers::kEnemyProjectile);
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.13f, .isTrigger = true});
        // At 3.6 units a second a 0.3-second trail is 1.08 long, about 22 points at 0.05 apart,
        // inside the limit of 24.
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.SetSortingOrder(kShotOrder - 1);
        Color head = bouncing ? Color{1, 0.8f, 0.3f, 0.8f} : Color{1, 0.4f, 0.2f, 0.8f};
        trail.SetSettings({.time = 0.3f,
                           .startWidth = 0.2f,
                           .endWidth = 0,
                           .color = engine::Gradient::Linear(head, {0.7f, 0.1f, 0.1f, 0}),
                           .minVertexDistance = 0.05f,
                           .maxPoints = 24});
        // Shadow and orb are separate children: Face turns each about its own origin, so the
        // shadow stays 0.25 below the orb whichever way the shot flies.
        auto& shadow = AddSprite(root, "Shadow", "mask_orb_shadow", kShotOrder - 2);
        shadow.transform().SetLocalPosition({0, -0.25f, 0});
        auto& visuals = AddSprite(root, "Visuals", bouncing ? "mask_orb_bouncing" : "mask_orb", kShotOrder);

        auto& shot = root.AddComponent<EnemyMaskProjectile>();
        // A straight shot reaches at most 14.4 units; a bouncing one covers up to 11.2 and starts
        // that lifetime afresh on its bounce.
        shot.speed = bouncing ? 3.2f : 3.6f;
        shot.lifetime = bouncing ? 3.5f : 4;
        shot.trail = &trail;
        shot.visuals = &visuals;
        shot.shadow = &shadow;
        shot.reflect = bouncing;
    });
}

}  // namespace Halcyon::Bossfight
