#pragma once
// UpgradesSave: the bought upgrade levels (save key "Upgrades Save"). The persisted array lists
// one entry per kind bought; the map is the live state, built by Init() and written back by
// Flush(). A kind never bought has no entry and reads as level -1. A record listing a kind twice
// keeps the higher level, so a damaged or merged save never takes a purchase away.

#include <map>
#include <vector>

#include "game/foundation/save/i_save.h"
#include "game/upgrades/upgrade_data.h"

namespace Halcyon::Upgrades {

struct UpgradeSave {
    UpgradeType upgradeType = UpgradeType::Armor;
    int level = -1;  // index of the highest bought level
    void Fields(engine::FieldVisitor& f) {
        f.Field("upgradeType", upgradeType);
        f.Field("level", level);
    }
};

class UpgradesSave : public Save::ISave {
public:
    void Init();
    int GetUpgradeLevel(UpgradeType type) const;
    void SetUpgradeLevel(UpgradeType type, int level);
    void RemoveUpgrade(UpgradeType type);
    void Clear() { upgradesLevels_.clear(); }

    void Flush() override;
    void Fields(engine::FieldVisitor& f) override { f.Field("savedUpgrades", savedUpgrades); }

    std::vector<UpgradeSave> savedUpgrades;

private:
    std::map<UpgradeType, int> upgradesLevels_;
};

}  // namespace Halcyon::Upgrades
