#pragma once
// UpgradesManager: the process-wide owner of the bought upgrade levels. It comes up with the
// first "Main Menu" just after the application controller has read the save (a later menu's
// duplicate removes itself) and grants each kind its authored start level. The player reads the
// values when a run starts; the upgrades window buys the next level.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/upgrades/upgrade_data.h"

namespace Halcyon::Upgrades {

class UpgradesSave;

class UpgradesManager : public engine::Behaviour {
public:
    static engine::Ref<UpgradesManager> instance;
    const UpgradesDatabase* database = nullptr;  // authored

    // After the application controller, whose creation loads the save.
    int executionOrder() const override { return -900; }
    void Awake() override;
    void OnDestroy() override;

    // -1 when none was bought.
    int GetUpgradeLevel(UpgradeType type) const;
    bool IsUpgradeAquired(UpgradeType type) const { return GetUpgradeLevel(type) != -1; }
    // 0 when nothing was bought or the catalogue lacks the kind.
    float GetUpgadeValue(UpgradeType type) const;
    const UpgradeData* GetUpgradeData(UpgradeType type) const;
    void IncrementUpgradeLevel(UpgradeType type);

private:
    std::shared_ptr<UpgradesSave> save_;
};

// What a run applies: the value of that kind's bought level, without a manager or a purchase 0
// for the kinds that add and 1 for those that multiply.
float AcquiredUpgradeValue(UpgradeType type);
float AcquiredUpgradeFactor(UpgradeType type);

}  // namespace Halcyon::Upgrades
