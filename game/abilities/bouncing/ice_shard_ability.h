#pragma once
// Ice Shard: volleys of projectilesCount shards (ice_shard_projectile_behavior.h) from the player's
// centre in random directions, bouncing inside the view; one volley every abilityCooldown x the
// player's cooldown factor. Each volley vanishes together projectileLifetime x the player's
// DurationMultiplier after its launch, on its own timer, so volleys overlap when the lifetime is
// the longer. Every level change takes every shard back, stops every volley's timer (a timer left
// running would later switch off shards the pool has handed to a newer volley) and launches
// again at once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/bouncing/shard_volley.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct IceShardAbilityLevel : AbilityLevel {
    float AbilityCooldown() const { return abilityCooldown; }
    float ProjectileSpeed() const { return projectileSpeed; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }
    int ProjectilesCount() const { return projectilesCount; }
    float ProjectileLifetime() const { return projectileLifetime; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("projectileSpeed", projectileSpeed);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
        f.Field("projectilesCount", projectilesCount);
        f.Field("projectileLifetime", projectileLifetime);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float abilityCooldown = 1;     // seconds between volleys, before the player's factor; above 0
    float projectileSpeed = 1;     // world units per second, before the player's factor; above 0
    float damage = 1;              // a hit deals the player's Damage x this; at least 0
    float projectileSize = 1;      // scale, before the player's factor; above 0
    int projectilesCount = 1;      // shards per volley; at least 1
    float projectileLifetime = 1;  // seconds, before the player's duration factor; above 0
};

class IceShardAbilityData final : public GenericAbilityData<IceShardAbilityLevel> {
public:
    IceShardAbilityData() : GenericAbilityData(AbilityType::IceShard) {}
};

class IceShardAbilityBehavior final : public AbilityBehavior<IceShardAbilityData, IceShardAbilityLevel> {
public:
    static constexpr int32_t ICE_SHARD_LAUNCH_HASH = Save::StringHash("Ice Shard Launch");

    engine::Prefab iceShardTemplate;  // = the "Ice Shard"

    // The shards in play, every volley's.
    const std::vector<engine::Ref<IceShardProjectileBehavior>>& projectiles() const { return shards_.projectiles(); }
    int VolleysLaunched() const { return volleysLaunched_; }

    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    struct Volley {
        std::vector<engine::Ref<IceShardProjectileBehavior>> shards;
        Easing::IEasingCoroutine projectileCoroutine;  // its expiry
    };

    engine::Coroutine VolleyLoop();
    void LaunchVolley();
    void Expire(size_t volley);

    ShardVolley shards_{"Ice Shard Projectiule"};
    std::vector<Volley> volleys_;  // slots reused once their volley has gone
    engine::CoroutineHandle abilityCoroutine;
    int volleysLaunched_ = 0;
};

}  // namespace Halcyon::Abilities
