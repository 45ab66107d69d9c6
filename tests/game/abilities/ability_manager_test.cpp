// The ability manager and the level-up window in the real Game scene with the shipped catalogue:
// the weapon choice of a new run, level-up choices that freeze the game and apply the pick, one
// window per level of a big gain, rerolls against the bank and by a rewarded ad, evolutions that
// replace what they evolve from, endgame picks, chests, keys and pads, and the rows of owned
// abilities in the HUD and the pause window.

#include "game/abilities/ability_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/abilities_save.h"
#include "game/flow/currency_save.h"
#include "game/flow/experience_manager.h"
#include "game/services/ads/ads_sdk.h"
#include "game/services/ads/house_ad_views.h"
#include "game/services/ads/house_ads.h"
#include "game/services/remote/fire_base_manager.h"
#include "game/ui/abilities/abilities_indicators_list_behavior.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/windows/pause_window_behavior.h"
#include "tests/game/abilities/passive_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityData;
using Abilities::AbilityType;
using Abilities::UI::AbilitiesWindowBehavior;
using Abilities::UI::AbilityCardBehavior;

// Plays the abilities through the running scene: a test starts a run, adds experience, steps
// frames until the window rests, clicks a card, and then compares the manager, the save and the
// scene objects. A click or a gain of experience only starts things moving, so frames have to pass
// before the result is read. The window must have settled before a card is picked. The ad service,
// the preset and the save are shared beyond the scene, so they are set before the run that uses
// them.
class AbilityManagerTest : public AbilityRunTest {
protected:
    void SetUp() override {
        // The ad service goes in before the base fixture is set up and comes out after it is torn
        // down, so it is there for as long as the fixture runs. It is set to fill its requests
        // because the reroll test needs an ad to show.
        MobileAds::AdsSdk::Install(std::make_unique<MobileAds::HouseAds>(MobileAds::HouseAdsSettings{.fill = MobileAds::AdFill::Fill}));
        AbilityRunTest::SetUp();
    }
    void TearDown() override {
        AbilityRunTest::TearDown();
        MobileAds::AdsSdk::Install(nullptr);
    }

    // Looked up again at each call and not kept, since a test may leave the scene and load it
    // anew. These three need a loaded stage, so they come after the start of a run.
    static Abilities::AbilityManager& Manager() { return *StageController::AbilityManager(); }
    static AbilitiesWindowBehavior& Window() { return *StageController::GameScreen()->abilitiesPanel; }
    static ExperienceManager& Experience() { return *StageController::ExperienceManager(); }
    static std::shared_ptr<Abilities::AbilitiesSave> Save() {
        // Goes through the save manager and not the stage, so it also works before a run has
        // started.
        return Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    }
    // Hides the base fixture's function of the same name, which takes a record as text: here the
    // shipped catalogue's record is wanted, and its address is compared with those in the
    // manager's lists.
    static const AbilityData& Record(AbilityType type) { return *Manager().GetAbilityData(type); }

    // A run started by a preset with these abilities at these levels.
    void StartWith(std::vector<AbilityDev> abilities) {
        auto preset = std::make_shared<PresetData>();
        preset->abilities = std::move(abilities);
        // Must be set before the run starts, as the run takes its first abilities from it.
        Content::SetTestingPreset(preset);
        StartRun();
    }
    // Exactly the experience the current level still needs.
    static void FillLevel(int levels = 1) {
        float needed = Experience().TargetXP() - Experience().XP();
        // The rest of the current level plus the full price of each level after it: for 3 levels
        // that is the rest, then GetXP for Level + 1 and Level + 2.
        for (int i = 1; i < levels; ++i) needed += Catalogues::Get().experience.GetXP(Experience().Level() + i);
        // Divided by the player's multiplier, since a gain is scaled by it. The small extra keeps
        // rounding from leaving the level a hair short of its target.
        Experience().AddXP(needed / Player().XPMultiplier() + 1e-3f);
    }
    void UntilSettled() {
        // The limit turns a window that never settles into a failed test instead of an endless
        // loop.
        for (int i = 0; i < 120 && !Window().IsSettled(); ++i) Frames(1);
        ASSERT_TRUE(Window().IsSettled()) << "the window never came to rest";
    }
    void Pick(size_t card) {
        ASSERT_LT(card, Window().cards().size());
        // Goes through the button's click event, as a player's click does, so the wiring from card
        // to manager is tested too.
        Window().cards()[card]->button->onClick.Invoke();
        // Busy covers the closing slide as well, so when this returns the window has gone and the
        // next step may begin.
        for (int i = 0; i < 120 && Window().IsBusy(); ++i) Frames(1);
        ASSERT_FALSE(Window().IsBusy()) << "the window never closed";
    }
    static std::vector<AbilityType> Cards() {
        // Copied as types, so the list stays usable after the window has closed or drawn other
        // cards.
        std::vector<AbilityType> types;
        for (const AbilityData* card : Window().CardsData()) types.push_back(card->AbilityType());
        return types;
    }
    void Key(engine::KeyCode key) {
        // Held for one frame and released for another, so that the press and the release are each
        // seen and the next key starts clean.
        input_.InjectKey(key, true);
        Frames(1);
        input_.InjectKey(key, false);
        Frames(1);
    }
};

