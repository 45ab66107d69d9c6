/*
 * Checks that upgrade levels survive the trip from record text into a save and back, and that a
 * malformed upgrade catalogue is refused with the path of the faulty value. On the save side, text
 * is read into the record, Init follows, levels are queried or changed, and Flush runs before the
 * record becomes text again. On the catalogue side, reading and Validate run as one step whose
 * expected result is a thrown DesignDataError.
 */
#include "game/upgrades/upgrades_save.h"

#include <gtest/gtest.h>

#include "engine/data/design_data.h"
#include "engine/serialization/record_text.h"
#include "game/upgrades/upgrade_data.h"

namespace Halcyon::Upgrades {
namespace {

// Init comes after the text is read, so that it works on the entries just loaded. A failed read is
// recorded together with its JSON but does not stop the helper, so the caller still gets a save.
UpgradesSave Read(const char* json) {
    UpgradesSave save;
    EXPECT_TRUE(engine::ReadRecordText(json, save).empty()) << json;
    save.Init();
    return save;
}

TEST(UpgradesSaveTest, SavedLevelsReadBackWithTheHigherOfTwiceListedKindsAndAbsentKindsAtMinusOne) {
    struct Case {
        const char* name;
        const char* json;
        UpgradeType type;
        int level;
    };
    // The record names kinds by number, here 1 for Health and 3 for Damage. The doubled kind
    // appears in both orders because code that kept just the last entry, or just the first, would
    // pass one row and fail the other.
    const Case cases[] = {
        {"empty record", "{}", UpgradeType::Health, -1},
        {"empty array", R"({"savedUpgrades": []})", UpgradeType::Armor, -1},
        {"one entry", R"({"savedUpgrades": [{"upgradeType": 3, "level": 2}]})", UpgradeType::Damage, 2},
        {"other kind absent", R"({"savedUpgrades": [{"upgradeType": 3, "level": 2}]})", UpgradeType::Armor, -1},
        {"twice, higher last", R"({"savedUpgrades": [{"upgradeType": 1, "level": 1}, {"upgradeType": 1, "level": 3}]})",
         UpgradeType::Health, 3},
        {"twice, higher first", R"({"savedUpgrades": [{"upgradeType": 1, "level": 3}, {"upgradeType": 1, "level": 1}]})",
         UpgradeType::Health, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.json).GetUpgradeLevel(c.type), c.level) << c.name;
}

TEST(UpgradesSaveTest, FlushWritesOneEntryPerKindThatSurvivesARoundTrip) {
    UpgradesSave save = Read(R"({"savedUpgrades": [{"upgradeType": 1, "level": 1}, {"upgradeType": 1, "level": 3}]})");
    // Level 0 is a real level and has to be written, unlike -1, which stands for an absent kind.
    save.SetUpgradeLevel(UpgradeType::Armor, 0);
    save.SetUpgradeLevel(UpgradeType::Healing, 4);
    save.RemoveUpgrade(UpgradeType::Healing);
    save.RemoveUpgrade(UpgradeType::Damage);  // never there: nothing happens
    save.Flush();
    // Health, merged to level 3, and Armor at 0 are left; Healing was added and removed again
    // before the flush.
    ASSERT_EQ(save.savedUpgrades.size(), 2u);

    UpgradesSave again = Read(engine::ToRecordText(save).c_str());
    EXPECT_EQ(again.GetUpgradeLevel(UpgradeType::Health), 3);
    EXPECT_EQ(again.GetUpgradeLevel(UpgradeType::Armor), 0);
    EXPECT_EQ(again.GetUpgradeLevel(UpgradeType::Healing), -1);

    again.Clear();
    EXPECT_EQ(again.GetUpgradeLevel(UpgradeType::Health), -1);
}

// The catalogue refuses what would sell nonsense, naming the path.
TEST(UpgradeCatalogueTest, BadLaddersAreRefusedWithTheirPath) {
    struct Case {
        const char* name;
        const char* json;
        const char* path;
    };
    // A ladder with one level has 0 as its last index, so a start level of 1 is already one past
    // the end.
    const Case cases[] = {
        {"no levels", R"({"upgrades": [{"upgradeType": "Armor", "icon": "i", "title": "t", "devStartLevel": -1, "levels": []}]})",
         "upgrades[0].levels"},
        {"price falls", R"({"upgrades": [{"upgradeType": "Armor", "icon": "i", "title": "t", "devStartLevel": -1,
             "levels": [{"cost": 50, "value": 1}, {"cost": 40, "value": 1}]}]})",
         "upgrades[0].levels[1].cost"},
        {"negative price", R"({"upgrades": [{"upgradeType": "Armor", "icon": "i", "title": "t", "devStartLevel": -1,
             "levels": [{"cost": -1, "value": 1}]}]})",
         "upgrades[0].levels[0].cost"},
        {"kind twice", R"({"upgrades": [{"upgradeType": "Armor", "icon": "i", "title": "t", "devStartLevel": -1, "levels": [{"cost": 1, "value": 1}]},
             {"upgradeType": "Armor", "icon": "i", "title": "t", "devStartLevel": -1, "levels": [{"cost": 1, "value": 1}]}]})",
         "upgrades[1].upgradeType"},
        {"start level past the ladder", R"({"upgrades": [{"upgradeType": "Armor", "icon": "i", "title": "t", "devStartLevel": 1,
             "levels": [{"cost": 1, "value": 1}]}]})",
         "upgrades[0].devStartLevel"},
        {"unknown kind", R"({"upgrades": [{"upgradeType": "Speed", "icon": "i", "title": "t", "devStartLevel": -1, "levels": [{"cost": 1, "value": 1}]}]})",
         "upgrades[0].upgradeType"},
        {"no title", R"({"upgrades": [{"upgradeType": "Armor", "icon": "i", "title": "", "devStartLevel": -1, "levels": [{"cost": 1, "value": 1}]}]})",
         "upgrades[0].title"},
    };
    for (const Case& c : cases) {
        UpgradesDatabase database;
        // Some faults may surface while reading and others in Validate, so both calls share the
        // try block. Reaching ADD_FAILURE means that neither threw.
        try {
            engine::ReadDesignData(c.json, "data/upgrades.json", database);
            database.Validate();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::DesignDataError& e) {
            EXPECT_EQ(e.path(), c.path) << c.name;
            // Validate is given no file name, yet an error it throws must still carry the one
            // passed to ReadDesignData.
            EXPECT_EQ(e.file(), "data/upgrades.json") << c.name;
        }
    }
}

}  // namespace
}  // namespace Halcyon::Upgrades
