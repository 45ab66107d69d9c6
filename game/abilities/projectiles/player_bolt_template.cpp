/*
 * Describes how a bolt object is put together, leaving its look to the caller. The root carries
 * the body, trigger, trail and flight behaviour, while a child holds the sprite. The behaviour is
 * added last because it is given references to the sprite, the trail and the child.
 */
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
constexpr float kSpeed = 9;        // world units per second
// At speed 9 this allows 22.5 units of flight before the player's multipliers.
constexpr float kLifetime = 2.5f;  // seconds: well past the view's half height at that speed
constexpr int kOrder = 60;         // over enemies and characters, under the health bar
}  // namespace

engine::Prefab BuildBoltTemplate(const BoltLook& look) {
    // The look is captured by value, so the recipe does not depend on the caller's object, which
    // in BuildPlayerBoltTemplate is a temporary.
    return engine::Prefab(look.templateName, [look](engine::GameObject& root) {
        root.SetLayer(Layers::kPlayerProjectile);
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = look.radius, .isTrigger = true});
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        // One below the sprite, so the bolt is drawn over its own trail.
        trail.SetSortingOrder(kOrder - 1);
        trail.SetSettings({.time = 0.16f,
                           .startWidth = look.trailWidth,
                           .endWidth = 0,
                           .color = engine::Gradient::Linear(look.trailHead, look.trailTail),
                           .minVertexDistance = 0.04f,
                           .maxPoints = 16});
        // Turning this child along the flight leaves the root, with its collider and trail,
        // unrotated.
        engine::GameObject& lookObject = engine::GameObject::Create("Look", &root.transform());
        lookObject.SetLayer(Layers::kPlayerProjectile);
        auto& sprite = lookObject.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::Find(look.sprite));
        sprite.SetSortingOrder(kOrder);

        auto& bolt = root.AddComponent<SimplePlayerProjectileBehavior>();
        bolt.speed = kSpeed;
        bolt.lifetime = kLifetime;
        bolt.spriteRenderer = &sprite;
        bolt.trail = &trail;
        bolt.rotatingPart = &lookObject.transform();
    });
}

// The trail is 0.13 wide at the bolt, narrower than the trigger's 0.18 diameter, and its colour
// fades to zero alpha at the tail.
engine::Prefab BuildPlayerBoltTemplate() {
    return BuildBoltTemplate({.templateName = kPlayerBoltTemplate,
                              .sprite = "player_bolt",
                              .radius = 0.09f,
                              .trailWidth = 0.13f,
                              .trailHead = {0.55f, 0.95f, 1, 0.85f},
                              .trailTail = {0.15f, 0.6f, 1, 0}});
}

}  // namespace Halcyon::Abilities
