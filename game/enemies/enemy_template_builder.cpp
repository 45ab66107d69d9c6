/*
 * Turns one catalogue row into an enemy prefab. The build function puts the sprite, the shadow
 * child, the solid circle and the weightless body in place first, then adds the EnemyBehavior and
 * hands it the row's numbers and pointers to those parts. Nothing here differs by kind except what
 * the row supplies.
 */
#include "game/enemies/enemy_template_builder.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_data.h"
#include "game/foundation/physics_layers.h"
#include "game/world/world_layers.h"

namespace Halcyon::Enemy {
namespace {
constexpr const char* kShadowSprite = "shadow";
constexpr float kDissolveDuration = 0.4f;
constexpr float kWalkFramesPerSecond = 8;

// The kind's walking cycle: its sprite's "_walk_0", "_walk_1"... as far as they go.
std::vector<engine::Sprite> WalkFrames(const std::string& sprite) {
    std::vector<engine::Sprite> frames;
    // The count of frames found so far is the next number to look for, so the first gap ends the
    // cycle: with _walk_0, _walk_1 and _walk_3 present, two frames come back. A kind with no
    // _walk_0 gets an empty list.
    while (engine::Sprite frame = engine::Sprite::Find(sprite + "_walk_" + std::to_string(frames.size())))
        frames.push_back(frame);
    return frames;
}
}  // namespace

std::string EnemyTemplateName(EnemyType type) { return std::string("Enemy ") + NameOf(type); }

engine::Prefab BuildEnemyTemplate(const EnemyData& row) {
    return engine::Prefab(EnemyTemplateName(row.Type()), [row](engine::GameObject& root) {
        const EnemyTemplateData& t = row.Template();
        root.SetLayer(Layers::kEnemy);
        engine::Sprite look = engine::Sprite::Find(t.sprite);
        auto& renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(look);
        renderer.SetSortingLayer(WorldLayers::kEnemies);
        // The shadow lies at the art's bottom edge: under the feet of walkers, below fliers.
        engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
        // With a pivot of 0.5 and a height of 2 the shadow sits at y = -1, one unit below the
        // root's origin.
        shadow.transform().SetLocalPosition({0, -look.pivot().y * look.size().y, 0});
        auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
        shadowRenderer.SetSprite(engine::Sprite::Find(kShadowSprite));
        shadowRenderer.SetSortingLayer(WorldLayers::kEnemies);
        // Body and shadow share a sorting layer, so this lower order is what keeps the shadow
        // behind sprites of order 0 and up.
        shadowRenderer.SetSortingOrder(-1);
        // Solid, so that the crowd pushes apart; projectiles and the player meet it as triggers.
        auto& collider = root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = t.colliderRadius, .isTrigger = false});
        auto& body = root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.gravityScale = 0});

        auto& enemy = root.AddComponent<EnemyBehavior>();
        enemy.speed = t.speed;
        enemy.hp = t.hp;
        enemy.damage = t.damage;
        enemy.hitSoundHash = Save::StringHash(t.hitSound);
        enemy.rb = &body;
        enemy.spriteRenderer = &renderer;
        enemy.shadowSprite = &shadowRenderer;
        enemy.enemyCollider = &collider;
        enemy.dissolveSettings.duration = kDissolveDuration;
        enemy.walkFrames = WalkFrames(t.sprite);
        enemy.walkFramesPerSecond = kWalkFramesPerSecond;
    });
}

}  // namespace Halcyon::Enemy
