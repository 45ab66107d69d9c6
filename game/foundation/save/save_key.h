#pragma once
// SaveKey<T>: the name of a save record together with the record type stored under it, so that
// asking for a record with a key of another type does not compile. Keys are constants (the
// game's are in save_keys.h); the name must outlive the key.

#include <cstdint>
#include <string_view>

#include "game/foundation/save/string_hash.h"

namespace Halcyon::Save {

template <class T>
class SaveKey {
public:
    using Record = T;

    constexpr explicit SaveKey(std::string_view name) : name_(name), hash_(StringHash(name)) {}

    constexpr std::string_view name() const { return name_; }
    constexpr std::int32_t hash() const { return hash_; }

private:
    std::string_view name_;
    std::int32_t hash_;
};

}  // namespace Halcyon::Save
