#pragma once
// AbstractPool: what every pool has, whatever it holds: the hash of its name (the game's string
// hash), which labels it. Pools made in code are never looked up by it; PoolsManager's are.

#include <cstdint>
#include <string_view>

namespace Halcyon::Pool {

class AbstractPool {
public:
    virtual ~AbstractPool() = default;
    AbstractPool(const AbstractPool&) = delete;
    AbstractPool& operator=(const AbstractPool&) = delete;

    std::int32_t hash() const { return hash_; }
    bool CompareHash(std::int32_t hash) const { return hash_ == hash; }

protected:
    explicit AbstractPool(std::string_view name);

private:
    std::int32_t hash_;
};

}  // namespace Halcyon::Pool
