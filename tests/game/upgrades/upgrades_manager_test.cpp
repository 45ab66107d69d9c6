#include "game/upgrades/upgrades_manager.h"

#include <gtest/gtest.h>

#include "game/content/catalogues.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/upgrades/upgrades_save.h"
#include "game/world/character_data.h"
#include "game/world/healthbar_behavior.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::Upgrades {
namespace {

class UpgradesManagerTest : public testing::StageRunTest {
protected:
    static UpgradesManager& Manager() { return *UpgradesManager::instance; }
    static const UpgradeData& Ladder(UpgradeType type) { return *Catalogues::Get().upgrades.GetUpgrade(type); }
    // Raises the level directly, with no gold involved. Counting starts from -1, so buying 3
    // levels of a new kind ends at ladder index 2.
    static void Buy(UpgradeType type, int levels) {
        for (int i = 0; i < levels; ++i) Manager().IncrementUpgradeLevel(type);
    }
};

TEST_F(UpgradesManagerTest, AKindNeverBoughtIsNotAcquiredAndWorthNothing) {
    for (const UpgradeData& data : Catalogues::Get().upgrades.upgrades) {
        EXPECT_EQ(Manager().GetUpgradeLevel(data.Type()), -1) << NameOf(data.Type());
        EXPECT_FALSE(Manager().IsUpgradeAquired(data.Type())) << NameOf(data.Type());
        // The value is 0 even for kinds used as multipliers, such as Damage, so a run must not
        // multiply by it blindly; the last test checks that base damage survives.
        EXPECT_EQ(Manager().GetUpgadeValue(data.Type()), 0) << NameOf(data.Type());
    }
}

TEST_F(UpgradesManagerTest, EachPurchaseClimbsOneLevelAndTheValueFollowsTheLadder) {
    Buy(UpgradeType::Health, 1);
    EXPECT_EQ(Manager().GetUpgradeLevel(UpgradeType::Health), 0);
    EXPECT_EQ(Manager().GetUpgadeValue(UpgradeType::Health), Ladder(UpgradeType::Health).GetLevel(0).Value());
    Buy(UpgradeType::Health, 1);
    // The second level's value replaces the first one's; the two are not added up.
    EXPECT_EQ(Manager().GetUpgadeValue(UpgradeType::Health), Ladder(UpgradeType::Health).GetLevel(1).Value());
    EXPECT_EQ(Manager().GetUpgradeLevel(UpgradeType::Armor), -1) << "kinds climb apart";
}

TEST_F(UpgradesManagerTest, ALevelPastTheLadderFromAnOlderSaveReadsAsTheTop) {
    // Written straight into the save, since climbing step by step is not what is tested: a stored
    // level beyond the ladder must give the last level's value instead of indexing past its end.
    Save::SaveManager::instance->GetSave(Save::Keys::Upgrades)->SetUpgradeLevel(UpgradeType::Damage, 40);
    const UpgradeData& ladder = Ladder(UpgradeType::Damage);
    EXPECT_EQ(Manager().GetUpgadeValue(UpgradeType::Damage), ladder.GetLevel(ladder.LevelsCount() - 1).Value());
}

// What a purchase changes in the next run, kind by kind, against a run without it.
TEST_F(UpgradesManagerTest, BoughtLevelsChangeTheNextRunsStats) {
    const CharacterData& hero = Catalogues::Get().characters.GetCharacterData(0);
    Buy(UpgradeType::Health, 2);
    Buy(UpgradeType::Damage, 1);
    Buy(UpgradeType::Armor, 3);
    Buy(UpgradeType::Healing, 1);
    StartRun();

    float health = Ladder(UpgradeType::Health).GetLevel(1).Value();
    // Health is added to the base, while Damage multiplies it. Two purchases mean index 1 of the
    // ladder, and only that level's value counts.
    EXPECT_FLOAT_EQ(Player().MaxHP(), hero.BaseHP() + health);
    EXPECT_FLOAT_EQ(Player().HP(), hero.BaseHP() + health) << "the run starts at full health";
    EXPECT_FLOAT_EQ(Player().Damage(), hero.BaseDamage() * Ladder(UpgradeType::Damage).GetLevel(0).Value());
    float armor = Ladder(UpgradeType::Armor).GetLevel(2).Value();
    EXPECT_FLOAT_EQ(Player().DamageReductionMultiplier(), armor);

    // A hit of 20 is softened by the armour; a heal of 5 gains the healing upgrade's bonus.
    Player().healthbar->HP = 50;
    Player().TakeDamage(20);
    // Armour is the share of a hit that gets through: at 0.8, a hit of 20 costs 16 and leaves 34
    // of the 50.
    EXPECT_FLOAT_EQ(Player().HP(), 50 - 20 * armor);
    float before = Player().HP();
    Player().Heal(5);
    // The healing bonus is a flat amount for each heal, not a percentage: a bonus of 2 would turn
    // 5 into 7.
    EXPECT_FLOAT_EQ(Player().HP(), before + 5 + Ladder(UpgradeType::Healing).GetLevel(0).Value());

    // The damage-reduction passive keeps the armour on top of its own percent.
    Player().RecalculateDamageReduction(10);
    // The two reductions multiply: 10 percent leaves 0.9 of a hit, and armour of 0.8 brings that
    // to 0.72.
    EXPECT_FLOAT_EQ(Player().DamageReductionMultiplier(), 0.9f * armor);
}

// The damage and health passives work on the upgraded stats: damage is the base times the
// passive's factor times the upgrade's, the maximum health the base plus the upgrade, times the
// passive's factor (so the upgrade grows with it), with the current health kept in ratio.
TEST_F(UpgradesManagerTest, ThePassivesFactorsApplyOnTopOfTheUpgrades) {
    const CharacterData& hero = Catalogues::Get().characters.GetCharacterData(0);
    Buy(UpgradeType::Health, 2);
    Buy(UpgradeType::Damage, 2);
    StartRun();
    const float health = Ladder(UpgradeType::Health).GetLevel(1).Value();
    const float damage = Ladder(UpgradeType::Damage).GetLevel(1).Value();
    Player().healthbar->HP = (hero.BaseHP() + health) / 2;
    Player().RecalculateDamage(1.5f);
    Player().RecalculateMaxHP(2);
    EXPECT_FLOAT_EQ(Player().Damage(), hero.BaseDamage() * 1.5f * damage);
    EXPECT_FLOAT_EQ(Player().MaxHP(), (hero.BaseHP() + health) * 2);
    EXPECT_FLOAT_EQ(Player().HP(), hero.BaseHP() + health) << "still half";
}

TEST_F(UpgradesManagerTest, WithoutPurchasesTheRunHasTheCharactersOwnStats) {
    const CharacterData& hero = Catalogues::Get().characters.GetCharacterData(0);
    StartRun();
    EXPECT_FLOAT_EQ(Player().MaxHP(), hero.BaseHP());
    EXPECT_FLOAT_EQ(Player().Damage(), hero.BaseDamage());
    // A multiplier of 1 lets the whole hit through, which is the neutral value without armour.
    EXPECT_FLOAT_EQ(Player().DamageReductionMultiplier(), 1);
    Player().healthbar->HP = 50;
    Player().Heal(5);
    EXPECT_FLOAT_EQ(Player().HP(), 55);
}

}  // namespace
}  // namespace Halcyon::Upgrades
