/*
 * Builds the two dagger prefabs in code. Each builder gives the root a body, a trigger collider, a
 * child carrying the sprite, a trail and hit sparks, then adds the projectile behaviour and hands
 * it references to the parts it drives. The flying dagger is moved by physics, the twin dagger by
 * its own speed. RegisterDaggerTemplates files the builders under the names by which the abilities
 * fetch them in Awake.
 */
#include "game/abilities/dagger/dagger_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/dagger/flying_dagger_projectile_behavior.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::GameObject;

constexpr int kOrder = 60;  // with the bolts: over enemies and characters, under the health bar
// Together these give a reach of 8 x 0.8 = 6.4 units before the player's factors.
constexpr float kTwinSpeed = 8, kTwinLifetime = 0.8f;

const SparkLook kSteelSparks{.from = {1, 1, 1, 1}, .to = {0.75f, 0.85f, 1, 1}, .size = 0.08f};

// The sprite sits on a child object, so the behaviour can turn it while the root, which holds the
// body and the collider, keeps its own rotation.
engine::SpriteRenderer& Look(GameObject& root, const char* sprite) {
    GameObject& look = GameObject::Create("Look", &root.transform());
    look.SetLayer(Layers::kPlayerProjectile);
    auto& renderer = look.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingOrder(kOrder);
    return renderer;
}

engine::TrailRenderer& Trail(GameObject& root, engine::Color head) {
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    // One step below the sprite, 59 under 60, so the blade is drawn over its own trail.
    trail.SetSortingOrder(kOrder - 1);
    // The trail tapers to a point and fades to transparent within 0.12 seconds; behind a twin
    // dagger at speed 8 that is a streak of about 0.96 units.
    trail.SetSettings({.time = 0.12f,
                       .startWidth = 0.1f,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear(head, head.WithAlpha(0)),
                       .minVertexDistance = 0.04f,
                       .maxPoints = 16});
    return trail;
}

void BuildFlyingDagger(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    // With a scale of 1.4 the dagger is pulled down at about 9.81 x 1.4 = 13.7 units per second
    // squared.
    auto& body = root.AddComponent<engine::Rigidbody2D>(
        engine::BodySettings{.gravityScale = kDaggerGravityScale, .drag = kDaggerDrag, .falls = true});
    // A trigger reports overlaps without a physical push, so striking an enemy does not deflect
    // the toss.
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.17f, .isTrigger = true});
    engine::SpriteRenderer& look = Look(root, "flying_dagger");
    engine::TrailRenderer& trail = Trail(root, {0.85f, 0.92f, 1, 0.7f});
    AddHitSparks(root, kSteelSparks);
    auto& dagger = root.AddComponent<FlyingDaggerProjectileBehavior>();
    // Spawn applies its impulse through this reference and skips it when null, so without it the
    // dagger would never be thrown.
    dagger.physicsBody = &body;
    dagger.look = &look.transform();
    dagger.trail = &trail;
}

void BuildTwinDagger(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    // Gravity and forces do not move a kinematic body, which keeps the shot straight.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.16f, .isTrigger = true});
    engine::SpriteRenderer& look = Look(root, "twin_dagger");
    engine::TrailRenderer& trail = Trail(root, {1, 0.9f, 0.55f, 0.8f});
    AddHitSparks(root, {.from = {1, 0.95f, 0.7f, 1}, .to = {1, 0.75f, 0.3f, 1}, .size = 0.08f});
    auto& dagger = root.AddComponent<SimplePlayerProjectileBehavior>();
    dagger.speed = kTwinSpeed;
    dagger.lifetime = kTwinLifetime;
    // The dagger flies on after a hit, so one shot can strike several enemies in its path.
    dagger.selfDestructOnHit = false;
    // The look serves twice: its renderer is used to tell when the dagger has left the view, and
    // its transform is the part that turns to the shot's direction.
    dagger.spriteRenderer = &look;
    dagger.trail = &trail;
    dagger.rotatingPart = &look.transform();
}

}  // namespace

void RegisterDaggerTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kFlyingDaggerTemplate, BuildFlyingDagger));
    templates.Register(engine::Prefab(kTwinDaggerTemplate, BuildTwinDagger));
}

}  // namespace Halcyon::Abilities
