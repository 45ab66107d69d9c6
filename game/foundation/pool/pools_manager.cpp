/*
 * Builds the named pools in Awake and resolves lookups through one map keyed by hash. The
 * overloads taking a name hash it and forward to those taking a hash, so both routes find the same
 * pool.
 */
#include "game/foundation/pool/pools_manager.h"

#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {

void PoolsManager::Awake() {
    pools_.clear();
    for (const PoolData& data : preloadedPools)
        pools_[Save::StringHash(data.name)] = std::make_unique<PoolObject>(data.name, data.prefab, data.size);
}

PoolObject* PoolsManager::GetPool(std::string_view name) const { return GetPool(Save::StringHash(name)); }

PoolObject* PoolsManager::GetPool(std::int32_t hash) const {
    auto found = pools_.find(hash);
    // The map keeps ownership: the pointer is good only until its entry is replaced or cleared.
    return found != pools_.end() ? found->second.get() : nullptr;
}

engine::GameObject* PoolsManager::GetEntity(std::string_view name) const { return GetEntity(Save::StringHash(name)); }

engine::GameObject* PoolsManager::GetEntity(std::int32_t hash) const {
    PoolObject* pool = GetPool(hash);
    return pool ? pool->GetEntity() : nullptr;
}

}  // namespace Halcyon::Pool
