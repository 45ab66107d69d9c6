/*
 * Assembles a crab boss, and the earth spike it raises, from game objects, components and animator
 * controllers built in code. BuildCrab picks a constant row of settings by boss type, makes the
 * body and children, and only then adds CrabBehavior, because that component is handed pointers to
 * the parts made before it. The fight steers the picture through two animator bools and the
 * picture answers through the ClawHit event, so those names must match the strings the behaviours
 * use. The spike is a separate template that shares the clip and dust helpers.
 */
#include "game/bossfight/crab/crab_templates.h"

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
#include "game/bossfight/crab/crab_behavior.h"
#include "game/bossfight/crab/crab_events_handler.h"
#include "game/bossfight/crab/earth_spike_behavior.h"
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

// What differs between the three crabs. Sizes are the art's; the fight's values are tuned so the
// strong crab presses harder and the mutated one also scatters spikes while it burrows.
struct CrabVariant {
    // The prefix is joined to fixed frame names, so each variant's art needs walk_0 to walk_2,
    // raise, slam, dig_0 to dig_2, mound_0 and mound_1.
    const char* art;  // sprite prefix: ART_walk_0, ART_raise, ...
    float colliderRadius;
    float shadowScale;
    float hp, speed, damage;
    float burrowedDuration, burrowedMoveSpeed;
    float chargingWavesCount, spikeSpeed, timeBetweenSpikes, spikeDamage, minDistance;
    int spreadCount;
    bool randomAttackWhileBurrow;
    float spikeStartHeight;  // above the feet: where the claws meet the ground
};

constexpr CrabVariant kPlain{.art = "crab",
                             .colliderRadius = 0.62f,
                             .shadowScale = 2.6f,
                             .hp = 900,
                             .speed = 1.5f,
                             .damage = 3,
                             .burrowedDuration = 3.5f,
                             .burrowedMoveSpeed = 2.6f,
                             .chargingWavesCount = 3,
                             .spikeSpeed = 5,
                             .timeBetweenSpikes = 0.22f,
                             .spikeDamage = 4,
                             .minDistance = 2,
                             .spreadCount = 5,
                             .randomAttackWhileBurrow = false,
                             .spikeStartHeight = 0.25f};
constexpr CrabVariant kStrong{.art = "crab_strong",
                              .colliderRadius = 0.74f,
                              .shadowScale = 3.1f,
                              .hp = 1000,
                              .speed = 1.6f,
                              .damage = 9,
                              .burrowedDuration = 4,
                              .burrowedMoveSpeed = 3,
                              .chargingWavesCount = 3,
                              .spikeSpeed = 6,
                              .timeBetweenSpikes = 0.18f,
                              .spikeDamage = 11,
                              .minDistance = 2.2f,
                              .spreadCount = 6,
                              .randomAttackWhileBurrow = false,
                              .spikeStartHeight = 0.3f};
// With the extra unit a wave gets, minDistance 2.4 makes the shortest wave 3.4 units long, about
// 0.52 s at 6.5 units a second.
constexpr CrabVariant kMutated{.art = "crab_mutated",
                               .colliderRadius = 0.68f,
                               .shadowScale = 2.9f,
                               .hp = 1050,
                               .speed = 1.7f,
                               .damage = 12,
                               .burrowedDuration = 4,
                               .burrowedMoveSpeed = 3.3f,
                               .chargingWavesCount = 4,
                               .spikeSpeed = 6.5f,
                               .timeBetweenSpikes = 0.16f,
                               .spikeDamage = 14,
                               .minDistance = 2.4f,
                               .spreadCount = 7,
                               .randomAttackWhileBurrow = true,
                               .spikeStartHeight = 0.28f};

// The reference stays valid for good, since the rows have static storage. A new crab type without
// a case here quietly gets the plain row.
const CrabVariant& VariantOf(BossType type) {
    switch (type) {
        case BossType::Crab_Strong: return kStrong;
        case BossType::Crab_Mutated: return kMutated;
        default: return kPlain;
    }
}

