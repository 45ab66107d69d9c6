#pragma once
// WaveOverride: what one wave clip changes about every enemy it spawns. One object is shared by
// all enemies of its clip. Each Apply... returns the override when its flag is set and the value
// passed in otherwise; what each replaces is the enemy's business (enemy_behavior.h): the damage
// factor (the stage's factor still applies), the whole maximum health, the walking speed, the
// whole drop table.

#include <vector>

#include "engine/serialization/record_text.h"
#include "game/enemies/enemy_data.h"

namespace Halcyon::Timeline {

class WaveOverride {
public:
    float ApplyDamageOverride(float damage) const { return useDamageOverride ? damageOverride : damage; }
    float ApplyHPOverride(float hp) const { return useHPOverride ? hpOverride : hp; }
    float ApplySpeedOverride(float speed) const { return useSpeedOverride ? speedOverride : speed; }
    const std::vector<Enemy::EnemyDropData>& ApplyDropOverride(const std::vector<Enemy::EnemyDropData>& drops) const {
        return useDropOverride ? dropOverride : drops;
    }

    void Fields(engine::FieldVisitor& f);

    bool useDamageOverride = false;
    float damageOverride = 1;
    bool useHPOverride = false;
    float hpOverride = 1;
    bool useSpeedOverride = false;
    float speedOverride = 1;
    bool useDropOverride = false;
    std::vector<Enemy::EnemyDropData> dropOverride;
};

}  // namespace Halcyon::Timeline