TEST_F(AbilityManagerTest, ANewRunOpensTheWeaponChoiceFrozenAndTakesThePick) {
    // The last argument keeps the weapon choice open; by default StartRun answers it with the
    // first weapon offered.
    StartRun(0, 0, std::nullopt, false);
    Seconds(0.2);
    EXPECT_FALSE(Window().IsBusy()) << "not before 0.3 s of the run";
    // The window still slides in while the time scale is 0, so its motion does not depend on
    // scaled time.
    UntilSettled();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Window().weaponSelectTextObject->activeSelf());
    EXPECT_FALSE(Window().levelUpTextObject->activeSelf());
    EXPECT_FALSE(Window().ShowsReroll()) << "no reroll for the weapon choice";
    EXPECT_EQ(Window().RerollsLeft(), 0);
    EXPECT_EQ(Window().RerollPrice(), 0);
    EXPECT_FALSE(Window().rerollGold->gameObject().activeSelf());
    std::vector<AbilityType> cards = Cards();
    // The weapons come in random order, so a sorted copy is compared while the drawn order is kept
    // for the pick below.
    std::vector<AbilityType> sorted = cards;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<AbilityType>{AbilityType::WoodenWand, AbilityType::SteelSword}));
    // Read with the window up, it serves twice: unchanged after a second of frames, and moving on
    // after the pick.
    const double clock = Director().time();
    Seconds(1);
    EXPECT_EQ(Director().time(), clock) << "the run stands while the choice is up";

    // In place before the pick, as the event is logged while the pick is handled.
    engine::LogCapture log;
    Pick(1);
    EXPECT_EQ(Save()->PendingChoices(), 0) << "the weapon choice is no level-up";
    // The event name is built from the record's title, in lower case with underscores, so a
    // renamed ability changes it here as well.
    const AbilityData& taken = Record(cards[1]);
    EXPECT_TRUE(log.Contains("LogEvent skill_" + FireBaseManager::ToLowerUnderscore(taken.Title()))) << "the analytics event";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Manager().GetAquiredAbilityTypes(), std::vector<AbilityType>{cards[1]});
    EXPECT_EQ(Save()->GetAbilityLevel(cards[1]), 0);
    Seconds(0.5);
    // Half a second of frames should move the clock by nearly that much; the margin of 0.1 allows
    // for the frames around the restart.
    EXPECT_GT(Director().time(), clock + 0.4) << "and runs again once the panel is gone";
}

