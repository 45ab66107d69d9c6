/*
 * Checks the save that records which characters are owned and selected, and the catalogue that
 * describes them. A save works without any loading and starts with character 0; Flush runs before
 * its stored fields are compared. The catalogue tests read text, call Validate and expect an error
 * carrying the path of the bad value.
 */
#include "game/world/characters_save.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/design_data.h"
#include "engine/serialization/record_text.h"
#include "game/world/character_data.h"

namespace Halcyon {
namespace {

TEST(CharactersSaveTest, ANewSaveOwnsTheFirstCharacterAndHasItSelected) {
    CharactersSave save;
    EXPECT_TRUE(save.HasCharacterBeenBought(0));
    EXPECT_FALSE(save.HasCharacterBeenBought(1));
    EXPECT_EQ(save.SelectedCharacterId(), 0);
    save.Flush();
    EXPECT_EQ(engine::ToRecordText(save), R"({"boughtCharacterIds":[0],"selectedCharacterId":0})");
}

TEST(CharactersSaveTest, BuyingTwiceStoresTwiceAndSelectingAgainRaisesAgain) {
    CharactersSave save;
    int raised = 0;
    // The callback writes to a local by reference, so the subscription is held in this test's
    // scope and must not outlive the counter.
    engine::Subscription counting = save.onSelectedCharacterChanged.Subscribe([&] { ++raised; });
    save.AddBoughtCharacter(2);
    save.AddBoughtCharacter(2);
    save.SetSelectedCharacterId(2);
    save.SetSelectedCharacterId(2);
    // Choosing the character that is already selected still raises the event, so a listener cannot
    // take it as proof of a change.
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(save.HasCharacterBeenBought(2));
    save.Flush();
    // Ownership is kept as a plain list with no check for duplicates, so its length is not the
    // number of different characters.
    EXPECT_EQ(save.boughtCharacterIds, (std::vector<int>{0, 2, 2}));
}

TEST(CharactersSaveTest, ARecordReadBackKeepsItsCharacters) {
    CharactersSave save;
    engine::ReadRecordText(R"({"boughtCharacterIds":[0,3],"selectedCharacterId":3})", save);
    EXPECT_TRUE(save.HasCharacterBeenBought(3));
    EXPECT_EQ(save.SelectedCharacterId(), 3);
}

// A selection from another build or a damaged save falls back to the character everyone owns.
TEST(CharactersSaveTest, ASelectionOutsideTheCatalogueFallsBackToTheFirstWithAWarning) {
    engine::LogCapture log;
    // With 5 characters the valid ids are 0 to 4, so 5 is the first one past the end.
    for (int bad : {5, -1, 1000}) {
        CharactersSave save;
        // Set on the field directly, as a loaded record would, without going through
        // SetSelectedCharacterId.
        save.selectedCharacterId = bad;
        EXPECT_TRUE(save.KeepSelectionInRange(5)) << bad;
        EXPECT_EQ(save.SelectedCharacterId(), 0) << bad;
    }
    EXPECT_TRUE(log.Contains("The saved selected character 5 is not a character of this game; using 0",
                             engine::LogLevel::Warning));
    CharactersSave good;
    good.selectedCharacterId = 4;
    // The result tells whether the selection was replaced; 4 is the last valid id and stays.
    EXPECT_FALSE(good.KeepSelectionInRange(5));
}

TEST(CharacterCatalogueTest, BadRowsAreRefusedWithTheirPath) {
    // Both values are pasted in as raw JSON, which lets a row put a quoted string where a number
    // belongs.
    auto row = [](const std::string& cost, const std::string& hp) {
        return R"({"characters": [{"name": "A", "cost": )" + cost +
               R"(, "icon": "i", "idleSprite": "i", "walkSprites": ["w"], "defeatSprite": "d", "baseHP": )" + hp +
               R"(, "baseDamage": 1, "moveSpeedMultiplier": 1, "magnetRadiusMultiplier": 1}]})";
    };
    struct Case {
        std::string text, path;
    };
    // The rows cover a wrong type, a baseHP of 0.5, a price on the first character and an empty
    // list. The last has no row to blame, so its path is the list itself.
    for (const Case& c : {Case{row("\"free\"", "100"), "characters[0].cost"},
                          Case{row("0", "0.5"), "characters[0].baseHP"},
                          Case{row("10", "100"), "characters[0].cost"} /* the first is everyone's */,
                          Case{R"({"characters": []})", "characters"}}) {
        CharactersDatabase database;
        try {
            engine::ReadDesignData(c.text, "data/characters.json", database);
            database.Validate();
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::DesignDataError& e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
            EXPECT_EQ(e.file(), "data/characters.json");
        }
    }
}

}  // namespace
}  // namespace Halcyon
