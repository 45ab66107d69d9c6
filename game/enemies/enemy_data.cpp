/*
 * Looks up rows of the enemy table by kind and checks the table in two passes. Load fills it and
 * at once tests each row by itself; CheckReferences compares the names in the filled table with
 * the sprite and sound lists its caller passes in.
 */
#include "game/enemies/enemy_data.h"

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"

namespace Halcyon::Enemy {

const EnemyData* EnemiesDatabase::GetEnemyData(EnemyType type) const {
    // Scans in row order and returns the first match. The pointer goes into the vector, so it
    // holds only until enemies is reloaded or resized.
    for (const EnemyData& e : enemies)
        if (e.type == type) return &e;
    return nullptr;
}

namespace {
constexpr const char* kFile = "data/enemies.json";
std::string RowPath(size_t i) { return "enemies[" + std::to_string(i) + "]"; }
}  // namespace

void EnemiesDatabase::Load() {
    engine::LoadDesignData("enemies.json", *this);
    Validate(kFile);
}

void EnemiesDatabase::Validate(const std::string& file) const {
    engine::DesignChecks check(file);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const EnemyData& e = enemies[i];
        const EnemyTemplateData& t = e.templateData;
        std::string at = RowPath(i);
        check.Unique(NameOf(e.type), at + ".type");
        check.Above(t.colliderRadius, 0, at + ".template.colliderRadius");
        check.AtLeast(t.speed, 0, at + ".template.speed");
        check.Above(t.hp, 0, at + ".template.hp");
        check.AtLeast(t.damage, 0, at + ".template.damage");
        // An empty drop table passes. The second drop of the first row goes by the path
        // enemies[0].enemyDrop[1].chance.
        for (size_t d = 0; d < e.enemyDrop.size(); ++d)
            check.Between(e.enemyDrop[d].chance, 0, 100, at + ".enemyDrop[" + std::to_string(d) + "].chance");
    }
}

void EnemiesDatabase::CheckReferences(const engine::NameReference& sprites, const engine::NameReference& sounds) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const EnemyData& e = enemies[i];
        std::string at = RowPath(i);
        check.Refers(sprites, e.icon, at + ".icon");
        check.Refers(sprites, e.templateData.sprite, at + ".template.sprite");
        check.Refers(sounds, e.templateData.hitSound, at + ".template.hitSound");
    }
}

}  // namespace Halcyon::Enemy