// Every ability's card keeps its description inside the card: the wrapped text clear of the
// card's right rim and no taller than its box, so it never runs into the pips below.
TEST_F(AbilityManagerTest, EveryAbilitysDescriptionFitsInsideItsCard) {
    StartRun(0, 0, std::nullopt, false);
    UntilSettled();
    // One card is given each record in turn, so all descriptions are measured against the same
    // box.
    AbilityCardBehavior& card = *Window().cards()[0];
    auto& cardRect = *card.gameObject().GetComponent<engine::ui::RectTransform>();
    auto& textRect = *card.descriptionText->gameObject().GetComponent<engine::ui::RectTransform>();
    // Right edge of the text box from the card's middle: its offset plus half its width. The check
    // below takes it from half the card's width and wants at least 16 units left over.
    float textRight = textRect.anchoredPosition().x + textRect.sizeDelta().x / 2;
    EXPECT_GE(cardRect.sizeDelta().x / 2 - textRight, 16) << "the description's box reaches the card's rim";
    const Abilities::AbilitiesDatabase& catalogue = Catalogues::Get().abilities;
    for (int i = 0; i < catalogue.AbilitiesCount(); ++i) {
        const AbilityData& record = catalogue.GetAbility(i);
        // Shown as not owned, which is what -1 means.
        card.SetData(record, -1);
        // The preferred height is that of the wrapped text, so it grows with each extra line while
        // the box keeps its size.
        EXPECT_LE(card.descriptionText->preferredHeight(), textRect.sizeDelta().y)
            << record.Title() << ": \"" << record.Description() << "\" wraps past its box";
    }
}

TEST_F(AbilityManagerTest, LevelUpsOfferDifferentCardsAndNeverAWeaponNotOwned) {
    StartRun();  // the first weapon offered
    // Read before any level-up, while the weapon is the one ability owned.
    const AbilityType weapon = Manager().GetAquiredAbilityTypes().front();
    for (int level = 1; level <= 20; ++level) {
        FillLevel();
        UntilSettled();
        // A run starts at level 0 and each pass adds one level, so the counter and the level must
        // agree.
        ASSERT_EQ(Experience().Level(), level);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(Window().levelUpTextObject->activeSelf());
        std::vector<AbilityType> cards = Cards();
        ASSERT_FALSE(cards.empty());
        ASSERT_LE(cards.size(), 3u);
        std::vector<AbilityType> unique = cards;
        std::ranges::sort(unique);
        EXPECT_EQ(std::ranges::unique(unique).begin(), unique.end()) << "level " << level;
        for (AbilityType card : cards) {
            const AbilityData& record = Record(card);
            // A weapon may show up if it is the one owned or if it is an evolution; a second plain
            // weapon may not.
            EXPECT_TRUE(!record.IsWeaponAbility() || card == weapon || record.IsEvolution()) << Abilities::NameOf(card);
            // An ability not owned reads as -1, so this also holds for a record with a single
            // level, whose last level is 0.
            EXPECT_LT(Save()->GetAbilityLevel(card), record.LevelsCount() - 1) << "never one at its last level";
        }
        const AbilityType picked = cards.back();
        // Read before the pick, which changes the save.
        const int before = Save()->GetAbilityLevel(picked);
        Pick(cards.size() - 1);
        EXPECT_EQ(Save()->GetAbilityLevel(picked), Abilities::Draws::NextLevel(Record(picked), before)) << Abilities::NameOf(picked);
        EXPECT_TRUE(Manager().IsAbilityAquired(picked));
    }
    // Twenty picks are enough to press against the capacities, which the manager must keep to
    // however the draws fall.
    EXPECT_LE(Manager().GetActiveAbilitiesCount(), Manager().ActiveAbilitiesCapacity());
    EXPECT_LE(Manager().GetPassiveAbilitiesCount(), Manager().PassiveAbilitiesCapacity());
}

// A gain worth three levels opens three windows in a row, the next one only after the previous
// has closed; the level rises one step per window.
TEST_F(AbilityManagerTest, ABigGainGivesOneWindowPerLevel) {
    StartRun();
    FillLevel(3);
    std::vector<int> levelsShown;
    // Stops at a fourth window, not the third, so that a window too many lands in the list and
    // fails the comparison. The frame limit ends the loop if windows stop coming.
    for (int frame = 0; frame < 600 && levelsShown.size() < 4; ++frame) {
        Frames(1);
        if (!Window().IsSettled()) continue;
        levelsShown.push_back(Experience().Level());
        // Leaves the window standing for a while: the experience for all three levels is already
        // in, yet the level must not rise until this choice is answered.
        Seconds(0.5);
        EXPECT_EQ(Experience().Level(), levelsShown.back()) << "the next level waits for this window";
        Pick(0);
    }
    EXPECT_EQ(levelsShown, (std::vector<int>{1, 2, 3}));
}

