#include "game/enemies/enemy_template_builder.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_data.h"
#include "game/foundation/physics_layers.h"

namespace Halcyon::Enemy {

std::string EnemyTemplateName(EnemyType type) { return std::string("Enemy ") + NameOf(type); }

engine::Prefab BuildEnemyTemplate(const EnemyData& row) {
    return engine::Prefab(EnemyTemplateName(row.Type()), [row](engine::GameObject& root) {
        const EnemyTemplateData& t = row.Template();
        root.SetLayer(Layers::kEnemy);
        root.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Find(t.sprite));
        root.AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = t.colliderRadius, .isTrigger = true});
        root.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.gravityScale = 0});
        // The enemy behaviour joins here, taking speed, hp, damage and the hit sound from `t`
        // and the drop table from the row.
    });
}

}  // namespace Halcyon::Enemy
