/*
 * Assembles the wasp and her mines in code from one row of numbers per variant. BuildQueenWasp
 * picks the row, hangs the shadow, aim line, sprite and sting under the root as children, then
 * adds the collider, body and behavior and copies the row into it. WaspController's shooting clip
 * raises the "Shoot" event that reaches the wasp through the handler beside the animator. The
 * mines come from the prefab made by BuildHoneyMine, which looks up the same row when it builds.
 */
#include "game/bossfight/queen_wasp/queen_wasp_templates.h"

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
#include "game/bossfight/queen_wasp/honey_mine_behavior.h"
#include "game/bossfight/queen_wasp/queen_wasp_behavior.h"
#include "game/bossfight/queen_wasp/queen_wasp_events_handler.h"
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

// The rows in VariantOf fill this by position, so adding or moving a field means changing all
// three. Neighbouring numbers convert to each other's types easily, and a slip may well compile.
struct WaspVariant {
    const char* art;
    float colliderRadius, shadowScale;
    float hp, speed, damage;
    int version;
    float chargeSpriteDistance, chargeWarningDuration, chargeMovementDuration, chargeMovementSpeed;
    int chargesWaveCount, chargesPerWave;
    float minSpeed;
    int minesPerWave, mineWaveCount, minePerShoot;
    float timeBetweenAttacks, mineDamageMultiplier, followingPlayerDuration;
    float mineRadius, mineFuse;
};

// The rows are static, so the returned reference stays valid for the whole run. Any type that is
// not the strong or mutated wasp gets the plain row.
const WaspVariant& VariantOf(BossType type) {
    static const WaspVariant plain{"queen_wasp", 0.5f, 2.0f, 650, 2.2f, 7, 1, 6, 1.0f, 0.6f, 10, 3, 3, 2, 4, 1, 1, 1.0f, 10,
                                   2.5f, 1.1f, 1.0f};
    // Version 2, so the dashes rise from minSpeed: 3, 6, 9. Six mines at two a shot take three
    // shots.
    static const WaspVariant strong{"queen_wasp_strong", 0.6f, 2.4f, 700, 2.4f, 9, 2, 7, 0.9f, 0.6f, 12, 3, 3, 3, 6, 1, 2,
                                    0.9f, 13, 2.2f, 1.2f, 0.9f};
    // Four dashes from 4 towards 14 run at 4, 6.5, 9 and 11.5. Two waves of six mines make twelve
    // a round.
    static const WaspVariant mutated{"queen_wasp_mutated", 0.55f, 2.2f, 2100, 2.6f, 12, 2, 8, 0.8f, 0.6f, 14, 3, 4, 4, 6, 2,
                                     2, 0.8f, 16, 2.0f, 1.3f, 0.8f};
    switch (type) {
        case BossType::QueenWasp_Strong: return strong;
        case BossType::QueenWasp_Mutated: return mutated;
        default: return plain;
    }
}

// Shooting: 0.25 s of the abdomen curling forward (the tell), then the thrust and the throw.
std::shared_ptr<engine::AnimatorController> WaspController(const std::string& art) {
    // Two frames share 0.45 s, so each shows for 0.225 s and the event at 0.25 s falls just after
    // the change to the thrust. The clip loops, giving one throw every 0.45 s until "IsShooting"
    // goes off.
    constexpr float kCurl = 0.25f, kThrust = 0.2f;
    auto hover = AnimationCurve({{0, 0, 0, 0}, {0.25f, 0.06f, 0, 0}, {0.5f, 0, 0, 0}});
    auto controller = std::make_shared<engine::AnimatorController>("Queen Wasp " + art);
    // The parameter names must match the ones QueenWaspBehavior hashes. Dash and Shoot both go
    // back through Fly; there is no direct way between them.
    controller->AddParameter({"IsCharging", AnimatorParameterType::Bool, 0})
        .AddParameter({"IsShooting", AnimatorParameterType::Bool, 0})
        .AddState({"Fly", Clip("fly", {Art(art + "_fly_0"), Art(art + "_fly_1")}, 14, true,
                               {{"", AnimatedProperty::PositionY, hover}})})
        .AddState({"Dash", Clip("dash", {Art(art + "_dash")}, 1, true)})
        .AddState({"Shoot", Clip("shoot", {Art(art + "_curl"), Art(art + "_shoot")}, 2 / (kCurl + kThrust), true, {},
                                 {{kCurl, "Shoot"}})})
        .AddTransition({"Fly", "Dash", {{"IsCharging", ConditionMode::If}}})
        .AddTransition({"Dash", "Fly", {{"IsCharging", ConditionMode::IfNot}}})
        .AddTransition({"Fly", "Shoot", {{"IsShooting", ConditionMode::If}}})
        .AddTransition({"Shoot", "Fly", {{"IsShooting", ConditionMode::IfNot}}});
    return controller;
}

