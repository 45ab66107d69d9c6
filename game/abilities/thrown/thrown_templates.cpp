/*
 * Builds the fireball and meteor templates in code. Each builder receives an empty root, hangs the
 * moving look under a "Visuals" child, puts the burst and blast flash directly on the root, then
 * adds the behaviour and points its references at those parts. The split matters because a
 * behaviour can hide the look on impact while the explosion still plays. Small helpers shared by
 * both builders make the children, sprites, embers and trails, and RegisterThrownTemplates ties
 * each builder to its template name.
 */
#include "game/abilities/thrown/thrown_templates.h"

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
#include "game/abilities/projectiles/impact_effects.h"
#include "game/abilities/thrown/fireball_projectile_behavior.h"
#include "game/abilities/thrown/meteor_projectile_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

// The parts are layered by offsets from this: trail 58, embers 59, flame 60, sparks 61, meteor
// rock 62. Changing it moves the whole stack together.
constexpr int kOrder = 60;        // with the bolts: over enemies and characters, under the health bar
constexpr int kGroundOrder = 5;   // scorch marks: on the ground, under everything standing on it

const SparkLook kFlameSparks{.from = {1, 0.85f, 0.3f, 1}, .to = {1, 0.35f, 0.1f, 1}, .size = 0.16f, .sortingOrder = kOrder + 1};

// Sets the layer on the child itself, so parts made here share the root's layer.
GameObject& Child(const char* name, engine::Transform& parent) {
    GameObject& o = GameObject::Create(name, &parent);
    o.SetLayer(Layers::kPlayerProjectile);
    return o;
}

engine::SpriteRenderer& Look(GameObject& o, const char* sprite, int order) {
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

// Embers shed along the flight, left where they fell.
engine::ParticleSystem& Embers(engine::Transform& parent, float rate) {
    // Simulated in world space, so embers stay behind instead of riding along with the moving
    // parent. At the meteor's rate of 50 a second and a longest life of 0.45 seconds, about 23 are
    // alive at once, within the limit of 32.
    auto& embers = Child("Embers", parent).AddComponent<engine::ParticleSystem>();
    embers.SetSettings({.startLifetime = {0.2f, 0.45f},
                        .startSpeed = {0.1f, 0.5f},
                        .startSize = {0.07f, 0.15f},
                        .startColor = {1, 0.9f, 0.4f, 1},
                        .startColor2 = {1, 0.4f, 0.1f, 1},
                        .maxParticles = 32,
                        .simulationSpace = engine::SimulationSpace::World,
                        .rateOverTime = rate,
                        .radius = 0.12f,
                        .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0}),
                        .sprite = engine::Sprite::Find("soft_glow")});
    embers.SetSortingOrder(kOrder - 1);
    return embers;
}

// The trail's length follows from speed and time: a meteor at its default 14 units per second with
// 0.22 seconds leaves about 3 units behind it.
engine::TrailRenderer& FlameTrail(GameObject& o, float width, float time) {
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.SetSortingOrder(kOrder - 2);
    trail.SetSettings({.time = time,
                       .startWidth = width,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear({1, 0.8f, 0.3f, 0.9f}, {0.9f, 0.2f, 0.05f, 0}),
                       .minVertexDistance = 0.05f,
                       .maxPoints = 24});
    return trail;
}

void BuildFireball(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    // Kinematic with no gravity, so the physics step neither pulls it down nor pushes it; the body
    // is there for the trigger to report contacts.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    auto& collider = root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.16f, .isTrigger = true});
    GameObject& visuals = Child("Visuals", root.transform());
    Look(Child("Flame", visuals.transform()), "fireball", kOrder);
    engine::TrailRenderer& trail = FlameTrail(visuals, 0.22f, 0.18f);
    Embers(visuals.transform(), 30);
    auto& fireball = root.AddComponent<FireballProjectileBehavior>();
    fireball.fireballCollider = &collider;
    fireball.visuals = &visuals;
    fireball.trail = &trail;
    fireball.explosionParticle = &AddBurst(root.transform(), kFlameSparks, 28, 1.2f);
    // Order 57 puts the flash beneath the fireball's trail, embers and sparks.
    fireball.blast = &AddBlastFlash(root.transform(), {1, 0.55f, 0.15f, 1}, kOrder - 3);
}

void BuildMeteor(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    GameObject& visuals = Child("Visuals", root.transform());
    // This rotation also steers the fall, because Init reads the up axis of the visuals. At -28
    // degrees that axis is about (0.47, 0.88), so the meteor starts above and to the right of its
    // impact point.
    visuals.transform().SetLocalRotation(kMeteorFallAngle);
    Look(Child("Rock", visuals.transform()), "meteor", kOrder + 2);
    engine::TrailRenderer& trail = FlameTrail(visuals, 0.32f, 0.22f);
    Embers(visuals.transform(), 50);
    // A child of the root and not of the visuals: Explode hides the visuals just before it shows
    // the scorch, which would vanish with them.
    GameObject& scorch = Child("Scorch", root.transform());
    engine::SpriteRenderer& mark = Look(scorch, "scorch", kGroundOrder);
    mark.SetColor({1, 1, 1, 0.7f});
    // Hidden until Explode enables it; Update then overwrites the 0.7 alpha as the mark fades.
    mark.SetEnabled(false);
    auto& meteor = root.AddComponent<MeteorProjectileBehavior>();
    meteor.visuals = &visuals;
    meteor.trail = &trail;
    meteor.scorch = &mark;
    meteor.explosionParticle = &AddBurst(root.transform(), kFlameSparks, 48, 2.2f);
    meteor.blast = &AddBlastFlash(root.transform(), {1, 0.45f, 0.1f, 1}, kOrder + 1);
}

}  // namespace

void RegisterThrownTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kFireballTemplate, BuildFireball));
    templates.Register(engine::Prefab(kMeteorTemplate, BuildMeteor));
}

}  // namespace Halcyon::Abilities
