#pragma once
// PoolsManager: the stage scene's pools authored by name. When it is created (Awake) it makes one
// PoolObject per entry of `preloadedPools`, in order, keyed by the string hash of the entry's
// name (a later entry of the same name replaces an earlier one). Lookups of a name no pool has
// return null and create nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "game/foundation/pool/pool_object.h"

namespace Halcyon::Pool {

struct PoolData {
    std::string name;
    engine::Prefab prefab;  // the template
    int size = 0;           // = 0  instances made in advance
};

class PoolsManager : public engine::Component {
public:
    std::vector<PoolData> preloadedPools;

    PoolsManager() = default;
    explicit PoolsManager(std::vector<PoolData> pools) : preloadedPools(std::move(pools)) {}

    void Awake() override;

    PoolObject* GetPool(std::string_view name) const;
    PoolObject* GetPool(std::int32_t hash) const;
    // The pool's GetEntity(): an activated object.
    engine::GameObject* GetEntity(std::string_view name) const;
    engine::GameObject* GetEntity(std::int32_t hash) const;
    template <class T>
    T* GetEntity(std::string_view name) const {
        PoolObject* pool = GetPool(name);
        return pool ? pool->GetEntity<T>() : nullptr;
    }
    template <class T>
    T* GetEntity(std::int32_t hash) const {
        PoolObject* pool = GetPool(hash);
        return pool ? pool->GetEntity<T>() : nullptr;
    }

private:
    std::unordered_map<std::int32_t, std::unique_ptr<PoolObject>> pools_;
};

}  // namespace Halcyon::Pool