// A single burst that waits for Play: nothing is emitted over time or on waking. Lifetime and
// speed are upper ends, so a lifetime of 0.4 and a speed of 1.5 give 0.24 to 0.4 s and 0.6 to 1.5.
// World space leaves the particles where they were thrown when the wasp moves on.
engine::ParticleSettings Puff(int burst, float speed, float lifetime, float radius, Color a, Color b) {
    return {.duration = 0.5f,
            .looping = false,
            .playOnAwake = false,
            .startLifetime = {lifetime * 0.6f, lifetime},
            .startSpeed = {speed * 0.4f, speed},
            .startSize = {0.07f, 0.18f},
            .startRotation = {0, 360},
            .rotationSpeed = {-180, 180},
            .startColor = a,
            .startColor2 = b,
            .gravity = {0, -2},
            .drag = 2.5f,
            .maxParticles = 48,
            .simulationSpace = engine::SimulationSpace::World,
            .rateOverTime = 0,
            .bursts = {{.time = 0, .count = burst}},
            .shape = engine::ParticleShape::Circle,
            .radius = radius,
            .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0})};
}

// The system sits on its own child object, which owns it; the returned reference is only for
// wiring it up.
engine::ParticleSystem& AddParticles(engine::GameObject& parent, const char* name, engine::ParticleSettings settings) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetSettings(std::move(settings));
    particles.SetSortingOrder(2);
    return particles;
}

engine::Prefab BuildHoneyMine(BossType type) {
    // The type is captured by value because the builder can run long after this function has
    // returned.
    return engine::Prefab("Honey Mine", [type](engine::GameObject& root) {
        const WaspVariant& v = VariantOf(type);
        root.SetLayer(Layers::kEnemyProjectile);
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        auto& collider = root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.3f, .isTrigger = true});
        // Stays off until Flight has landed the mine, so flying over the player does not set it
        // off.
        collider.SetEnabled(false);
        engine::GameObject& blob = engine::GameObject::Create("Blob", &root.transform());
        auto& sprite = blob.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(Art("honey_mine"));
        sprite.SetSortingOrder(30);
        // Its reach on the ground, faint, so the player sees how far a burst goes.
        engine::GameObject& reach = engine::GameObject::Create("Reach", &blob.transform());
        // A child of the blob, so it vanishes with it when Fuse switches the blob off at the
        // burst.
        auto& reachSprite = reach.AddComponent<engine::SpriteRenderer>();
        reachSprite.SetSprite(Art("honey_mine_reach"));
        reachSprite.SetSortingLayer(WorldLayers::kGroundMarks);
        reach.transform().SetLocalScale({v.mineRadius, v.mineRadius, 1});
        auto wobble = AnimationCurve({{0, 0, 0, 0}, {0.06f, 14, 0, 0}, {0.12f, -14, 0, 0}, {0.18f, 0, 0, 0}});
        auto pulse = AnimationCurve({{0, 1, 0, 0}, {0.09f, 1.18f, 0, 0}, {0.18f, 1, 0, 0}});
        auto controller = std::make_shared<engine::AnimatorController>("Honey Mine");
        // No transition leads out of Shake; a mine used again gets back to Fly through the Rebind
        // in Spawn.
        controller->AddParameter({"Land", AnimatorParameterType::Trigger})
            .AddParameter({"Shake", AnimatorParameterType::Trigger})
            .AddState({"Fly", Clip("fly", {Art("honey_mine")}, 1, true)})
            .AddState({"Landed", Clip("landed", {Art("honey_mine")}, 1, true)})
            .AddState({"Shake", Clip("shake", {Art("honey_mine_hot")}, 1, true,
                                     {{"Blob", AnimatedProperty::Rotation, wobble}, {"Blob", AnimatedProperty::ScaleY, pulse}})})
            .AddTransition({"Fly", "Landed", {{"Land", ConditionMode::If}}})
            .AddTransition({"", "Shake", {{"Shake", ConditionMode::If}}});
        auto& animator = blob.AddComponent<engine::Animator>();
        animator.SetController(controller);
        auto& mine = root.AddComponent<HoneyMineBehavior>();
        mine.animator = &animator;
        mine.mineCollider = &collider;
        mine.blobObject = &blob;
        // Hangs on the root, not the blob: Fuse deactivates the blob right after Play, and
        // particles under it would go too.
        mine.explosionParticle = &AddParticles(root, "Burst", Puff(30, 3, 0.6f, 0.3f, {1, 0.7f, 0.1f, 1}, {1, 0.9f, 0.5f, 1}));
        // Leaves with slope 2 and arrives with slope 0, so the mine shoots out and settles gently.
        // As a cubic between the two keys it gives 0.75 at half time.
        mine.movementCurve = AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
        // The same number scales the reach mark above; change both together or the mark no longer
        // follows the damage.
        mine.damageRadius = v.mineRadius;
        mine.timeTillExplosion = v.mineFuse;
    });
}

}  // namespace

