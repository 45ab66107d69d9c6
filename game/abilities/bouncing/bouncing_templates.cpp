/*
 * Describes how each bouncing projectile is put together and registers the result under its
 * template name. Two small style structs hold what differs between variants, and two builder
 * functions turn a style into a prefab whose callback assembles the object: body, trigger, look,
 * sparks and finally the behaviour. The behaviour comes last because it is handed references to
 * the parts made before it. A new variant of either kind needs only another style in the
 * registration function.
 */
#include "game/abilities/bouncing/bouncing_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/bouncing/boulder_projectile_behavior.h"
#include "game/abilities/bouncing/ice_shard_projectile_behavior.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Abilities {
namespace {

using engine::Color;
using engine::GameObject;

// The base the other orders are derived from: shards draw at 60, their trails at 59 and boulders
// at 55.
constexpr int kOrder = 60;  // with the bolts: over enemies and characters, under the health bar

struct ShardLook {
    const char* templateName;
    const char* sprite;
    engine::Vector2 box;  // the trigger along the shard, world units at scale 1
    Color trailHead, trailTail;
    SparkLook sparks;
};

struct BoulderLook {
    const char* templateName;
    const char* sprite;
    float radius;  // of the trigger, world units at scale 1
    bool kickBack;
    SparkLook sparks;
};

// Kinematic with zero gravity, so the physics step neither pulls nor pushes the body; the
// behaviours place it by writing its transform.
void Body(GameObject& root) {
    root.SetLayer(Layers::kPlayerProjectile);
    root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
}

// The sprite sits on a child rather than on the root, so a look can turn by itself while the root
// keeps its own rotation. The child has its layer set explicitly, to match the root's.
engine::SpriteRenderer& Look(GameObject& parent, const char* sprite, int order) {
    GameObject& look = GameObject::Create("Look", &parent.transform());
    look.SetLayer(Layers::kPlayerProjectile);
    auto& renderer = look.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

engine::Prefab ShardTemplate(ShardLook style) {
    // The style is captured by copy because the callback lives on in the returned prefab after
    // this parameter is gone. Its name and sprite are bare pointers, so they must point to text
    // that lasts, as string literals do.
    return engine::Prefab(style.templateName, [style](GameObject& root) {
        Body(root);
        auto& box = root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2D::Settings{.size = style.box, .isTrigger = true});
        Look(root, style.sprite, kOrder);
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        // One below the shard, so the streak never covers the crystal.
        trail.SetSortingOrder(kOrder - 1);
        // The width follows the box: a 0.16 wide shard starts its trail at 0.144 and tapers to
        // nothing.
        trail.SetSettings({.time = 0.14f,
                           .startWidth = style.box.x * 0.9f,
                           .endWidth = 0,
                           .color = engine::Gradient::Linear(style.trailHead, style.trailTail),
                           .minVertexDistance = 0.05f,
                           .maxPoints = 16});
        AddHitSparks(root, style.sparks);
        auto& shard = root.AddComponent<IceShardProjectileBehavior>();
        // GetBounds measures this box; without it the shard would bounce as a point of zero size.
        shard.boxCollider = &box;
        shard.trail = &trail;
    });
}

engine::Prefab BoulderTemplate(BoulderLook style) {
    return engine::Prefab(style.templateName, [style](GameObject& root) {
        Body(root);
        // The trigger decides what is hit, not where the boulder bounces: at scale 1 a radius of
        // 0.44 is 0.88 across, while the bounce uses a square with a side of 1.
        root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = style.radius, .isTrigger = true});
        engine::SpriteRenderer& look = Look(root, style.sprite, kOrder - 5);
        // Replaces the spark count that AddHitSparks set up, for boulders only.
        AddHitSparks(root, style.sparks).count = 6;
        auto& boulder = root.AddComponent<BoulderProjectileBehavior>();
        boulder.kickBack = style.kickBack;
        // Update rolls this child and GetBounds centres on it. Left unset, the boulder would still
        // move and bounce but not roll.
        boulder.boulderTransform = &look.transform();
    });
}

}  // namespace

// The names are the keys abilities look their templates up by when none was assigned, so
// registration has to come before such an ability's Awake.
void RegisterBouncingTemplates(engine::PrefabRegistry& templates) {
    templates.Register(ShardTemplate({.templateName = kIceShardTemplate,
                                      .sprite = "ice_shard",
                                      .box = {0.16f, 0.5f},
                                      .trailHead = {0.75f, 0.95f, 1, 0.8f},
                                      .trailTail = {0.4f, 0.7f, 1, 0},
                                      .sparks = {.from = {0.85f, 0.97f, 1, 1}, .to = {0.45f, 0.8f, 1, 1}}}));
    templates.Register(ShardTemplate({.templateName = kSilverStakeTemplate,
                                      .sprite = "silver_stake",
                                      .box = {0.16f, 0.62f},
                                      .trailHead = {0.95f, 0.92f, 1, 0.85f},
                                      .trailTail = {0.65f, 0.45f, 1, 0},
                                      .sparks = {.from = {1, 1, 1, 1}, .to = {0.75f, 0.6f, 1, 1}}}));
    templates.Register(BoulderTemplate({.templateName = kRollingStoneTemplate,
                                        .sprite = "rolling_stone",
                                        .radius = 0.44f,
                                        .kickBack = true,
                                        .sparks = {.from = {0.75f, 0.7f, 0.62f, 1}, .to = {0.5f, 0.45f, 0.4f, 1}, .size = 0.11f}}));
    templates.Register(BoulderTemplate({.templateName = kMaceBallTemplate,
                                        .sprite = "mace_ball",
                                        .radius = 0.46f,
                                        .kickBack = true,
                                        .sparks = {.from = {1, 0.95f, 0.7f, 1}, .to = {1, 0.6f, 0.2f, 1}, .size = 0.1f}}));
}

}  // namespace Halcyon::Abilities