// Charging loops claws up (the tell, 0.4 s) then the slam (0.4 s), whose first frame is the claw
// hit; the body squashes as the claws land. Digging in shakes the crab as it sinks.
std::shared_ptr<engine::AnimatorController> CrabController(const std::string& art) {
    // The two times have to stay equal. Four frames share 0.8 s, which gives 5 a second, so the
    // two raise frames end at 0.4 s, just where ClawHit fires. With a raise of 0.6 s they would
    // end at 0.5 s, and the event would come 0.1 s into the slam.
    constexpr float kRaise = 0.4f, kSlam = 0.4f;
    // The scale drops from 1.04 at 0.38 s to 0.86 at 0.44 s, around the hit at 0.4 s, and is back
    // at 1 by 0.8 s so the loop joins without a jump.
    auto squash = AnimationCurve({{0, 1, 0, 0}, {kRaise - 0.02f, 1.04f, 0, 0}, {kRaise + 0.04f, 0.86f, 0, 0},
                                  {kRaise + kSlam, 1, 0, 0}});
    auto shake = AnimationCurve({{0, 0, 0, 0}, {0.05f, 0.05f, 0, 0}, {0.1f, -0.05f, 0, 0}, {0.15f, 0.05f, 0, 0},
                                 {0.2f, -0.05f, 0, 0}, {0.25f, 0.04f, 0, 0}, {0.3f, -0.04f, 0, 0}, {0.35f, 0, 0, 0}});
    // Like the shake, this moves the Visual child that holds the animator, not the root, so the
    // collider and the fight's positions are undisturbed.
    auto bob = AnimationCurve({{0, 0, 0, 0}, {0.19f, 0.04f, 0, 0}, {0.375f, 0, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Crab " + art);
    // Charging and Burrow are entered only from Walk, so "Is Charging" has to be off before a
    // burrow can show. Burrow and Emerge play three frames at 3 / 0.7, about 4.3 a second, to fill
    // kDigTime exactly, then move on by themselves. Clearing "Is Burrowed" during the dig goes
    // straight to Emerge, without waiting for the mound.
    controller->AddParameter({"Is Burrowed", AnimatorParameterType::Bool, 0})
        .AddParameter({"Is Charging", AnimatorParameterType::Bool, 0})
        .AddState({"Walk", Clip("walk", Frames(art, {"walk_0", "walk_1", "walk_2", "walk_1"}), 8, true,
                                {{"", AnimatedProperty::PositionY, bob}})})
        .AddState({"Charging", Clip("charging", Frames(art, {"raise", "raise", "slam", "slam"}), 4 / (kRaise + kSlam), true,
                                    {{"", AnimatedProperty::ScaleY, squash}}, {{kRaise, "ClawHit"}})})
        .AddState({"Burrow", Clip("burrow", Frames(art, {"dig_0", "dig_1", "dig_2"}), 3 / CrabBehavior::kDigTime, false,
                                  {{"", AnimatedProperty::PositionX, shake}})})
        .AddState({"Burrowed", Clip("burrowed", Frames(art, {"mound_0", "mound_1"}), 6, true)})
        .AddState({"Emerge", Clip("emerge", Frames(art, {"dig_2", "dig_1", "dig_0"}), 3 / CrabBehavior::kDigTime, false)})
        .AddTransition({"Walk", "Charging", {{"Is Charging", ConditionMode::If}}})
        .AddTransition({"Charging", "Walk", {{"Is Charging", ConditionMode::IfNot}}})
        .AddTransition({"Walk", "Burrow", {{"Is Burrowed", ConditionMode::If}}})
        .AddTransition({"Burrow", "Burrowed", {}, true, 1})
        .AddTransition({"Burrow", "Emerge", {{"Is Burrowed", ConditionMode::IfNot}}})
        .AddTransition({"Burrowed", "Emerge", {{"Is Burrowed", ConditionMode::IfNot}}})
        .AddTransition({"Emerge", "Walk", {}, true, 1});
    return controller;
}

// Earth thrown up: brown clods and pale dust, in world space so they stay where they fell.
engine::ParticleSettings Dust(int burst, float rate, float speed, float lifetime, float radius) {
    // The arguments choose the kind of effect: a positive rate loops until stopped, while a zero
    // rate with a burst gives one puff. Both fit under maxParticles: the largest burst is 40, and
    // the trail, 26 a second living at most 0.6 s, keeps about 16 alive.
    return {.duration = 0.7f,
            .looping = rate > 0,
            .playOnAwake = false,
            .startLifetime = {lifetime * 0.6f, lifetime},
            .startSpeed = {speed * 0.5f, speed},
            .startSize = {0.07f, 0.16f},
            .startRotation = {0, 360},
            .rotationSpeed = {-180, 180},
            .startColor = {0.55f, 0.4f, 0.26f, 1},
            .startColor2 = {0.78f, 0.68f, 0.52f, 1},
            .gravity = {0, -3},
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

// Puts the particle system on a child of its own, so each effect has its own height above the
// parent's origin. With playOnAwake off in Dust, it stays still until a behaviour plays it.
engine::ParticleSystem& AddDust(engine::GameObject& parent, const char* name, engine::ParticleSettings settings,
                                float height) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition({0, height, 0});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(std::move(settings));
    particles.SetSortingOrder(2);
    return particles;
}

}  // namespace

// Adds components and children without looking for existing ones, so it must run once per object.
void BuildCrab(BossType type, engine::GameObject& root) {
    const CrabVariant& v = VariantOf(type);
    root.SetLayer(Layers::kEnemy);
    engine::Sprite look = Art(std::string(v.art) + "_walk_0");

    auto& shadowRenderer = AddBossShadow(root, v.shadowScale);

    engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
    auto& renderer = visual.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(look);
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.SetController(CrabController(v.art));
    // Sits on the animator's own object because its Awake looks for the animator there. Its crab
    // reference is filled in last, once that component exists.
    auto& events = visual.AddComponent<CrabEventsHandler>();

    engine::GameObject& spikeStart = engine::GameObject::Create("Spike Start", &root.transform());
    spikeStart.transform().SetLocalPosition({0, v.spikeStartHeight, 0});

    // The centre is raised by three quarters of the radius: for the plain crab 0.62 * 0.75 =
    // 0.465, which leaves the circle reaching 0.155 below the root's origin.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = v.colliderRadius, .offset = {0, v.colliderRadius * 0.75f}, .isTrigger = false});
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.mass = 20, .gravityScale = 0});

    auto& crab = root.AddComponent<CrabBehavior>();
    crab.speed = v.speed;
    crab.hp = v.hp;
    crab.damage = v.damage;
    crab.canBeKickedBack = false;
    crab.rb = &body;
    crab.spriteRenderer = &renderer;
    crab.shadowSprite = &shadowRenderer;
    crab.enemyCollider = &collider;
    crab.dissolveSettings.duration = 0.8f;
    crab.animator = &animator;
    crab.burrowingParticle = &AddDust(root, "Burrowing", Dust(40, 0, 3, 0.7f, v.colliderRadius), 0.1f);
    // The one effect with a rate, so it is also the one that has to be stopped; the other two end
    // with their burst.
    crab.burrowingTrail = &AddDust(root, "Burrowing Trail", Dust(0, 26, 1.4f, 0.6f, v.colliderRadius * 0.7f), 0.05f);
    crab.hitParticle = &AddDust(root, "Claw Hit", Dust(24, 0, 2.4f, 0.5f, v.colliderRadius * 1.2f), 0.15f);
    // A setting added to CrabVariant has no effect until it is copied here; without that the
    // behaviour keeps its own default.
    crab.burrowedDuration = v.burrowedDuration;
    crab.burrowedMoveSpeed = v.burrowedMoveSpeed;
    crab.spikeTemplate = BuildEarthSpikeTemplate();
    crab.spikeStartPoint = &spikeStart.transform();
    crab.chargingWavesCount = v.chargingWavesCount;
    crab.spikeSpeed = v.spikeSpeed;
    crab.timeBetweenSpikes = v.timeBetweenSpikes;
    crab.spikeDamage = v.spikeDamage;
    crab.minDistance = v.minDistance;
    crab.spreadCount = v.spreadCount;
    crab.randomAttackWhileBurrow = v.randomAttackWhileBurrow;
    events.crab = &crab;
}

engine::Prefab BuildEarthSpikeTemplate() {
    return engine::Prefab(kEarthSpikeTemplate, [](engine::GameObject& root) {
        root.SetLayer(Layers::kEnemyProjectile);
        // Kinematic, so neither gravity nor a collision shifts the spike from its place.
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        auto& collider = root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = 0.2f, .isTrigger = true});
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(Art("earth_spike_3"));
        sprite.SetSortingOrder(40);
        // Four frames at 20 a second take 0.2 s, and without looping the clip rests on the
        // full-grown spike.
        auto rise = Clip("rise", {Art("earth_spike_0"), Art("earth_spike_1"), Art("earth_spike_2"), Art("earth_spike_3")}, 20,
                         false);
        // Four frames at 16 a second last 0.25 s, and the event sits at 4 / 16 = 0.25 s, the very
        // end, so the last frame is seen before the spike is put away. Without the event a sunk
        // spike would stay active.
        auto sink = Clip("sink", {Art("earth_spike_3"), Art("earth_spike_2"), Art("earth_spike_1"), Art("earth_spike_0")}, 16,
                         false, {}, {{4 / 16.0f, "OnHidden"}});
        auto controller = std::make_shared<engine::AnimatorController>("Earth Spike");
        // Nothing leads out of Hide, so a reused spike rises again only because Emerge rebinds the
        // animator.
        controller->AddParameter({"Hide", AnimatorParameterType::Trigger})
            .AddState({"Rise", rise})
            .AddState({"Hide", sink})
            .AddTransition({"", "Hide", {{"Hide", ConditionMode::If}}});
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& puff = AddDust(root, "Puff", Dust(10, 0, 1.6f, 0.45f, 0.15f), 0);

        auto& spike = root.AddComponent<EarthSpikeBehavior>();
        // The base class is a projectile; zero speed keeps the spike where it was placed.
        spike.speed = 0;
        spike.hideOnHit = false;  // it stands: a player walking into it again is hurt again
        spike.animator = &animator;
        spike.visuals = &sprite;
        spike.spikeCollider = &collider;
        spike.particle = &puff;
    });
}

}  // namespace Halcyon::Bossfight