void BuildQueenWasp(BossType type, engine::GameObject& root) {
    const WaspVariant& v = VariantOf(type);
    root.SetLayer(Layers::kEnemy);

    auto& shadowRenderer = AddBossShadow(root, v.shadowScale);

    engine::GameObject& line = engine::GameObject::Create("Aim Line", &root.transform());
    // The root lies at the bottom of the body circle, so this raises the line's origin to the
    // circle's centre.
    line.transform().SetLocalPosition({0, v.colliderRadius, 0});
    auto& lineSprite = line.AddComponent<engine::SpriteRenderer>();
    lineSprite.SetSprite(Art("aim_line"));
    lineSprite.SetDrawMode(engine::SpriteDrawMode::Sliced);
    // Only the width counts here: ShowLine keeps it and sets the height to the length of the line.
    lineSprite.SetSize({0.35f, 0});
    lineSprite.SetSortingLayer(WorldLayers::kGroundMarks);
    lineSprite.SetEnabled(false);

    engine::GameObject& visual = engine::GameObject::Create("Visual", &root.transform());
    auto& renderer = visual.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art(std::string(v.art) + "_fly_0"));
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    auto& animator = visual.AddComponent<engine::Animator>();
    animator.SetController(WaspController(v.art));
    // Added after the animator on the same object, because the handler's Awake looks for it there.
    auto& events = visual.AddComponent<QueenWaspEventsHandler>();

    engine::GameObject& sting = engine::GameObject::Create("Sting", &root.transform());
    // For the plain wasp this is (0.4, 0.3). As a child of the root it changes sides when the root
    // is mirrored, so mines leave from the side she faces.
    sting.transform().SetLocalPosition({v.colliderRadius * 0.8f, v.colliderRadius * 0.6f, 0});

    // Offset upwards by its own radius, the circle touches the root's position with its lowest
    // point. It is solid, not a trigger.
    auto& collider = root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = v.colliderRadius, .offset = {0, v.colliderRadius}, .isTrigger = false});
    auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.mass = 8, .gravityScale = 0});

    auto& wasp = root.AddComponent<QueenWaspBehavior>();
    wasp.speed = v.speed;
    wasp.hp = v.hp;
    wasp.damage = v.damage;
    wasp.canBeKickedBack = false;
    wasp.rb = &body;
    wasp.spriteRenderer = &renderer;
    wasp.shadowSprite = &shadowRenderer;
    wasp.enemyCollider = &collider;
    wasp.dissolveSettings.duration = 0.8f;
    wasp.animator = &animator;
    // The fence checks take the collider's radius as margin, so larger variants stop further from
    // the edge.
    wasp.fenceOffset = {v.colliderRadius, v.colliderRadius};
    wasp.version = v.version;
    wasp.chargeSprite = &lineSprite;
    wasp.chargeSpriteDistance = v.chargeSpriteDistance;
    wasp.chargeWarningDuration = v.chargeWarningDuration;
    wasp.chargeMovementDuration = v.chargeMovementDuration;
    wasp.chargeMovementSpeed = v.chargeMovementSpeed;
    wasp.chargesWaveCount = v.chargesWaveCount;
    wasp.chargesPerWave = v.chargesPerWave;
    wasp.minSpeed = v.minSpeed;
    // Placed on the sting, where Shoot also starts the mines.
    wasp.shootParticle = &AddParticles(sting, "Shot Puff", Puff(12, 1.5f, 0.4f, 0.1f, {1, 0.78f, 0.2f, 1}, {1, 1, 0.7f, 1}));
    wasp.minesPerWave = v.minesPerWave;
    wasp.mineWaveCount = v.mineWaveCount;
    wasp.minePerShoot = v.minePerShoot;
    wasp.timeBetweenAttacks = v.timeBetweenAttacks;
    // QueenWaspBehavior's Awake makes its pool from this, so it has to be set before Awake runs.
    wasp.mineTemplate = BuildHoneyMine(type);
    wasp.mineSpawnPosition = &sting.transform();
    wasp.mineDamageMultiplier = v.mineDamageMultiplier;
    wasp.followingPlayerDuration = v.followingPlayerDuration;
    // Linked last because the handler is created before the wasp exists.
    events.queenWasp = &wasp;
}

}  // namespace Halcyon::Bossfight
