/*
 * Hashes the pool's name once, at construction; the text isn't kept.
 */
#include "game/foundation/pool/abstract_pool.h"

#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {

AbstractPool::AbstractPool(std::string_view name) : hash_(Save::StringHash(name)) {}

}  // namespace Halcyon::Pool