// Two gems that fill two levels in one frame: the second level's choice waits for the first.
TEST_F(AbilityManagerTest, ALevelUpWhileTheWindowIsUpGetsItsOwnWindowAfterIt) {
    StartRun();
    FillLevel();
    FillLevel();
    // Two separate gains raise the level at once, unlike one big gain, whose levels wait for their
    // windows.
    ASSERT_EQ(Experience().Level(), 2);
    UntilSettled();
    // Clicked directly and not through Pick, which waits until the window is no longer busy: here
    // the second choice follows right behind the first.
    Window().cards()[0]->button->onClick.Invoke();
    EXPECT_FALSE(Window().IsOpen());
    UntilSettled();  // as the first has slid out, the second slides in
    // The second choice starts with its own rerolls.
    EXPECT_EQ(Window().rerollCount(), 0);
    Pick(0);
    Seconds(1);
    EXPECT_FALSE(Window().IsBusy()) << "two levels, two windows";
}

TEST_F(AbilityManagerTest, RerollsCostTheirPriceFromTheBankOrAnAdAndStartAgainAfterAPick) {
    StartRun();
    Currency::CurrencySave& bank = GameController::Gold();
    // Emptied first, so that the balance is exactly 450 whatever the bank held before.
    bank.Withdraw(bank.Amount());
    bank.Deposit(450);
    FillLevel();
    UntilSettled();
    ASSERT_TRUE(Window().ShowsReroll());
    EXPECT_EQ(Window().RerollPrice(), 200);
    EXPECT_EQ(Window().RerollsLeft(), 3);
    EXPECT_TRUE(Window().rerollGold->IsInteractable());
    EXPECT_NE(Window().rerollText->text().find("You have 450 <sprite=0>"), std::string::npos) << Window().rerollText->text();

    // The first reroll costs 200, so 450 becomes 250. That is less than the next price of 500,
    // which sets up the refused reroll below.
    Window().rerollGold->onClick.Invoke();
    EXPECT_EQ(bank.Amount(), 250);
    UntilSettled();
    EXPECT_EQ(Window().RerollPrice(), 500);
    EXPECT_EQ(Window().cards().size(), 3u) << "drawn again";
    EXPECT_FALSE(Window().rerollGold->IsInteractable()) << "500 with 250 in the bank";
    auto* look = dynamic_cast<engine::ui::Image*>(Window().rerollGold->targetGraphic());
    ASSERT_NE(look, nullptr);
    // The button also has to look unavailable, so its picture must be the second of the two, not
    // just its state.
    EXPECT_EQ(look->sprite(), engine::Sprite::Find(Window().buttonSprites[1]));
    // Called directly, past the button that no longer reacts, so this tests the handler's own
    // check of the balance.
    Window().OnRerollGold();
    EXPECT_EQ(bank.Amount(), 250) << "an unaffordable reroll does nothing";
    EXPECT_EQ(Window().rerollCount(), 1);

    Window().rerollAd->onClick.Invoke();  // the ad is still possible
    Seconds(5.2);
    engine::GameObject* ad = engine::GameObject::Find("HouseAdsCanvas/houseAd");
    ASSERT_NE(ad, nullptr) << "the rewarded ad is up";
    // The reroll comes from closing the ad: its card is found in the scene and its close button
    // clicked, after the 5.2 s the ad has been up.
    ad->GetComponent<MobileAds::HouseAdCardBehavior>()->closeButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Seconds(0.2);
    UntilSettled();
    // A reroll by ad uses up one of the three and raises the price like a paid one, from 500 to
    // 1000, while the bank stays as it was.
    EXPECT_EQ(Window().rerollCount(), 2);
    EXPECT_EQ(Window().RerollPrice(), 1000);
    EXPECT_EQ(bank.Amount(), 250) << "the ad's reroll is free";

    // Brings the bank to exactly 1000, the price of the third reroll: a balance equal to the price
    // is enough.
    bank.Deposit(750);
    Window().OnRerollGold();
    EXPECT_EQ(bank.Amount(), 0);
    UntilSettled();
    EXPECT_FALSE(Window().ShowsReroll()) << "three rerolls used";
    EXPECT_FALSE(Window().rerollGold->gameObject().activeSelf());
    EXPECT_FALSE(Window().rerollAd->gameObject().activeSelf());
    EXPECT_EQ(Window().RerollsLeft(), 0);
    Pick(0);

    FillLevel();
    UntilSettled();
    EXPECT_EQ(Window().RerollsLeft(), 3) << "the next level-up starts again";
    EXPECT_EQ(Window().RerollPrice(), 200);
}

