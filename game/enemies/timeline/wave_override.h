#pragma once
// WaveOverride: what one wave changes about every enemy it spawns. Each value replaces the
// enemy's own only while its flag is set: the damage factor (the stage's factor still applies),
// the whole maximum health (stage and clock factors included), the walking speed, and the whole
// drop table. One override belongs to its clip and is shared by all the clip's enemies.

#include <string>
#include <vector>

#include "engine/serialization/record_text.h"
#include "game/enemies/enemy_data.h"

namespace engine {
class DesignChecks;
}

namespace Halcyon::Timeline {

class WaveOverride {
public:
    bool useDamageOverride = false;
    float damageOverride = 1;
    bool useHPOverride = false;
    float hpOverride = 1;
    bool useSpeedOverride = false;
    float speedOverride = 1;
    bool useDropOverride = false;
    std::vector<Enemy::EnemyDropData> dropOverride;

    float ApplyDamageOverride(float damage) const { return useDamageOverride ? damageOverride : damage; }
    float ApplyHPOverride(float hp) const { return useHPOverride ? hpOverride : hp; }
    float ApplySpeedOverride(float speed) const { return useSpeedOverride ? speedOverride : speed; }
    const std::vector<Enemy::EnemyDropData>& ApplyDropOverride(const std::vector<Enemy::EnemyDropData>& drops) const {
        return useDropOverride ? dropOverride : drops;
    }

    void Fields(engine::FieldVisitor& f);
    // Values that would break an enemy even while their flag is off, so that switching a flag
    // on in the data never brings a bad value to life; `path` is the override's own.
    void Validate(const engine::DesignChecks& check, const std::string& path) const;
};

}  // namespace Halcyon::Timeline
