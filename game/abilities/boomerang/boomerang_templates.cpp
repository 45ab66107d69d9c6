/*
 * Builds the two thrown spinners in code and registers them as prefabs. Both builders go through
 * BuildSpinner, which gives the root its body, trigger, trail and hit sparks and puts the sprite
 * on a child. Each builder then adds its own projectile component and hands it the look and the
 * trail. The boomerang also gets its flight curve here; the recoiler's blade is given none.
 */
#include "game/abilities/boomerang/boomerang_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/boomerang/boomerang_projectile_behavior.h"
#include "game/abilities/boomerang/recoiler_projectile_behavior.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

constexpr int kOrder = 60;  // with the bolts: over enemies and characters, under the health bar

// Holds only what differs between the two spinners; body type, layers, draw order and trail timing
// are shared in BuildSpinner.
struct SpinnerLook {
    const char* sprite;
    float radius;  // of the trigger, world units at scale 1
    Color trailHead, trailTail;
    SparkLook sparks;
};

// The body, the spinning look (returned) and the trail every thrown spinner has.
engine::Transform& BuildSpinner(GameObject& root, const SpinnerLook& style, engine::TrailRenderer*& trail) {
    root.SetLayer(Layers::kPlayerProjectile);
    // Kinematic and without gravity, so that forces leave the path to the projectile's own code.
    // The trigger below reports overlaps without pushing what it touches.
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = style.radius, .isTrigger = true});
    // The sprite sits on a child so that spinning it turns the picture alone and leaves the root,
    // which carries the movement, trigger and trail, unrotated.
    GameObject& look = GameObject::Create("Look", &root.transform());
    look.SetLayer(Layers::kPlayerProjectile);
    auto& sprite = look.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprite::Find(style.sprite));
    sprite.SetSortingOrder(kOrder);
    trail = &root.AddComponent<engine::TrailRenderer>();
    // One below the sprite, 59 against 60, so the trail is drawn behind the spinner.
    trail->SetSortingOrder(kOrder - 1);
    // The width follows the trigger: a radius of 0.24 gives a trail 0.288 wide at its head, a
    // little over half the 0.48 diameter, tapering to nothing at the tail.
    trail->SetSettings({.time = 0.18f,
                        .startWidth = style.radius * 1.2f,
                        .endWidth = 0,
                        .color = engine::Gradient::Linear(style.trailHead, style.trailTail),
                        .minVertexDistance = 0.05f,
                        .maxPoints = 20});
    AddHitSparks(root, style.sparks);
    return look.transform();
}

void BuildBoomerang(GameObject& root) {
    // BuildSpinner fills this in through its reference parameter, so it is set by the time the
    // component takes it below.
    engine::TrailRenderer* trail = nullptr;
    engine::Transform& look = BuildSpinner(root,
                                           {.sprite = "boomerang",
                                            .radius = 0.24f,
                                            .trailHead = {1, 0.9f, 0.65f, 0.6f},
                                            .trailTail = {1, 0.75f, 0.4f, 0},
                                            .sparks = {.from = {1, 0.85f, 0.55f, 1}, .to = {0.8f, 0.55f, 0.25f, 1}}},
                                           trail);
    auto& boomerang = root.AddComponent<BoomerangProjectileBehavior>();
    boomerang.trajectiory = BoomerangTrajectory();
    boomerang.spinner = &look;
    boomerang.trail = trail;
}

void BuildRecoiler(GameObject& root) {
    engine::TrailRenderer* trail = nullptr;
    engine::Transform& look = BuildSpinner(root,
                                           {.sprite = "recoiler_blade",
                                            .radius = 0.3f,
                                            .trailHead = {1, 0.95f, 0.7f, 0.85f},
                                            .trailTail = {0.6f, 0.8f, 1, 0},
                                            .sparks = {.from = {1, 1, 0.85f, 1}, .to = {1, 0.75f, 0.3f, 1}}},
                                           trail);
    auto& blade = root.AddComponent<RecoilerProjectileBehavior>();
    blade.spinner = &look;
    blade.trail = trail;
}

}  // namespace

// The end tangents of 3 are steeper than the average slope of 2 (a rise of 1 in half the time), so
// the throw starts and ends fast, and the 0 at the middle key brings it to rest at the far point.
// The last key has to be 0 for the flight to end where it began.
engine::AnimationCurve BoomerangTrajectory() {
    return engine::AnimationCurve({{.time = 0, .value = 0, .inTangent = 3, .outTangent = 3},
                                   {.time = 0.5f, .value = 1, .inTangent = 0, .outTangent = 0},
                                   {.time = 1, .value = 0, .inTangent = -3, .outTangent = -3}});
}

// The abilities look these templates up by name in Awake, so registration has to come before the
// first of them wakes without a template already set.
void RegisterBoomerangTemplates(engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kBoomerangTemplate, BuildBoomerang));
    templates.Register(engine::Prefab(kRecoilerTemplate, BuildRecoiler));
}

}  // namespace Halcyon::Abilities