// The wand at its last level and Haste open the scepter; taking it removes the wand's component
// and its saved level, and the wand is no longer offered.
TEST_F(AbilityManagerTest, AnEvolutionReplacesTheAbilityItEvolvesFrom) {
    const AbilityData& wand = *Catalogues::Get().abilities.GetAbility(AbilityType::WoodenWand);
    // The wand's last level comes from the shipped record, so the test holds if the wand is given
    // more levels.
    StartWith({{int32_t(AbilityType::WoodenWand), wand.LevelsCount() - 1}, {int32_t(AbilityType::Cooldown), 0}});
    std::vector<const AbilityData*> available = Manager().GetAvailableAbilities();
    // Compared by address, which works because the manager's list and the lookup give the same
    // catalogue records.
    ASSERT_NE(std::ranges::find(available, &Record(AbilityType::AncientScepter)), available.end());
    // Proves the object is found under this name, without which the check for its absence below
    // would mean nothing.
    ASSERT_NE(engine::GameObject::Find("Ability WoodenWand"), nullptr);

    Manager().ApplyPick(Record(AbilityType::AncientScepter));
    // Destroying a game object takes effect with a frame, so one has to pass before the search.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Ability WoodenWand"), nullptr) << "its component is gone";
    EXPECT_NE(engine::GameObject::Find("Ability AncientScepter"), nullptr);
    EXPECT_EQ(Save()->GetAbilityLevel(AbilityType::WoodenWand), -1);
    // The saved order is that of acquisition: the wand's entry goes, Cooldown moves up and the
    // scepter joins at the end.
    EXPECT_EQ(Save()->GetSavedAbilities(), (std::vector<AbilityType>{AbilityType::Cooldown, AbilityType::AncientScepter}));
    EXPECT_FALSE(Manager().IsAbilityAquired(AbilityType::WoodenWand));
    EXPECT_TRUE(Manager().IsAbilityAquired(AbilityType::Cooldown)) << "Haste is not marked for removal";

    available = Manager().GetAvailableAbilities();
    EXPECT_EQ(std::ranges::find(available, &Record(AbilityType::WoodenWand)), available.end());
    EXPECT_NE(std::ranges::find(available, &Record(AbilityType::AncientScepter)), available.end())
        << "the scepter goes on to its last level";
    // Taken at level 0, the scepter is an ordinary owned ability from then on, so a second pick
    // raises it to 1.
    Manager().ApplyPick(Record(AbilityType::AncientScepter));
    EXPECT_EQ(Save()->GetAbilityLevel(AbilityType::AncientScepter), 1);
}

TEST_F(AbilityManagerTest, AnOwnedEndgamePickKeepsItsLevelAndAppliesItAgain) {
    StartWith({{int32_t(AbilityType::HealEndgame), 0}});
    // Lowered after the start, so that what the preset's own ability did at the start cannot hide
    // the second healing.
    HurtTo(0.2f);
    Manager().ApplyPick(Record(AbilityType::HealEndgame));
    EXPECT_EQ(Save()->GetAbilityLevel(AbilityType::HealEndgame), 0);
    // From a fifth of the maximum to 0.6 of it, so this one pick healed 0.4 of the maximum.
    EXPECT_NEAR(Player().HP(), Player().MaxHP() * 0.6f, 1e-3f) << "healed again";
}

