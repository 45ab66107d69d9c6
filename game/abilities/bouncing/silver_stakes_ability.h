#pragma once
// Silver Stakes, the ice shard's evolution: projectilesCount stakes launched at acquisition as one
// ice shard volley (shard_volley.h), bouncing inside the view for the rest of the run, with no
// lifetime and no loop. A level change re-arms the stakes in play with the new size, damage and
// speed where they fly, and launches the ones the new level adds (an upgrade that only recorded
// the level would change nothing on the field).

#include <cstdint>
#include <string>

#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/bouncing/shard_volley.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct SilverStakesAbilityLevel : AbilityLevel {
    float ProjectileSpeed() const { return projectileSpeed; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }
    int ProjectilesCount() const { return projectilesCount; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectileSpeed", projectileSpeed);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
        f.Field("projectilesCount", projectilesCount);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float projectileSpeed = 1;  // world units per second, before the player's factor; above 0
    float damage = 1;           // a hit deals the player's Damage x this; at least 0
    float projectileSize = 1;   // scale, before the player's factor; above 0
    int projectilesCount = 1;   // stakes in play; at least 1
};

class SilverStakesAbilityData final : public GenericAbilityData<SilverStakesAbilityLevel> {
public:
    SilverStakesAbilityData() : GenericAbilityData(AbilityType::SilverStakes) {}
};

class SilverStakesAbilityBehavior final : public AbilityBehavior<SilverStakesAbilityData, SilverStakesAbilityLevel> {
public:
    static constexpr int32_t SILVER_STAKES_LAUNCH_HASH = Save::StringHash("Silver Stakes Launch");

    engine::Prefab silverShardTemplate;  // = the "Silver Stake"

    const std::vector<engine::Ref<IceShardProjectileBehavior>>& projectiles() const { return stakes_.projectiles(); }

    // Every stake out of play.
    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    ShardVolley stakes_{"Quick Silver Projectiule"};
};

}  // namespace Halcyon::Abilities
