// The characters window as a player uses it: covers follow the stage progress, buying takes the
// bank's gold and selects at once, selecting a bought character is free, and the buttons follow
// the bank while the window is open.

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/stage_save.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/characters/characters_window_behavior.h"
#include "game/world/character_data.h"
#include "game/world/characters_save.h"
#include "tests/game/ui/shop/shop_fixture.h"

namespace Halcyon::testing {
namespace {

class CharactersWindowTest : public MenuProcessTest {
protected:
    // Builds the window on the menu's canvas, opens it and runs two frames before a test reads or
    // taps it. The caller sets the stage progress beforehand when the covers matter.
    UI::CharactersWindowBehavior& OpenCharacters() {
        UI::CharactersWindowBehavior* window = nullptr;
        {
            // The inner block ends the batch once the window is built, before Init() and Open()
            // are called.
            engine::ActivationBatch batch;
            window = &UI::BuildCharactersWindow(Canvas(), Catalogues::Get().characters);
        }
        window->Init([] {});
        window->Open();
        Frames(2);
        return *window;
    }
    // Rows stand in the order of the character ids, so the id is also the index.
    static UI::CharacterItemBehavior& Row(UI::CharactersWindowBehavior& w, int id) { return *w.items()[size_t(id)]; }
    // A row's button shows either a word, "SELECT" or "SELECTED", or a price. The price comes back
    // with "cost " in front, so one comparison tells which is shown as well as its value.
    static std::string ButtonText(UI::CharacterItemBehavior& row) {
        return row.buttonText->gameObject().activeSelf() ? row.buttonText->text() : "cost " + row.costLabel->label->text();
    }
    // Looked up on every call, so after a second Start() it reads the new process's record and not
    // a reference into the old one.
    static CharactersSave& Record() { return *Save::SaveManager::instance->GetSave(Save::Keys::Characters); }
    static int Cost(int id) { return Catalogues::Get().characters.GetCharacterData(id).Cost(); }
    // Empties the bank first, so the balance is exact whatever it held before. Both steps go
    // through the bank's ordinary methods, which an open window follows.
    void SetBank(int amount) {
        Bank().Withdraw(Bank().Amount());
        Bank().Deposit(amount);
    }
};

struct CoverCase {
    const char* name;
    int maxReachedStage;
    std::vector<bool> covered;  // per character
};

class CharacterCoverTest : public CharactersWindowTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CharacterCoverTest, CoversTheCharactersOfStagesNotReachedYet) {
    Start();
    // A character is covered while its id is above the highest stage reached: with 1 reached,
    // characters 0 and 1 are open and 2 is covered.
    Save::SaveManager::instance->GetSave(Save::Keys::Stage)->SetMaxReachedStageId(GetParam().maxReachedStage);
    UI::CharactersWindowBehavior& window = OpenCharacters();
    for (int id = 0; id < int(GetParam().covered.size()); ++id) {
        UI::CharacterItemBehavior& row = Row(window, id);
        EXPECT_EQ(row.cover->activeSelf(), GetParam().covered[size_t(id)]) << "character " << id;
        // The text is filled in on every row checked, even where the cover is hidden, so character
        // 0 reads "Win Stage 0 to Unlock".
        EXPECT_EQ(row.coverText->text(), "Win Stage " + std::to_string(id) + " to Unlock");
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, CharacterCoverTest,
                         ::testing::Values(CoverCase{"FirstStage", 0, {false, true, true}},
                                           CoverCase{"SecondStage", 1, {false, false, true}},
                                           CoverCase{"ThirdStage", 2, {false, false, false}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharactersWindowTest, ShowsEachCharactersNameLookAndStats) {
    Start();
    UI::CharactersWindowBehavior& window = OpenCharacters();
    // An ASSERT, because the loop below uses each row's index as a character id in the catalogue.
    ASSERT_EQ(int(window.items().size()), Catalogues::Get().characters.CharactersCount());
    for (int id = 0; id < int(window.items().size()); ++id) {
        const CharacterData& data = Catalogues::Get().characters.GetCharacterData(id);
        UI::CharacterItemBehavior& row = Row(window, id);
        EXPECT_EQ(row.titleLabel->text(), data.Name());
        EXPECT_EQ(row.iconImage->sprite().name(), data.Icon());
    }
    EXPECT_EQ(Row(window, 1).hpText->text(), "160") << "no decimals on a whole number";
    EXPECT_EQ(Row(window, 1).damageText->text(), "1.1");
}

TEST_F(CharactersWindowTest, BuyingWithExactlyTheCostLeavesNothingAndSelectsIt) {
    Start();
    // Uncovers the rows used here, since a cover would take the tap before the button gets it.
    Save::SaveManager::instance->GetSave(Save::Keys::Stage)->SetMaxReachedStageId(4);
    UI::CharactersWindowBehavior& window = OpenCharacters();
    EXPECT_EQ(ButtonText(Row(window, 0)), "SELECTED");
    // The selected character's button is off, as there is nothing left to choose.
    EXPECT_FALSE(Row(window, 0).upgradeButton->interactable());
    // The bank is set after the window has opened, so the button can only become usable if the
    // window follows the bank.
    SetBank(Cost(1));
    ASSERT_TRUE(Row(window, 1).upgradeButton->interactable());
    ASSERT_TRUE(Tap(Row(window, 1).upgradeButton->gameObject()));
    EXPECT_EQ(Bank().Amount(), 0);
    EXPECT_TRUE(Record().HasCharacterBeenBought(1));
    EXPECT_EQ(Record().SelectedCharacterId(), 1);
    EXPECT_EQ(ButtonText(Row(window, 1)), "SELECTED");
    EXPECT_EQ(ButtonText(Row(window, 0)), "SELECT") << "the previous choice is free to pick again";
    EXPECT_TRUE(Row(window, 0).upgradeButton->interactable());
    EXPECT_FALSE(Row(window, 2).upgradeButton->interactable()) << "nothing left for the next";
}

TEST_F(CharactersWindowTest, OneGoldShortDisablesTheButtonUntilTheBankReachesTheCost) {
    Start();
    Save::SaveManager::instance->GetSave(Save::Keys::Stage)->SetMaxReachedStageId(4);
    SetBank(Cost(2) - 1);
    UI::CharactersWindowBehavior& window = OpenCharacters();
    UI::CharacterItemBehavior& row = Row(window, 2);
    EXPECT_EQ(ButtonText(row), "cost " + std::to_string(Cost(2)));
    EXPECT_FALSE(row.upgradeButton->interactable());
    EXPECT_EQ(row.upgradeButton->GetComponent<engine::ui::Image>()->sprite().name(), "button_disabled");
    // Fails only if the tap landed and the character was bought as well; whether a disabled button
    // reports a tap is left open. The unchanged balance is checked next.
    EXPECT_FALSE(Tap(row.upgradeButton->gameObject()) && Record().HasCharacterBeenBought(2));
    EXPECT_EQ(Bank().Amount(), Cost(2) - 1);
    // Brings the balance from one below the cost to exactly the cost, which is enough to buy.
    Bank().Deposit(1);
    EXPECT_TRUE(row.upgradeButton->interactable()) << "the bank's change redraws the open window";
    EXPECT_EQ(row.upgradeButton->GetComponent<engine::ui::Image>()->sprite().name(), "button");
}

TEST_F(CharactersWindowTest, SelectingABoughtCharacterChargesNothingAndIsKeptAcrossALaunch) {
    Start();
    Save::SaveManager::instance->GetSave(Save::Keys::Stage)->SetMaxReachedStageId(4);
    // Put straight into the record, with no payment, so the row offers "SELECT" instead of a
    // price.
    Record().AddBoughtCharacter(3);
    // A small known balance, so that any charge for selecting would show.
    SetBank(10);
    UI::CharactersWindowBehavior& window = OpenCharacters();
    EXPECT_EQ(ButtonText(Row(window, 3)), "SELECT");
    ASSERT_TRUE(Tap(Row(window, 3).upgradeButton->gameObject()));
    EXPECT_EQ(Bank().Amount(), 10);
    EXPECT_EQ(Record().SelectedCharacterId(), 3);
    // The choice is saved before the next Start(), which has to read it back. The old window
    // belongs to the earlier process, so a new one is opened for the last check.
    Save::SaveManager::instance->Save(true);
    Start();
    EXPECT_EQ(Record().SelectedCharacterId(), 3);
    EXPECT_EQ(ButtonText(Row(OpenCharacters(), 3)), "SELECTED");
}

TEST_F(CharactersWindowTest, TheCoverTakesTheTapMeantForTheButton) {
    Start();
    // The stage progress is left as it starts, so character 2 is covered. The bank is filled so
    // that a lack of gold cannot be what stops the purchase.
    SetBank(100000);
    UI::CharactersWindowBehavior& window = OpenCharacters();
    Tap(Row(window, 2).upgradeButton->gameObject());
    EXPECT_FALSE(Record().HasCharacterBeenBought(2));
    EXPECT_EQ(Bank().Amount(), 100000);
}

}  // namespace
}  // namespace Halcyon::testing
