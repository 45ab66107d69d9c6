/*
 * Builds the prefabs for enemy shots and for the warning circle on the ground. ShotTemplate holds
 * the parts common to every shot, and the two enemy projectile builders only fill in a ShotLook
 * for it; bosses can do the same and add a behaviour of their own.
 */
#include "game/bossfight/bossfight_templates.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/foundation/physics_layers.h"
#include "game/world/world_layers.h"

namespace Halcyon::Bossfight {
namespace {

constexpr int kProjectileOrder = 58;  // over enemies and characters, under the player's bolts

}  // namespace

engine::Prefab ShotTemplate(const char* name, ShotLook look, AddShot addShot) {
    // The lambda outlives this call, so it captures by value. Only the pointer of look.sprite is
    // copied, so the name must stay alive as long as the prefab; string literals do.
    return engine::Prefab(name, [look, addShot](engine::GameObject& root) {
        root.SetLayer(Layers::kEnemyProjectile);
        // Kinematic, so forces and gravity do not move the shot, and its circle is a trigger, so
        // it overlaps others without pushing them.
        root.AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = look.radius, .isTrigger = true});
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.SetSortingOrder(kProjectileOrder - 1);
        // The trail starts at 1.6 times the trigger's radius, 0.208 for a radius of 0.13, and
        // narrows to nothing.
        trail.SetSettings({.time = 0.35f,
                           .startWidth = look.radius * 1.6f,
                           .endWidth = 0,
                           .color = engine::Gradient::Linear(look.trailHead, look.trailTail),
                           .minVertexDistance = 0.05f,
                           .maxPoints = 24});
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::Find(look.sprite));
        sprite.SetSortingOrder(kProjectileOrder);

        // The function must add its behaviour to this same root, since speed, lifetime and trail
        // are written to whatever it returns.
        SimpleEnemyProjectileBehavior& shot = addShot ? addShot(root) : root.AddComponent<SimpleEnemyProjectileBehavior>();
        shot.speed = look.speed;
        shot.lifetime = look.lifetime;
        shot.trail = &trail;
    });
}

engine::Prefab BuildEnemyProjectileTemplate() {
    return ShotTemplate(kEnemyProjectileTemplate, {.sprite = "danger_ember",
                                                   .radius = 0.13f,
                                                   .speed = 3.5f,
                                                   .lifetime = 4,
                                                   .trailHead = {1, 0.45f, 0.15f, 0.8f},
                                                   .trailTail = {0.8f, 0.1f, 0.05f, 0}});
}

engine::Prefab BuildWavyEnemyProjectileTemplate() {
    return ShotTemplate(kWavyEnemyProjectileTemplate, {.sprite = "danger_wisp",
                                                       .radius = 0.12f,
                                                       .speed = 2.5f,
                                                       .lifetime = 5,
                                                       .trailHead = {0.75f, 0.35f, 1, 0.8f},
                                                       .trailTail = {0.35f, 0.1f, 0.6f, 0}});
}

engine::Prefab BuildWarningCircleTemplate() {
    return engine::Prefab(kWarningCircleTemplate, [](engine::GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::Find("warning_circle"));
        sprite.SetDrawMode(engine::SpriteDrawMode::Sliced);
        // In sliced mode the size set here decides how large the sprite is drawn, so the circle
        // shows nothing until it is given one.
        sprite.SetSize({0, 0});
        sprite.SetSortingLayer(WorldLayers::kGroundMarks);
        root.AddComponent<WarningCircleBehavior>().sprite = &sprite;
    });
}

}  // namespace Halcyon::Bossfight
