#pragma once
// ShardVolley: what the ice shard and the silver stakes share: a pool of shards and the list of
// those in play, launched from the player's centre in random directions (a point on the sphere
// seen from above, so most go out toward the sides), each set to the level's size, damage and speed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class IceShardProjectileBehavior;

class ShardVolley {
public:
    explicit ShardVolley(std::string poolName);
    ~ShardVolley();

    void CreatePool(const engine::Prefab& shardTemplate, int startingSize);
    void DestroyPool();

    // One shard more in play; null when the pool cannot make one.
    IceShardProjectileBehavior* Launch(float size, float damageMultiplier, float speed, DamageSource source);
    // Out of play and off the list; nothing for a shard not listed.
    void Remove(IceShardProjectileBehavior& shard);
    // Every listed shard out of play; the list emptied.
    void RemoveAll();

    const std::vector<engine::Ref<IceShardProjectileBehavior>>& projectiles() const { return projectiles_; }

private:
    std::string poolName_;
    std::unique_ptr<Pool::PoolComponent<IceShardProjectileBehavior>> pool_;
    std::vector<engine::Ref<IceShardProjectileBehavior>> projectiles_;
};

}  // namespace Halcyon::Abilities
