#include "game/abilities/projectiles/player_bolt_template.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {
constexpr float kRadius = 0.09f;   // world units: the bright core, not the halo
constexpr float kSpeed = 9;        // world units per second
constexpr float kLifetime = 2.5f;  // seconds: well past the view's half height at that speed
constexpr int kOrder = 60;         // over enemies and characters, under the health bar
}  // namespace

engine::Prefab BuildPlayerBoltTemplate() {
    return engine::Prefab(kPlayerBoltTemplate, [](engine::GameObject& root) {
        root.SetLayer(Layers::kPlayerProjectile);
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = kRadius, .isTrigger = true});
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.SetSortingOrder(kOrder - 1);
        trail.SetSettings({.time = 0.16f,
                           .startWidth = 0.13f,
                           .endWidth = 0,
                           .color = engine::Gradient::Linear({0.55f, 0.95f, 1, 0.85f}, {0.15f, 0.6f, 1, 0}),
                           .minVertexDistance = 0.04f,
                           .maxPoints = 16});
        engine::GameObject& look = engine::GameObject::Create("Look", &root.transform());
        look.SetLayer(Layers::kPlayerProjectile);
        auto& sprite = look.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::Find("player_bolt"));
        sprite.SetSortingOrder(kOrder);

        auto& bolt = root.AddComponent<SimplePlayerProjectileBehavior>();
        bolt.speed = kSpeed;
        bolt.lifetime = kLifetime;
        bolt.spriteRenderer = &sprite;
        bolt.trail = &trail;
        bolt.rotatingPart = &look.transform();
    });
}

}  // namespace Halcyon::Abilities
