#include "game/enemies/enemy_template_builder.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_data.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Enemy {
namespace {
constexpr const char* kShadowSprite = "shadow";
}

std::string EnemyTemplateName(EnemyType type) { return std::string("Enemy ") + NameOf(type); }

engine::Prefab BuildEnemyTemplate(const EnemyData& row) {
    return engine::Prefab(EnemyTemplateName(row.Type()), [row](engine::GameObject& root) {
        const EnemyTemplateData& t = row.Template();
        root.SetLayer(Layers::kEnemy);
        engine::Sprite look = engine::Sprite::Find(t.sprite);
        root.AddComponent<engine::SpriteRenderer>().SetSprite(look);
        // The shadow lies at the art's bottom edge: under the feet of walkers, below fliers.
        engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
        shadow.transform().SetLocalPosition({0, -look.pivot().y * look.size().y, 0});
        auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
        shadowRenderer.SetSprite(engine::Sprite::Find(kShadowSprite));
        shadowRenderer.SetSortingOrder(-1);
        root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = t.colliderRadius, .isTrigger = true});
        root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.gravityScale = 0});
        // The enemy behaviour joins here, taking speed, hp, damage and the hit sound from `t`,
        // the drop table from the row and `shadow` as its shadow sprite.
    });
}

}  // namespace Halcyon::Enemy