// A chest grants what it drew at once, one level a grant, and opens the chest window over the
// frozen game.
TEST_F(AbilityManagerTest, AChestGrantsItsAbilitiesAndOpensTheChestWindow) {
    StartWith({{int32_t(AbilityType::WoodenWand), 0}});
    // A certain five: with only the wand owned at level 0, far more than five grants are left, so
    // the chest need not shrink.
    Manager().chestChanceTier5 = 1;
    // Noted before the chest opens, as its grants change both the levels and what is available.
    std::vector<std::pair<AbilityType, int>> before;
    for (const AbilityData* record : Manager().GetAvailableAbilities())
        before.emplace_back(record->AbilityType(), Save()->GetAbilityLevel(record->AbilityType()));
    Manager().ShowChest();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(Manager().chestWindow && Manager().chestWindow->IsOpen());
    int levelsGranted = 0;
    // An ability not owned counts from -1, so a new one at level 0 adds 1, as does a raise of one
    // level. The sum is therefore the number of grants, even when one ability came twice.
    for (auto [type, level] : before) levelsGranted += Save()->GetAbilityLevel(type) - level;
    EXPECT_EQ(levelsGranted, 5) << "a five-ability chest";
    // Already owned, the wand keeps its first place in the order of acquisition whatever the chest
    // adds.
    EXPECT_EQ(Save()->GetSavedAbilities().front(), AbilityType::WoodenWand);
}

TEST_F(AbilityManagerTest, TheArrowKeysAndReturnPickACard) {
    StartRun(0, 0, std::nullopt, false);
    UntilSettled();
    Frames(2);  // the window takes keys from its second frame
    // Read before the keys, since the pick closes the window.
    const AbilityType second = Cards()[1];
    // The focus begins on the first card, so one step down reaches the second and Return picks it.
    Key(engine::KeyCode::DownArrow);
    Key(engine::KeyCode::Return);
    for (int i = 0; i < 120 && Window().IsBusy(); ++i) Frames(1);
    EXPECT_EQ(Manager().GetAquiredAbilityTypes(), std::vector<AbilityType>{second});
}

TEST_F(AbilityManagerTest, TheGamepadsAPicksTheFocusedCard) {
    StartRun(0, 0, std::nullopt, false);
    UntilSettled();
    Frames(2);
    const AbilityType first = Cards()[0];
    // Connected before its button is pressed. No direction is given, so the pick must land on the
    // card focused at the start.
    input_.InjectGamepadConnected(true);
    input_.InjectGamepadButton(engine::GamepadButton::South, true);
    Frames(1);
    input_.InjectGamepadButton(engine::GamepadButton::South, false);
    for (int i = 0; i < 120 && Window().IsBusy(); ++i) Frames(1);
    EXPECT_EQ(Manager().GetAquiredAbilityTypes(), std::vector<AbilityType>{first});
}

TEST_F(AbilityManagerTest, CardBadgesTellNewOwnedAndEvolution) {
    struct Case {
        AbilityType type;
        int level;
        const char* badge;
    };
    // The records are looked up through the manager, so a run has to be loaded, though no window
    // is opened.
    StartUnarmedRun();
    // The badge names the level the pick leads to, counted from 1: owned at level 2, the next is
    // 3, shown as 4. An evolution reads EVO at any level, and an owned endgame ability still reads
    // NEW! because picking it does not raise it.
    for (Case c : {Case{AbilityType::Damage, -1, "NEW!"}, Case{AbilityType::Damage, 2, "LVL 4"},
                   Case{AbilityType::AncientScepter, -1, "EVO"}, Case{AbilityType::AncientScepter, 0, "EVO"},
                   Case{AbilityType::HealEndgame, 0, "NEW!"}})
        EXPECT_EQ(AbilityCardBehavior::LevelBadge(Record(c.type), c.level), c.badge) << Abilities::NameOf(c.type) << " " << c.level;
}

