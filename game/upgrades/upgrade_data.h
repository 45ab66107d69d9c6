#pragma once
// The upgrade catalogue (data/upgrades.json): one ladder of levels per UpgradeType, each level a
// price in bank gold and the value the player reads at the start of every run. What a value means
// depends on the kind: Armor multiplies the damage the player takes, Health adds to the base
// health, Healing adds to every heal, Damage multiplies the player's damage; Revive is sold but
// changes nothing yet.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/record_text.h"

namespace engine {
struct NameReference;
}

namespace Halcyon::Upgrades {

enum class UpgradeType : std::int32_t { Armor = 0, Health = 1, Healing = 2, Damage = 3, Revive = 4 };
std::span<const engine::EnumName> EnumNames(UpgradeType);
const char* NameOf(UpgradeType type);

class UpgradeLevel {
public:
    int Cost() const { return cost; }
    float Value() const { return value; }
    void Fields(engine::FieldVisitor& f) {
        f.Field("cost", cost);
        f.Field("value", value);
    }

    int cost = 0;  // gold
    float value = 0;
};

class UpgradeData {
public:
    UpgradeType Type() const { return upgradeType; }
    const std::string& Icon() const { return icon; }
    const std::string& Title() const { return title; }
    int DevStartLevel() const { return devStartLevel; }
    int LevelsCount() const { return int(levels.size()); }
    // No range check: callers stay below LevelsCount().
    const UpgradeLevel& GetLevel(int id) const { return levels[size_t(id)]; }

    void Fields(engine::FieldVisitor& f);

    UpgradeType upgradeType = UpgradeType::Armor;
    std::string icon;   // sprite of the atlas
    std::string title;  // shown in the upgrades window
    int devStartLevel = -1;  // a level every player starts with; -1 grants nothing
    std::vector<UpgradeLevel> levels;  // level 0 first
};

class UpgradesDatabase {
public:
    int UpgradesCount() const { return int(upgrades.size()); }
    const UpgradeData& GetUpgrade(int index) const { return upgrades[size_t(index)]; }
    // The first entry of that kind, or nullptr.
    const UpgradeData* GetUpgrade(UpgradeType type) const;

    // Reads data/upgrades.json and checks it; throws engine::DesignDataError naming the file and
    // JSON path.
    void Load();
    // At least one level per ladder, prices that never fall, each kind once, start levels on the
    // ladder.
    void Validate() const;
    void CheckReferences(const engine::NameReference& sprites) const;

    void Fields(engine::FieldVisitor& f) { f.Field("upgrades", upgrades); }

    std::vector<UpgradeData> upgrades;
};

}  // namespace Halcyon::Upgrades
