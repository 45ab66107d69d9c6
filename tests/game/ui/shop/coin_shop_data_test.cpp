// The coin-pack catalogue refuses what would break the shop or the store, naming file and path.

#include <gtest/gtest.h>

#include "engine/data/design_data.h"
#include "game/ui/number_text.h"
#include "game/ui/shop/coin_shop_data.h"

namespace Halcyon::UI {
namespace {

// Checks that Validate() throws a DesignDataError naming the file and the offending field, and how
// amounts and prices are written as text. Each bad row is the valid pack from Good() with one
// field changed through With(), so nothing else in it can cause the refusal. The test puts it
// behind a valid pack, which is why the expected paths begin with coinShopData[1].
struct BadPack {
    const char* name;
    CoinShopData pack;
    const char* path;
};

CoinShopData Good() { return {.name = "Sack", .id = "sack", .rewardAmount = 100, .moneyCost = 0.99f, .adCost = 2, .icon = "coin"}; }

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
CoinShopData With(void (*change)(CoinShopData&)) {
    CoinShopData pack = Good();
    change(pack);
    return pack;
}

class BadPackTest : public ::testing::TestWithParam<BadPack> {};

TEST_P(BadPackTest, IsRefusedWithItsPath) {
    CoinShopDatabase database;
    database.coinShopData = {Good(), GetParam().pack};
    // Both packs come from Good() and share the id "sack". Without this new id every row would
    // hold a duplicate, and IdUsedTwice would have no "first" to clash with.
    database.coinShopData[0].id = "first";
    try {
        database.Validate();
        FAIL() << "accepted";
    } catch (const engine::DesignDataError& e) {
        EXPECT_NE(std::string(e.what()).find("data/coin_shop.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().path), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packs, BadPackTest,
    ::testing::Values(BadPack{"NoReward", With([](CoinShopData& p) { p.rewardAmount = 0; }), "coinShopData[1].rewardAmount"},
                      BadPack{"FreeInTheStore", With([](CoinShopData& p) { p.moneyCost = 0; }), "coinShopData[1].moneyCost"},
                      BadPack{"NoAdsNeeded", With([](CoinShopData& p) { p.adCost = 0; }), "coinShopData[1].adCost"},
                      BadPack{"IdWithASpace", With([](CoinShopData& p) { p.id = "big pack"; }), "coinShopData[1].id"},
                      BadPack{"EmptyId", With([](CoinShopData& p) { p.id = ""; }), "coinShopData[1].id"},
                      BadPack{"IdUsedTwice", With([](CoinShopData& p) { p.id = "first"; }), "coinShopData[1].id"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CoinShopCatalogue, AnEmptyShopIsRefused) {
    CoinShopDatabase database;
    EXPECT_THROW(database.Validate(), engine::DesignDataError);
}

TEST(CoinShopCatalogue, APackIsTheStoreProductOfItsId) { EXPECT_EQ(Good().ProductId(), "tundrafox_coinshop_sack"); }

// 12.999 rounds up to 13 and then loses its decimals, while the zeros of 100 and 1500 stand before
// the point and stay.
TEST(NumberText, DropsTrailingZerosOnly) {
    for (auto [value, text] : std::vector<std::pair<double, const char*>>{
             {100, "100"}, {12.5, "12.5"}, {0.99, "0.99"}, {5, "5"}, {1.1, "1.1"}, {12.999, "13"}, {0, "0"}, {1500, "1500"}})
        EXPECT_EQ(NumberText(value), text) << value;
    EXPECT_EQ(FormatDollars(0.99f), "$0.99");
    EXPECT_EQ(FormatDollars(5), "$5");
}

}  // namespace
}  // namespace Halcyon::UI
