/*
 * Stores prefabs in an ordered map and throws on duplicate or unknown names.
 */
#include "engine/core/prefab_registry.h"

#include <stdexcept>

namespace engine {

const Prefab& PrefabRegistry::Register(Prefab prefab) {
    // A duplicate leaves the first entry untouched. Map nodes do not move, so returned references
    // survive later registrations.
    auto [at, added] = prefabs_.try_emplace(prefab.name(), prefab);
    if (!added) throw std::logic_error("Template '" + prefab.name() + "' is registered twice");
    return at->second;
}

const Prefab& PrefabRegistry::Get(std::string_view name) const {
    auto at = prefabs_.find(name);
    if (at == prefabs_.end()) throw std::logic_error("No template named '" + std::string(name) + "' is registered");
    return at->second;
}

}  // namespace engine
