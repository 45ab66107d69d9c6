/*
 * Loads the upgrade ladders from JSON, rejects tables that break the catalogue's rules, and finds
 * a ladder by its kind. Load fills the records through Fields and then runs Validate on them.
 * CheckReferences is a separate pass because it needs the sprite names from its caller. Both
 * passes report a problem by its JSON path, which starts with the text Row builds.
 */
#include "game/upgrades/upgrade_data.h"

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"

namespace Halcyon::Upgrades {

namespace {
constexpr const char* kFile = "data/upgrades.json";
// A new kind needs an entry here as well, or NameOf answers "?" for it.
constexpr engine::EnumName kUpgradeTypeNames[] = {
    {"Armor", 0}, {"Health", 1}, {"Healing", 2}, {"Damage", 3}, {"Revive", 4}};
std::string Row(size_t i) { return "upgrades[" + std::to_string(i) + "]"; }
}  // namespace

// Only the argument's type matters, to pick the overload; its value is ignored.
std::span<const engine::EnumName> EnumNames(UpgradeType) { return kUpgradeTypeNames; }

const char* NameOf(UpgradeType type) {
    for (const engine::EnumName& n : kUpgradeTypeNames)
        if (n.value == static_cast<std::int32_t>(type)) return n.name;
    return "?";
}

void UpgradeData::Fields(engine::FieldVisitor& f) {
    f.Field("upgradeType", upgradeType);
    f.Field("icon", icon);
    f.Field("title", title);
    f.Field("devStartLevel", devStartLevel);
    f.Field("levels", levels);
}

const UpgradeData* UpgradesDatabase::GetUpgrade(UpgradeType type) const {
    // The result points into the vector, so it must not be kept across a change to upgrades.
    for (const UpgradeData& data : upgrades)
        if (data.Type() == type) return &data;
    return nullptr;
}

void UpgradesDatabase::Load() {
    engine::LoadDesignData("upgrades.json", *this);
    Validate();
}

void UpgradesDatabase::Validate() const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < upgrades.size(); ++i) {
        const UpgradeData& u = upgrades[i];
        const std::string row = Row(i);
        // GetUpgrade(type) stops at the first match, so a second ladder of the same kind would
        // never be found by it.
        check.Unique(NameOf(u.upgradeType), row + ".upgradeType");
        if (u.levels.empty()) check.Fail(row + ".levels", "expected at least one level");
        if (u.title.empty()) check.Fail(row + ".title", "expected a title to show");
        // With five levels the range is -1 to 4. The size becomes a double before 1 is taken off,
        // so an empty ladder gives -1 instead of wrapping round as size_t.
        check.Between(u.devStartLevel, -1, double(u.levels.size()) - 1, row + ".devStartLevel");
        for (size_t l = 0; l < u.levels.size(); ++l) {
            const std::string at = row + ".levels[" + std::to_string(l) + "]";
            // Equal prices pass: 100, 100, 250 is accepted, while 100, 80 is reported at
            // levels[1].cost.
            check.AtLeast(u.levels[l].cost, l == 0 ? 0 : u.levels[l - 1].cost, at + ".cost");
            check.AtLeast(u.levels[l].value, 0, at + ".value");
        }
    }
}

void UpgradesDatabase::CheckReferences(const engine::NameReference& sprites) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < upgrades.size(); ++i) check.Refers(sprites, upgrades[i].icon, Row(i) + ".icon");
}

}  // namespace Halcyon::Upgrades
