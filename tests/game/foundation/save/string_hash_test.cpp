#include "game/foundation/save/string_hash.h"

#include <gtest/gtest.h>

#include "game/foundation/save/save_keys.h"

namespace Halcyon::Save {
namespace {

static_assert(StringHash("gold") == -151839020, "usable in constant expressions");

TEST(StringHash, HashesEverySaveKeyOfTheGame) {
    struct Case {
        const char* name;
        std::int32_t hash;
    };
    // From the save key table; odd lengths ("gold" is even, "temp_gold" odd) end on either
    // accumulator, so both paths are covered.
    const Case cases[] = {
        {"", 371857150},
        {"gold", -151839020},
        {"temp_gold", -1158948209},
        {"Stage", -1745385472},
        {"Characters", 751597202},
        {"Abilities Save", 24626193},
        {"Upgrades Save", -575314976},
        {"CoinShop", -1711353345},
        {"Audio", 1527921004},
        {"Vibration", -1279818192},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringHash(c.name), c.hash) << '"' << c.name << '"';
        if (*c.name) {
            EXPECT_EQ(SaveKeyName(c.hash), std::optional<std::string_view>(c.name));
        }
    }
    EXPECT_EQ(SaveKeyName(1234567), std::nullopt);
}

// The typed keys carry the table's hashes; an authored currency id finds its key or none.
TEST(SaveKeys, TheTypedKeysAreTheTablesAndCurrencyIdsFindTheirs) {
    static_assert(Keys::Stage.hash() == -1745385472 && Keys::Gold.hash() == -151839020);
    static_assert(Keys::Audio.hash() == 1527921004 && Keys::Vibration.hash() == -1279818192);
    EXPECT_EQ(Keys::CurrencyKey("gold")->hash(), Keys::Gold.hash());
    EXPECT_EQ(Keys::CurrencyKey("temp_gold")->hash(), Keys::TempGold.hash());
    for (const char* notACurrency : {"Gold", "", "Stage", "gold "}) EXPECT_FALSE(Keys::CurrencyKey(notACurrency)) << notACurrency;
}

TEST(StringHash, WalksUtf16CodeUnits) {
    // Computed over UTF-16 by a separate script: one unit for 'é' (not its two UTF-8 bytes),
    // a surrogate pair (two units, one per accumulator) for the dragon.
    EXPECT_EQ(StringHash("\u00e9"), 372029253);
    EXPECT_EQ(StringHash("\U0001F409"), 527860340);
}

TEST(StringHash, AZeroUnitEndsTheName) {
    EXPECT_EQ(StringHash(std::string_view("gold\0tail", 9)), StringHash("gold"));
    EXPECT_EQ(StringHash(std::string_view("\0", 1)), StringHash(""));
}

}  // namespace
}  // namespace Halcyon::Save