// The rows show the owned abilities of their kind in acquisition order with their levels from 1,
// an evolution without one, and empty slots up to the capacity.
TEST_F(AbilityManagerTest, TheRowsShowTheOwnedAbilitiesInTheHudAndThePauseWindow) {
    // Mixes the kinds on purpose: each row has to pick out its own and still keep the order of
    // acquisition.
    StartWith({{int32_t(AbilityType::Cooldown), 2}, {int32_t(AbilityType::AncientScepter), 1}, {int32_t(AbilityType::Damage), 0}});
    // Turns a row into words: a dash for a hidden slot, empty for one without a picture, icon for
    // a picture without a level, otherwise the level's text.
    auto texts = [](const Abilities::UI::AbilitiesIndicatorsListBehavior& row) {
        std::vector<std::string> shown;
        for (const auto& slot : row.indicators())
            shown.push_back(!slot->gameObject().activeSelf() ? "-"
                            : slot->iconImage->sprite()    ? slot->levelText->text().empty() ? "icon" : slot->levelText->text()
                                                           : "empty");
        return shown;
    };
    // In the HUD the rows show only while the window is up, so a level-up is needed to see them.
    FillLevel();
    UntilSettled();
    Seconds(0.3);  // the rows come 0.2 s after the window
    const auto& hud = StageController::GameScreen()->abilitiesLists;
    ASSERT_EQ(hud.size(), 2u);
    EXPECT_EQ(texts(*hud[0]), (std::vector<std::string>{"icon", "empty", "empty", "empty", "empty"})) << "actives";
    // Levels are shown from 1: Cooldown at 2 reads 3 and Damage at 0 reads 1. The other three
    // places fill the capacity of five.
    EXPECT_EQ(texts(*hud[1]), (std::vector<std::string>{"3", "1", "empty", "empty", "empty"})) << "passives";
    EXPECT_EQ(hud[1]->indicators()[0]->iconImage->sprite(), engine::Sprite::Find(Record(AbilityType::Cooldown).Icon()));
    Pick(0);
    EXPECT_FALSE(hud[0]->gameObject().activeSelf()) << "the rows go with the window";

    UI::PauseWindowBehavior& pause = *StageController::GameScreen()->pauseWindow;
    StageController::GameScreen()->PauseButtonClick();
    Seconds(0.3);
    ASSERT_EQ(pause.pauseAbilitiesLists.size(), 2u);
    std::vector<std::string> actives = texts(*pause.pauseAbilitiesLists[0]);
    // Only the first place is checked, as the card picked above may have added an ability or
    // raised one.
    EXPECT_EQ(actives.front(), "icon");
    pause.Close();
}

// A process that ends with a level-up's cards up leaves the choice unanswered in the save; the
// continued run offers it again, once, and answering it settles it.
TEST_F(AbilityManagerTest, AChoiceLeftUnansweredAsTheProcessEndedComesAgainInTheContinuedRun) {
    StartRun();
    FillLevel();
    UntilSettled();
    // Counted as soon as the cards are up, not when answered, which is what lets the choice
    // outlive the process.
    EXPECT_EQ(Save()->PendingChoices(), 1);
    GameController::LoadMainMenu();  // the process ends with the window up
    // Waits until the stage is gone, so that the next start builds a new one instead of finding
    // the old.
    for (int i = 0; i < 60 && StageController::instance; ++i) Frames(1);
    // The open window had frozen time, and leaving the scene this way never answered it. A new
    // process would begin at scale 1.
    engine::Time::SetTimeScale(1);  // a new process
    // The third argument makes this a continued run, so the abilities come from the save.
    StartRun(0, 0, 20.0f);
    ASSERT_FALSE(Manager().GetAquiredAbilityTypes().empty()) << "the weapon is back";
    UntilSettled();
    EXPECT_TRUE(Window().levelUpTextObject->activeSelf()) << "the level-up choice, not the weapon choice";
    EXPECT_TRUE(Window().ShowsReroll());
    Pick(0);
    EXPECT_EQ(Save()->PendingChoices(), 0);
    // Long enough for a second window to appear if the answered choice had been left in the save.
    Seconds(1);
    EXPECT_FALSE(Window().IsBusy()) << "offered once";
}

TEST_F(AbilityManagerTest, AContinuedRunWithNothingSavedStillOpensTheWeaponChoice) {
    // Emptied before the start, so the continued run finds no weapon to bring back and has to ask
    // for one.
    Save()->Clear();
    StartRun(0, 0, 20.0f, false);
    UntilSettled();
    EXPECT_TRUE(Window().weaponSelectTextObject->activeSelf());
}

}  // namespace
}  // namespace Halcyon::testing
