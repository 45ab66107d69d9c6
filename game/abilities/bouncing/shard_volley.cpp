/*
 * Keeps a pool of shards and, beside it, the list of those in play. Launch takes a shard from the
 * pool, arms it, sends it off and lists it; Remove and RemoveAll deactivate shards and drop them
 * from the list. CreatePool has to come first, since Launch returns null without a pool.
 */
#include "game/abilities/bouncing/shard_volley.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/abilities/bouncing/ice_shard_projectile_behavior.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

ShardVolley::ShardVolley(std::string poolName) : poolName_(std::move(poolName)) {}
ShardVolley::~ShardVolley() = default;

void ShardVolley::CreatePool(const engine::Prefab& shardTemplate, int startingSize) {
    pool_ = std::make_unique<Pool::PoolComponent<IceShardProjectileBehavior>>(poolName_, shardTemplate, startingSize);
    // Room for twice the starting size, 12 for a pool of 6, before the list has to reallocate.
    projectiles_.reserve(size_t(startingSize) * 2);
}

// Can run without a pool or twice over. It empties the list without deactivating the shards, so
// RemoveAll belongs before it.
void ShardVolley::DestroyPool() {
    projectiles_.clear();
    if (pool_) pool_->Destroy();
    pool_.reset();
}

IceShardProjectileBehavior* ShardVolley::Launch(float size, float damageMultiplier, float speed, DamageSource source) {
    IceShardProjectileBehavior* shard = pool_ ? pool_->GetEntity() : nullptr;
    if (!shard) return nullptr;
    // If the pool hands out a shard that is still listed, its old entry goes first, so the
    // push_back below cannot list it twice.
    std::erase_if(projectiles_, [&](const engine::Ref<IceShardProjectileBehavior>& s) { return s.get() == shard; });
    shard->SetData(size, damageMultiplier, speed);
    shard->damageSource = source;
    shard->Launch(PlayerBehavior::CenterPosition(), LaunchDirections::RandomOnSphere());
    projectiles_.push_back(shard);
    return shard;
}

void ShardVolley::Remove(IceShardProjectileBehavior& shard) {
    auto listed = std::find_if(projectiles_.begin(), projectiles_.end(),
                               [&](const engine::Ref<IceShardProjectileBehavior>& s) { return s.get() == &shard; });
    if (listed == projectiles_.end()) return;
    projectiles_.erase(listed);
    shard.gameObject().SetActive(false);
}

void ShardVolley::RemoveAll() {
    for (engine::Ref<IceShardProjectileBehavior>& s : projectiles_)
        if (IceShardProjectileBehavior* shard = s.get()) shard->gameObject().SetActive(false);
    projectiles_.clear();
}

}  // namespace Halcyon::Abilities
