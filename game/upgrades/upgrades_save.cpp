/*
 * Converts between the saved list of levels and the map used during play: Init must run before
 * levels are read, and Flush before the list is written out.
 */
#include "game/upgrades/upgrades_save.h"

#include <algorithm>

namespace Halcyon::Upgrades {

void UpgradesSave::Init() {
    upgradesLevels_.clear();
    for (const UpgradeSave& saved : savedUpgrades) {
        auto [at, added] = upgradesLevels_.try_emplace(saved.upgradeType, saved.level);
        // Entries of 2 and 4 for one kind leave 4, whichever comes first.
        if (!added) at->second = std::max(at->second, saved.level);
    }
}

int UpgradesSave::GetUpgradeLevel(UpgradeType type) const {
    // A lookup with find adds no entry, so asking about an unbought kind does not make Flush save
    // it.
    auto at = upgradesLevels_.find(type);
    return at == upgradesLevels_.end() ? -1 : at->second;
}

void UpgradesSave::SetUpgradeLevel(UpgradeType type, int level) { upgradesLevels_[type] = level; }

void UpgradesSave::RemoveUpgrade(UpgradeType type) { upgradesLevels_.erase(type); }

void UpgradesSave::Flush() {
    savedUpgrades.clear();
    for (const auto& [type, level] : upgradesLevels_) savedUpgrades.push_back({type, level});
}

}  // namespace Halcyon::Upgrades
