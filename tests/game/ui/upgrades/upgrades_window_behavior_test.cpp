/*
 * Drives the upgrades window through the opened main menu: tests deposit gold, click a row's buy
 * button, then compare the row's labels and button state with the price ladder, the stored level
 * and the gold left. Levels are counted from 0 in the ladder and the manager, with -1 for a kind
 * never bought. The label counts from 1 and names the level on offer, so owning index 0 reads
 * "LEVEL 2".
 */
#include "game/ui/upgrades/upgrades_window_behavior.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/content/catalogues.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/upgrades/upgrades_manager.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Halcyon::Upgrades {
namespace {

class UpgradesWindowTest : public testing::MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        OpenMainMenu();
        ASSERT_TRUE(events_.Click("upgradesButton"));
        // The window gets these frames to open before a test reads its rows.
        Frames(20);
    }
    // Row objects are found by this name, and the buy button's name adds "Button" to it, so
    // renaming either in the window breaks the lookups here.
    static std::string RowName(UpgradeType type) { return std::string("upgrade") + NameOf(type); }
    static engine::ui::Button& BuyButton(UpgradeType type) {
        return *engine::GameObject::Find(RowName(type) + "Button")->GetComponent<engine::ui::Button>();
    }
    // Paths from the canvas to a row's parts.
    static std::string Row(UpgradeType type) { return "Main Menu Canvas/upgradesWindow/panel/items/" + RowName(type); }
    static std::string Button(UpgradeType type) { return Row(type) + "/Button/" + RowName(type) + "Button"; }
    // Parts such as "level" and "label" carry the same name in each row, so they are looked up by
    // full path, while the buy button's own name is enough to find it.
    static std::string Level(UpgradeType type) { return TextOf((Row(type) + "/Info/level").c_str()); }
    static std::string Cost(UpgradeType type) { return TextOf((Button(type) + "/cost/label").c_str()); }
    static bool CostShown(UpgradeType type) { return Shown((Button(type) + "/cost").c_str()); }
    static bool UpgradedShown(UpgradeType type) { return Shown((Button(type) + "/upgradedLabel").c_str()); }
    static const UpgradeData& Ladder(UpgradeType type) { return *Catalogues::Get().upgrades.GetUpgrade(type); }
    static Currency::CurrencySave& Gold() { return GameController::Gold(); }
    // Returns what the click reported, not whether anything was sold. Tests that expect a refusal
    // ignore the result and check the level and the balance instead.
    bool Buy(UpgradeType type) { return bool(events_.Click(RowName(type) + "Button")); }
};

TEST_F(UpgradesWindowTest, EveryKindOfTheCatalogueHasARowOfferingItsFirstLevel) {
    for (const UpgradeData& data : Catalogues::Get().upgrades.upgrades) {
        EXPECT_EQ(TextOf((Row(data.Type()) + "/Info/title").c_str()), data.Title());
        EXPECT_EQ(Level(data.Type()), "LEVEL 1");
        EXPECT_EQ(Cost(data.Type()), std::to_string(data.GetLevel(0).Cost()));
        EXPECT_FALSE(BuyButton(data.Type()).interactable()) << "a new save has no gold";
    }
}

TEST_F(UpgradesWindowTest, ExactlyThePriceBuysAndLeavesNothingWhileOneShortBuysNothing) {
    const UpgradeType kind = UpgradeType::Health;
    int cost = Ladder(kind).GetLevel(0).Cost();
    // With a price of 100 this deposits 99, and the single coin added later makes exactly 100, so
    // both sides of the limit are tested on one save.
    Gold().Deposit(cost - 1);
    EXPECT_FALSE(BuyButton(kind).interactable());
    Buy(kind);
    EXPECT_EQ(UpgradesManager::instance->GetUpgradeLevel(kind), -1);
    EXPECT_EQ(Gold().Amount(), cost - 1);

    Gold().Deposit(1);
    EXPECT_TRUE(BuyButton(kind).interactable());
    ASSERT_TRUE(Buy(kind));
    EXPECT_EQ(UpgradesManager::instance->GetUpgradeLevel(kind), 0);
    EXPECT_EQ(Gold().Amount(), 0);
    EXPECT_EQ(Level(kind), "LEVEL 2");
    // The price moves on together with the label: index 0 is now owned, so the button shows the
    // cost of index 1.
    EXPECT_EQ(Cost(kind), std::to_string(Ladder(kind).GetLevel(1).Cost()));
    EXPECT_FALSE(BuyButton(kind).interactable());
}

