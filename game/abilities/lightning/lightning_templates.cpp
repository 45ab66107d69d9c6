/*
 * Assembles the lightning effects from sprites, particles and physics parts, and registers one
 * builder function for each template name. The two strike builders pass a StrikeLook to the shared
 * BuildStrike, so the strikes differ in appearance alone. The ball has its own builder because it
 * moves and collides, which takes a body, a trigger and a projectile behaviour. Each builder fills
 * the root it is given and hands the renderers it made to the behaviour on that root.
 */
#include "game/abilities/lightning/lightning_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/lightning/lightning_strikes.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

// The base the parts are stacked on: ball trail 59, ball 61, strike bolt 64, strike sparks 65.
constexpr int kOrder = 60;        // with the other projectiles: over enemies and characters
constexpr int kGroundOrder = 6;   // glows on the ground, under everything standing on it
// The bolt sprite is authored 5 units tall; lifted by half of that its foot is on the target.
constexpr float kBoltHalfHeight = 2.5f;
constexpr float kBallSpeed = 5.5f;     // world units per second, before the player's factor
// With both player factors at 1 a ball covers 5.5 x 0.9 = 4.95 units.
constexpr float kBallLifetime = 0.9f;  // seconds, before the player's factor

GameObject& Child(const char* name, engine::Transform& parent) {
    GameObject& o = GameObject::Create(name, &parent);
    o.SetLayer(Layers::kPlayerProjectile);
    return o;
}

engine::SpriteRenderer& Look(GameObject& o, const char* sprite, int order, Color tint = {1, 1, 1, 1}) {
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingOrder(order);
    renderer.SetColor(tint);
    return renderer;
}

// Everything that may vary between strikes; width is the bolt's horizontal scale.
struct StrikeLook {
    const char* bolt;
    Color glow;
    SparkLook sparks;
    float width;
};

// The root's origin is the struck point: the bolt stands on it and the glow is centred on it.
void BuildStrike(GameObject& root, const StrikeLook& look) {
    root.SetLayer(Layers::kPlayerProjectile);
    GameObject& bolt = Child("Bolt", root.transform());
    bolt.transform().SetLocalPosition({0, kBoltHalfHeight, 0});
    auto& strike = root.AddComponent<LightningStrikeEffect>();
    strike.bolt = &Look(bolt, look.bolt, kOrder + 4);
    // Only x is scaled. At a y scale of 2 the bolt would be 10 units tall but still lifted by 2.5,
    // putting its foot 2.5 units below the target.
    bolt.transform().SetLocalScale({look.width, 1, 1});
    strike.flash = &Look(Child("Glow", root.transform()), "soft_glow", kGroundOrder, look.glow);
    strike.sparks = &AddBurst(root.transform(), look.sparks, 18, 0.9f);
}

void BuildLightningStrike(GameObject& root) {
    BuildStrike(root, {.bolt = "lightning_bolt",
                       .glow = {0.6f, 0.85f, 1, 1},
                       .sparks = {.from = {0.85f, 0.95f, 1, 1}, .to = {0.45f, 0.7f, 1, 1}, .size = 0.1f, .sortingOrder = kOrder + 5},
                       .width = 1.4f});
}

void BuildThunderStrike(GameObject& root) {
    BuildStrike(root, {.bolt = "thunder_bolt",
                       .glow = {0.8f, 0.6f, 1, 1},
                       .sparks = {.from = {1, 0.9f, 0.5f, 1}, .to = {0.75f, 0.5f, 1, 1}, .size = 0.12f, .sortingOrder = kOrder + 5},
                       .width = 1.6f});
}

void BuildBallLightning(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    // Kinematic, so forces and contacts do not push the ball off its straight path; the trigger
    // collider reports overlaps without blocking.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.2f, .isTrigger = true});
    engine::SpriteRenderer& look = Look(root, "ball_lightning", kOrder + 1);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetSortingOrder(kOrder - 1);
    // Width and alpha both run to 0, so the tail fades out instead of ending in an edge. At speed
    // 5.5 it spans 5.5 x 0.15 = 0.825 units, about 16 points at 0.05 spacing.
    trail.SetSettings({.time = 0.15f,
                       .startWidth = 0.22f,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear({0.8f, 0.65f, 1, 0.8f}, {0.5f, 0.4f, 1, 0}),
                       .minVertexDistance = 0.05f,
                       .maxPoints = 16});
    AddHitSparks(root, {.from = {1, 0.95f, 0.6f, 1}, .to = {0.7f, 0.5f, 1, 1}, .size = 0.08f});
    auto& ball = root.AddComponent<SimplePlayerProjectileBehavior>();
    ball.speed = kBallSpeed;
    ball.lifetime = kBallLifetime;
    // This makes the ball pierce; with true it would end at the first enemy.
    ball.selfDestructOnHit = false;
    ball.spriteRenderer = &look;
    ball.trail = &trail;
}

}  // namespace

// Must run before an ability looks these names up in the registry.
void RegisterLightningTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kLightningStrikeTemplate, BuildLightningStrike));
    templates.Register(engine::Prefab(kThunderStrikeTemplate, BuildThunderStrike));
    templates.Register(engine::Prefab(kBallLightningTemplate, BuildBallLightning));
}

}  // namespace Halcyon::Abilities
