/*
 * Assembles what the weapons throw or swing out of engine components and registers each as a
 * prefab. The two slashes share one builder and differ only in a small style record; the wave has
 * a builder of its own, and the scepter's bolt goes through the shared bolt template. The builders
 * here put the body and the trigger on the root and the drawn parts on child objects. The
 * behaviour is added after them and is handed pointers to the parts it works with.
 */
#include "game/abilities/weapons/weapon_templates.h"

#include <string>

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
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/weapons/sword_slash_behavior.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

constexpr int kOrder = 60;  // with the bolts: over enemies and characters, under the health bar

// The crescent's sprite spans x 0.2..1.3 and y -1.2..1.2 around the centre it sweeps about; its
// leading tip, where the trail rises, is at the upper end.
constexpr engine::Vector3 kCrescentCentre = {0.75f, 0, 0}, kCrescentTip = {0.45f, 1.0f, 0};

// What sets one slash apart from another; the hit area, the layout and the trail's shape are the
// same for both and sit in BuildSlash. The two strings are borrowed, and the prefab's builder
// keeps the pointers, so they must outlive it, as string literals do.
struct SlashLook {
    const char* templateName;
    const char* sprite;
    float duration;
    Color trailHead, trailTail;
};

// The crescent and the trail's tip both hang under Sweep, so turning that one transform carries
// them round the centre together, while the root and its hit area stay as they are.
void BuildSlash(GameObject& root, const SlashLook& style) {
    root.SetLayer(Layers::kPlayerProjectile);
    root.AddComponent<engine::Rigidbody2D>(
        engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    // With a radius of 0.9 and an offset of 0.45 the disc covers x from -0.45 to 1.35 in the
    // root's frame, so it also reaches a little behind the centre. The offset turns with the root.
    auto& hitArea = root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2D::Settings{.radius = kSlashReach, .offset = {kSlashAhead, 0}, .isTrigger = true});
    GameObject& sweep = GameObject::Create("Sweep", &root.transform());
    GameObject& look = GameObject::Create("Look", &sweep.transform());
    look.transform().SetLocalPosition(kCrescentCentre);
    auto& sprite = look.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Find(style.sprite));
    sprite.SetSortingOrder(kOrder);
    GameObject& tip = GameObject::Create("Tip", &sweep.transform());
    tip.transform().SetLocalPosition(kCrescentTip);
    auto& trail = tip.AddComponent<engine::TrailRenderer>();
    // 59 against the crescent's 60, which keeps the trail behind the blade.
    trail.SetSortingOrder(kOrder - 1);
    // The ribbon narrows to 0, and both styles give trailTail an alpha of 0, so it fades out as it
    // thins.
    trail.SetSettings({.time = 0.12f,
                       .startWidth = 0.16f,
                       .endWidth = 0,
                       .color = engine::Gradient::Linear(style.trailHead, style.trailTail),
                       .minVertexDistance = 0.03f,
                       .maxPoints = 24});
    for (GameObject* part : {&sweep, &look, &tip}) part->SetLayer(Layers::kPlayerProjectile);

    // Added last because its fields point at parts that must exist by then, all of them from this
    // same object tree.
    auto& slash = root.AddComponent<SwordSlashBehavior>();
    slash.slashCollider = &hitArea;
    slash.duration = style.duration;
    slash.sweep = &sweep.transform();
    slash.look = &sprite;
    slash.trail = &trail;
}

engine::Prefab SlashTemplate(SlashLook style) {
    // The style is captured by value: the parameter is gone once this function returns, and a
    // captured reference would dangle when the builder runs later.
    return engine::Prefab(style.templateName, [style](GameObject& root) { BuildSlash(root, style); });
}

// Sparks shed behind the wave as it flies, left where they fell.
engine::ParticleSystem& WaveSparks(engine::Transform& parent) {
    auto& sparks = GameObject::Create("Sparks", &parent).AddComponent<engine::ParticleSystem>();
    sparks.gameObject().SetLayer(Layers::kPlayerProjectile);
    // At 45 sparks a second, each living 0.25 to 0.4 s, about 11 to 18 are alive at once. That
    // stays under maxParticles, so the cap does not interrupt the stream; raise both together.
    sparks.SetSettings({.duration = 1,
                        .looping = true,
                        .startLifetime = {0.25f, 0.4f},
                        .startSpeed = {0.2f, 0.6f},
                        .startSize = {0.06f, 0.14f},
                        .startColor = {1, 0.86f, 0.4f, 1},
                        .startColor2 = {1, 1, 0.85f, 1},
                        .maxParticles = 24,
                        .simulationSpace = engine::SimulationSpace::World,
                        .rateOverTime = 45,
                        .radius = 0.35f,
                        .colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0}),
                        .sprite = engine::Sprite::Find("soft_glow")});
    sparks.SetSortingOrder(kOrder - 1);
    return sparks;
}

// The picture is a child so that it can be turned as rotatingPart without turning the root, which
// also carries the trigger and the sparks.
void BuildWave(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    root.AddComponent<engine::Rigidbody2D>(
        engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.42f, .isTrigger = true});
    GameObject& look = GameObject::Create("Look", &root.transform());
    look.SetLayer(Layers::kPlayerProjectile);
    auto& sprite = look.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Find("sacred_wave"));
    sprite.SetSortingOrder(kOrder);

    auto& wave = root.AddComponent<SimplePlayerProjectileBehavior>();
    // Speed and lifetime together give a flight of about 7 x 0.75 = 5.25 units, unless a weapon
    // changes either.
    wave.speed = 7;
    wave.lifetime = 0.75f;
    wave.selfDestructOnHit = false;
    wave.spriteRenderer = &sprite;
    wave.rotatingPart = &look.transform();
    wave.particles.push_back(&WaveSparks(root.transform()));
}

}  // namespace

// Both slashes have the same hit disc; they differ in sprite, in duration (0.28 against 0.32 s)
// and in trail colours. BuildWave is passed as it is because it takes no style.
void RegisterWeaponTemplates(engine::PrefabRegistry& templates) {
    templates.Register(BuildBoltTemplate({.templateName = kScepterBoltTemplate,
                                          .sprite = "scepter_bolt",
                                          .radius = 0.13f,
                                          .trailWidth = 0.2f,
                                          .trailHead = {0.85f, 0.6f, 1, 0.9f},
                                          .trailTail = {1, 0.8f, 0.3f, 0}}));
    templates.Register(SlashTemplate({.templateName = kSwordSlashTemplate,
                                      .sprite = "sword_slash",
                                      .duration = 0.28f,
                                      .trailHead = {0.9f, 0.97f, 1, 0.9f},
                                      .trailTail = {0.5f, 0.75f, 1, 0}}));
    templates.Register(SlashTemplate({.templateName = kSacredBladeSlashTemplate,
                                      .sprite = "sacred_slash",
                                      .duration = 0.32f,
                                      .trailHead = {1, 0.97f, 0.8f, 0.95f},
                                      .trailTail = {1, 0.75f, 0.25f, 0}}));
    templates.Register(engine::Prefab(kSacredBladeWaveTemplate, BuildWave));
}

}  // namespace Halcyon::Abilities