TEST_F(UpgradesWindowTest, APurchaseGreysOutAtOnceTheRowsTheRestNoLongerPays) {
    int health = Ladder(UpgradeType::Health).GetLevel(0).Cost(), armor = Ladder(UpgradeType::Armor).GetLevel(0).Cost();
    // One coin less than both prices together. With prices of 10 and 20 the balance is 29, enough
    // for either row; buying Health leaves 19, one short for Armor.
    Gold().Deposit(health + armor - 1);
    ASSERT_TRUE(BuyButton(UpgradeType::Armor).interactable());
    ASSERT_TRUE(Buy(UpgradeType::Health));
    // The test runs no frames of its own after the purchase, so the other row has to be refreshed
    // by the purchase and not by a later update.
    EXPECT_FALSE(BuyButton(UpgradeType::Armor).interactable());
    auto* look = BuyButton(UpgradeType::Armor).GetComponent<engine::ui::Image>();
    EXPECT_EQ(look->sprite(), engine::Sprite::Find("button_disabled"));
}

// The ladder's labels as it is climbed: "LEVEL n" for the levels before the last, "Max Level"
// for the last while it is on offer and once it is bought; then the price gives way to the mark.
TEST_F(UpgradesWindowTest, TheLastLevelIsMaxLevelOnOfferAndBoughtThenTheButtonRests) {
    const UpgradeType kind = UpgradeType::Damage;
    const UpgradeData& ladder = Ladder(kind);
    // With a single level the first offer would already be "Max Level", and the numbered labels
    // would go untested.
    ASSERT_GE(ladder.LevelsCount(), 2);
    // The gold has to outlast the whole ladder, so that the button rests at the end for want of
    // levels and not for want of gold.
    Gold().Deposit(1000000);
    for (int bought = 0; bought < ladder.LevelsCount(); ++bought) {
        SCOPED_TRACE(bought);
        // On a ladder of 5, the offers read "LEVEL 1" to "LEVEL 4" while 0 to 3 are bought, then
        // "Max Level" once 4 are.
        EXPECT_EQ(Level(kind), bought < ladder.LevelsCount() - 1 ? "LEVEL " + std::to_string(bought + 1) : "Max Level");
        EXPECT_TRUE(CostShown(kind));
        EXPECT_FALSE(UpgradedShown(kind));
        ASSERT_TRUE(Buy(kind));
    }
    EXPECT_EQ(Level(kind), "Max Level");
    EXPECT_FALSE(CostShown(kind));
    EXPECT_TRUE(UpgradedShown(kind));
    EXPECT_FALSE(BuyButton(kind).interactable());
    int left = Gold().Amount();
    Buy(kind);
    EXPECT_EQ(Gold().Amount(), left) << "a finished ladder sells nothing";
    EXPECT_EQ(UpgradesManager::instance->GetUpgradeLevel(kind), ladder.LevelsCount() - 1);
}

TEST_F(UpgradesWindowTest, BackReturnsToTheLobbyAndTheWindowFadesOut) {
    // The lobby is hidden while the window is open, so seeing the play button later proves that
    // the back button restored it.
    EXPECT_FALSE(Shown("playButton"));
    ASSERT_TRUE(events_.Click("upgradesBackButton"));
    Frames(20);
    EXPECT_TRUE(Shown("playButton"));
    EXPECT_FALSE(Shown("upgradesWindow"));
}

}  // namespace
}  // namespace Halcyon::Upgrades
