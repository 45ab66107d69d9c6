#pragma once
// The enemy catalogue: one row per enemy kind, read from data/enemies.json. A row is all an
// ordinary enemy is: its template's settings (sprite, collider, walking speed, health, contact
// damage, hit sound), its icon and its drop table. One builder makes every template from its
// row (enemy_template_builder.h), so a new kind is a row and an SVG.
//
//   {"type": "Bat", "icon": "enemy_bat",
//    "template": {"sprite": "enemy_bat", "colliderRadius": 0.22, "speed": 1.7, "hp": 4,
//                 "damage": 1, "hitSound": "Hit"},
//    "enemyDrop": [{"dropType": "SmallGem", "chance": 100}]}

#include <string>
#include <vector>

#include "engine/serialization/record_text.h"
#include "game/enemies/enemy_type.h"
#include "game/flow/drop_type.h"

namespace engine {
struct NameReference;
}

namespace Halcyon::Enemy {

struct EnemyDropData {
    Drop::DropType DropType() const { return dropType; }
    float Chance() const { return chance; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("dropType", dropType);
        f.Field("chance", chance);
    }

    Drop::DropType dropType = Drop::DropType::SmallGem;
    float chance = 0;  // percent, 0 to 100
};

// The settings of an enemy's template; the enemy behaviour reads its stats from here.
struct EnemyTemplateData {
    void Fields(engine::FieldVisitor& f) {
        f.Field("sprite", sprite);
        f.Field("colliderRadius", colliderRadius);
        f.Field("speed", speed);
        f.Field("hp", hp);
        f.Field("damage", damage);
        f.Field("hitSound", hitSound);
    }

    std::string sprite;          // a sprite of the atlas; the art faces right
    float colliderRadius = 0.2f;  // world units, > 0
    float speed = 1;             // world units per second, >= 0
    float hp = 1;                // before the stage's and the clock's factors, > 0
    float damage = 1;            // contact damage before the stage's factor, >= 0
    std::string hitSound;        // a sound of data/audio.json
};

class EnemyData {
public:
    EnemyType Type() const { return type; }
    const EnemyTemplateData& Template() const { return templateData; }
    const std::string& Icon() const { return icon; }
    const std::vector<EnemyDropData>& EnemyDrop() const { return enemyDrop; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("type", type);
        f.Field("template", templateData);
        f.Field("icon", icon);
        f.Field("enemyDrop", enemyDrop);
    }

    EnemyType type = EnemyType::Pumpkin;
    EnemyTemplateData templateData;
    std::string icon;  // a sprite of the atlas
    std::vector<EnemyDropData> enemyDrop;
};

class EnemiesDatabase {
public:
    int EnemiesCount() const { return int(enemies.size()); }
    // No range check: callers keep the index in range.
    const EnemyData& GetEnemyData(int index) const { return enemies[size_t(index)]; }
    // The entry of that kind, or null.
    const EnemyData* GetEnemyData(EnemyType type) const;

    // Reads data/enemies.json and validates it. Throws engine::DesignDataError.
    void Load();
    // One row per kind, and every value within its bounds; `file` is only used in errors.
    void Validate(const std::string& file) const;
    // Every row's sprites and sound exist.
    void CheckReferences(const engine::NameReference& sprites, const engine::NameReference& sounds) const;

    void Fields(engine::FieldVisitor& f) { f.Field("enemies", enemies); }

    std::vector<EnemyData> enemies;
};

}  // namespace Halcyon::Enemy
