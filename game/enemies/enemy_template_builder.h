#pragma once
// The one builder of enemy templates: every ordinary enemy is made from its catalogue row the
// same way, so kinds differ only in data. An enemy is a sprite whose art faces right over a
// "Shadow" child, a trigger circle on the enemy layer and a body that walks, which must not fall
// under the world's gravity (top-down bodies have a gravity scale of 0, set here and nowhere else
// for enemies).

#include <string>

#include "engine/core/prefab.h"
#include "game/enemies/enemy_type.h"

namespace Halcyon::Enemy {

class EnemyData;

// "Enemy Bat": the name the kind's template is registered under (Catalogues::templates).
std::string EnemyTemplateName(EnemyType type);

// The template of the row's kind, named EnemyTemplateName. The prefab keeps its own copy of the
// row, so it outlives the catalogue it came from.
engine::Prefab BuildEnemyTemplate(const EnemyData& row);

}  // namespace Halcyon::Enemy
