/*
 * Builds both star prefabs from one recipe. Each builder fills a StarLook and hands it to
 * BuildStar, which puts the body, trigger, trail and projectile component on the root and hangs
 * the spinning sprite and the motes below it as children. RegisterStarsTemplates ties the builders
 * to the template names. A change in BuildStar therefore alters both stars, while a change to one
 * StarLook alters one.
 */
#include "game/abilities/stars/stars_templates.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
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
#include "game/abilities/stars/shooting_star_projectile.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

// The parts are sorted round this number: motes at 59, trail at 60, sprite at 62.
constexpr int kOrder = 61;

// What sets one star apart from another. The radius does more than size the trigger: the trail's
// starting width and the motes' emitter are derived from it, so they grow along with it.
struct StarLook {
    const char* sprite;
    float radius;  // of the trigger, world units
    Color trailFrom, trailTo;
    float trailTime;
    Color moteFrom, moteTo;
};

// Turns the look a little every frame: stars spin as they circle.
class StarSpin : public engine::Behaviour {
public:
    // 240 degrees per second is a full turn in 1.5 s, whatever the frame rate, as each step is
    // scaled by the frame's time.
    float degreesPerSecond = 240;
    void Update() override { transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * engine::Time::deltaTime()); }
};

void BuildStar(GameObject& root, const StarLook& look) {
    root.SetLayer(Layers::kPlayerProjectile);
    // StarOrbit sets the position itself every frame, so the body is kinematic and without
    // gravity.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = look.radius, .isTrigger = true});
    // The sprite sits on a child so that StarSpin turns only the picture and leaves the root, with
    // its trigger and motes, unturned.
    GameObject& body = GameObject::Create("Star", &root.transform());
    body.SetLayer(Layers::kPlayerProjectile);
    auto& sprite = body.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Find(look.sprite));
    sprite.SetSortingOrder(kOrder + 1);
    body.AddComponent<StarSpin>();
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetSortingOrder(kOrder - 1);
    // The trail tapers from 0.8 of the trigger radius to nothing: a radius of 0.24 gives a
    // starting width of 0.192.
    trail.SetSettings({.time = look.trailTime,
                       .startWidth = look.radius * 0.8f,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear(look.trailFrom, look.trailTo),
                       .minVertexDistance = 0.05f,
                       .maxPoints = 24});
    GameObject& motes = GameObject::Create("Motes", &root.transform());
    motes.SetLayer(Layers::kPlayerProjectile);
    auto& particles = motes.AddComponent<engine::ParticleSystem>();
    // World space leaves the motes where they were emitted instead of carrying them round with the
    // star. At 22 a second and at most 0.5 s of life, about 11 are alive at a time, well under the
    // cap of 24. The white gradient changes only alpha, so they keep their start colour as they
    // fade.
    particles.SetSettings({.startLifetime = {0.25f, 0.5f},
                           .startSpeed = {0.05f, 0.3f},
                           .startSize = {0.05f, 0.12f},
                           .startColor = look.moteFrom,
                           .startColor2 = look.moteTo,
                           .maxParticles = 24,
                           .simulationSpace = engine::SimulationSpace::World,
                           .rateOverTime = 22,
                           .radius = look.radius * 0.6f,
                           .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0}),
                           .sprite = engine::Sprite::Find("soft_glow")});
    particles.SetSortingOrder(kOrder - 2);
    AddHitSparks(root, {.from = look.moteFrom, .to = look.moteTo, .size = 0.08f});
    root.AddComponent<ShootingStarProjectile>();
}

void BuildShootingStar(GameObject& root) {
    BuildStar(root, {.sprite = "shooting_star",
                     .radius = 0.24f,
                     .trailFrom = {1, 0.9f, 0.45f, 0.85f},
                     .trailTo = {1, 0.6f, 0.2f, 0},
                     .trailTime = 0.18f,
                     .moteFrom = {1, 0.97f, 0.7f, 1},
                     .moteTo = {1, 0.75f, 0.3f, 1}});
}

// The trigger is a third wider than the gold star's (0.32 against 0.24), which also makes the
// trail start wider, at 0.256.
void BuildVoidStar(GameObject& root) {
    BuildStar(root, {.sprite = "void_star",
                     .radius = 0.32f,
                     .trailFrom = {0.75f, 0.45f, 1, 0.9f},
                     .trailTo = {0.3f, 0.1f, 0.6f, 0},
                     .trailTime = 0.16f,
                     .moteFrom = {0.9f, 0.7f, 1, 1},
                     .moteTo = {0.5f, 0.25f, 0.95f, 1}});
}

}  // namespace

// Abilities fetch their star by these names, as VoidStarAbilityBehavior::Awake does, so the
// templates must be registered before such an Awake runs.
void RegisterStarsTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kShootingStarTemplate, BuildShootingStar));
    templates.Register(engine::Prefab(kVoidStarTemplate, BuildVoidStar));
}

}  // namespace Halcyon::Abilities
