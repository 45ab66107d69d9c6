// The coin shop as a player uses it: rewarded packs counted per pack and granted only for earned
// rewards, store purchases through the store's dialog in each of its answers, and orders the
// store confirmed being credited exactly once across a process that ends at the worst moment.

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/store/iap_button.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ads/house_ads.h"
#include "game/services/store/store_dialog.h"
#include "game/ui/shop/coin_shop_save.h"
#include "game/ui/shop/coin_shop_window_behavior.h"
#include "game/ui/shop/purchases_save.h"
#include "game/ui/shop/ui_object_spawn_anim.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "tests/game/ui/shop/shop_fixture.h"

namespace Halcyon::testing {
namespace {

using Purchasing::StoreAnswer;

// Plays the coin shop through its buttons, ads and store, and checks the gold in the bank, the ad
// counts, the pending orders and the flying coins. Most tests start the game, open the shop and
// let frames or seconds pass after a tap, because ads and store answer later. Calling Start again
// stands for a new launch over the same directory, so what must survive has to be on disk by then.
// Tests that enter through the lobby's button get the catalogue's packs, the others a fixed set of
// three. The last tests need no scene and check the saved arrays and the coin count directly.
UI::CoinShopData Pack(const std::string& id, int reward, int adCost, float price = 0.99f) {
    return {.name = "Pack " + id, .id = id, .rewardAmount = reward, .moneyCost = price, .adCost = adCost, .icon = "coin"};
}

class CoinShopTest : public MenuProcessTest {
protected:
    CoinShopTest() {
        // Tests pick packs by position, so the order matters: 0 pays 600 for three ads, 1 pays 150
        // for one ad, and 2 pays 8400 for five ads or $12.99.
        packs_.coinShopData = {Pack("three_ads", 600, 3), Pack("one_ad", 150, 1), Pack("big", 8400, 5, 12.99f)};
    }
    // The shop on the menu's canvas, built as the menu builds its own, then opened.
    UI::CoinShopWindowBehavior& OpenShop() {
        UI::CoinShopWindowBehavior* shop = nullptr;
        {
            engine::ActivationBatch batch;
            shop = &UI::BuildCoinShopWindow(Canvas(), packs_);
        }
        // The counter belongs to the menu, so Start must have brought the menu up before the shop
        // is built.
        shop->endObject = engine::GameObject::Find("goldCounter")->transform();
        shop->Init([] {});
        shop->Open();
        Frames(2);
        return *shop;
    }
    // The index is that of packs_, as the rows follow its order; it isn't checked against the
    // number of rows.
    static UI::CoinShopItemBehavior& Row(UI::CoinShopWindowBehavior& shop, size_t i) { return *shop.items()[i]; }
    static std::string AdsLabel(UI::CoinShopItemBehavior& row) { return row.adsCost->text(); }
    static int FlyingCoins() { return Count("flyingIcon"); }

    // A rewarded ad watched from the pack's button; `untilReward` watches to the reward, else it
    // is closed as soon as it can be.
    void WatchAd(UI::CoinShopItemBehavior& row, bool untilReward = true) {
        ASSERT_TRUE(Tap(row.adsButton->gameObject()));
        // After 5.2 s the reward has been earned; after 3.2 s the ad can be closed but has not
        // paid yet. An ad must already be loaded, which is why callers wait before the first one
        // and between two.
        Seconds(untilReward ? 5.2 : 3.2);
        ASSERT_TRUE(Tap("adCloseButton"));
        Frames(2);
    }
    // The store's dialog, confirmed, and the store's processing time.
    void BuyInStore(UI::CoinShopItemBehavior& row) {
        ASSERT_TRUE(Tap(row.moneyButton->gameObject()));
        Frames(1);
        ASSERT_TRUE(Tap(Purchasing::StoreDialogBehavior::kConfirmButtonName));
        Seconds(0.6);
    }

    // Analytics events of that name sent so far.
    int Events(const std::string& name) const {
        std::ifstream analytics(dir_.path() / "analytics.jsonl");
        std::string all((std::istreambuf_iterator<char>(analytics)), {});
        int events = 0;
        // The quotes make the whole name match: without them a search for "tundrafox_coinshop_buy"
        // would also count "tundrafox_coinshop_buy_big".
        const std::string quoted = "\"" + name + "\"";
        for (size_t at = all.find(quoted); at != std::string::npos; at = all.find(quoted, at + 1)) ++events;
        return events;
    }

    // Filled once by the constructor and handed to each shop a test builds, so the shops of
    // successive launches offer the same packs.
    UI::CoinShopDatabase packs_;
};

TEST_F(CoinShopTest, APackOfThreeAdsCountsEachRewardAndGrantsOnTheThirdThenStartsAgain) {
    Start();
    Seconds(3);  // the rewarded ad has loaded
    UI::CoinShopWindowBehavior& shop = OpenShop();
    UI::CoinShopItemBehavior& row = Row(shop, 0);
    EXPECT_EQ(AdsLabel(row), "0/3");
    // Gains are measured from here, so the tests don't depend on how much gold the bank starts
    // with.
    const int before = Bank().Amount();
    for (const char* expected : {"1/3", "2/3"}) {
        WatchAd(row);
        EXPECT_EQ(AdsLabel(row), expected);
        EXPECT_EQ(Bank().Amount(), before);
        Seconds(1);  // the next rewarded ad loads
    }
    WatchAd(row);
    EXPECT_EQ(AdsLabel(row), "0/3");
    EXPECT_EQ(Bank().Amount(), before + 600);
    // WatchAd returns two frames after the ad closes, so the coins are counted while they are
    // still in the scene.
    EXPECT_EQ(FlyingCoins(), 3) << "600 gold throws 600 / 200 coins";
    EXPECT_EQ(AdsLabel(Row(shop, 1)), "0/1") << "another pack's count is its own";
    // One event for each rewarded ad, three in all, and not one for the single grant.
    EXPECT_EQ(Events("tundrafox_coinshop_ad_three_ads"), 3);
}

TEST_F(CoinShopTest, AnAdClosedBeforeItsRewardCountsNothing) {
    Start();
    Seconds(3);
    UI::CoinShopItemBehavior& row = Row(OpenShop(), 1);
    const int before = Bank().Amount();
    WatchAd(row, false);
    EXPECT_EQ(AdsLabel(row), "0/1");
    // The label alone proves little here, since a pack of one ad shows 0/1 after a paid ad as
    // well; the unchanged bank is what shows that nothing was granted.
    EXPECT_EQ(Bank().Amount(), before);
}

TEST_F(CoinShopTest, APackOfOneAdIsGrantedAtEveryAdAndASmallPackThrowsNoCoins) {
    Start();
    Seconds(3);
    UI::CoinShopItemBehavior& row = Row(OpenShop(), 1);
    const int before = Bank().Amount();
    WatchAd(row);
    EXPECT_EQ(Bank().Amount(), before + 150);
    EXPECT_EQ(FlyingCoins(), 0) << "150 / 200 is no coin";
    // The next ad needs this second to load, otherwise the second tap would find none to show.
    Seconds(1);
    WatchAd(row);
    EXPECT_EQ(Bank().Amount(), before + 300);
    EXPECT_EQ(AdsLabel(row), "0/1");
}

TEST_F(CoinShopTest, AdsWatchedTowardsAPackAreKeptAcrossALaunch) {
    Start();
    Seconds(3);
    WatchAd(Row(OpenShop(), 0));
    // Forces the count to disk before the second Start, whose newly built shop can only show 1/3
    // if it reads it back from the save.
    Save::SaveManager::instance->Save(true);
    Start();
    EXPECT_EQ(AdsLabel(Row(OpenShop(), 0)), "1/3");
}

TEST_F(CoinShopTest, NoAdToShowChangesNothing) {
    // Installed before Start, so the game already runs with ads that do not fill when the menu
    // comes up.
    auto house = std::make_unique<MobileAds::HouseAds>(MobileAds::HouseAdsSettings{.fill = MobileAds::AdFill::NoFill});
    MobileAds::AdsSdk::Install(std::move(house));
    Start();
    Seconds(3);
    UI::CoinShopItemBehavior& row = Row(OpenShop(), 1);
    const int before = Bank().Amount();
    ASSERT_TRUE(Tap(row.adsButton->gameObject()));
    Seconds(1);
    EXPECT_EQ(AdsLabel(row), "0/1");
    EXPECT_EQ(Bank().Amount(), before);
    EXPECT_TRUE(engine::GameObject::Find("AdFailedFloatingText"));
    // Takes the no-fill ads out again, so they don't stay installed after this test.
    MobileAds::AdsSdk::Install(nullptr);
}

// The answer matters only once the dialog is confirmed, so confirm and answer are set separately.
struct StoreCase {
    const char* name;
    StoreAnswer answer;
    bool confirm;  // the dialog's BUY, else its CANCEL
    int gold;      // what the bank gains
    int analytics;  // "tundrafox_coinshop_buy" events
};

class StoreBranchTest : public CoinShopTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreBranchTest, CreditsTheBankOnlyForAnApprovedOrderAndLeavesNoOrderPending) {
    const StoreCase& c = GetParam();
    Start(c.answer);
    // Row 2 is the pack that costs $12.99 and pays 8400, which the price, gold and coin checks
    // below rely on.
    UI::CoinShopItemBehavior& row = Row(OpenShop(), 2);
    const int before = Bank().Amount();
    ASSERT_TRUE(Tap(row.moneyButton->gameObject()));
    Frames(1);
    ASSERT_TRUE(engine::GameObject::Find("storeSheet")) << "the store asks first";
    EXPECT_EQ(engine::GameObject::Find("productPrice")->GetComponent<engine::ui::Text>()->text(), "$12.99");
    EXPECT_EQ(Bank().Amount(), before) << "nothing before the answer";
    ASSERT_TRUE(Tap(c.confirm ? Purchasing::StoreDialogBehavior::kConfirmButtonName
                              : Purchasing::StoreDialogBehavior::kCancelButtonName));
    // Two checks bracket the store's processing: 0.2 s after the tap nothing may have changed, and
    // after 0.7 s in total the answer must have arrived.
    Seconds(0.2);
    EXPECT_EQ(Bank().Amount(), before) << "the store takes its time";
    Seconds(0.5);
    EXPECT_FALSE(engine::GameObject::Find("storeSheet"));
    EXPECT_EQ(Bank().Amount(), before + c.gold);
    EXPECT_TRUE(store_->pendingOrders().empty());
    // 8400 / 200 would be 42 coins, so this pack also reaches the cap of 40.
    EXPECT_EQ(FlyingCoins(), c.gold ? 40 : 0) << "8400 gold throws the most, 40";
    EXPECT_EQ(AdsLabel(row), "0/5") << "a purchase leaves the ad count alone";

    EXPECT_EQ(Events("tundrafox_coinshop_buy_big"), c.analytics);
}

// DialogCancelled pairs a store that would approve with a player who cancels, so its zero gold
// comes from the dialog and not from the store's answer.
INSTANTIATE_TEST_SUITE_P(Answers, StoreBranchTest,
                         ::testing::Values(StoreCase{"Approved", StoreAnswer::Approve, true, 8400, 1},
                                           StoreCase{"PaymentCancelled", StoreAnswer::Cancel, true, 0, 0},
                                           StoreCase{"PaymentFailed", StoreAnswer::Fail, true, 0, 0},
                                           StoreCase{"DialogCancelled", StoreAnswer::Approve, false, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CoinShopTest, ASecondPurchaseWhileTheDialogIsOpenIsRefused) {
    Start();
    UI::CoinShopWindowBehavior& shop = OpenShop();
    // Both purchases go straight to the store, with no frame between them and no tap, so the
    // second one arrives while the first is still open.
    store_->InitiatePurchase(*Row(shop, 0).GetComponent<Purchasing::IAPButton>(), "a", "$1", "coin");
    bool refused = false;
    // Subscribed before the second purchase, so a refusal raised inside that call is caught too.
    // Any other failure reason leaves refused false.
    auto sub = Row(shop, 1).GetComponent<Purchasing::IAPButton>()->onPurchaseFailed.Subscribe(
        [&](Purchasing::PurchaseFailure f) { refused = f == Purchasing::PurchaseFailure::ExistingPurchasePending; });
    store_->InitiatePurchase(*Row(shop, 1).GetComponent<Purchasing::IAPButton>(), "b", "$2", "coin");
    Frames(2);
    EXPECT_TRUE(refused);
    EXPECT_EQ(Count("storeSheet"), 1);
}

// The process ends after the store confirmed the order but before the game credited it; the next
// launch credits it, the one after does not again.
TEST_F(CoinShopTest, AnOrderConfirmedJustBeforeTheProcessEndedIsCreditedOnceAtTheNextLaunches) {
    Start();
    UI::CoinShopItemBehavior& row = Row(OpenShop(), 2);
    const int before = Bank().Amount();
    ASSERT_TRUE(Tap(row.moneyButton->gameObject()));
    Frames(1);
    ASSERT_TRUE(Tap(Purchasing::StoreDialogBehavior::kConfirmButtonName));
    while (store_->pendingOrders().empty()) Frames(1);  // the store has written the order...
    // The loop above moves one frame at a time and stops as soon as the order is pending. A longer
    // wait could run past the credit and miss the gap this test is about.
    ASSERT_EQ(Bank().Amount(), before);                  // ...and the game has not heard of it
    // Saves the bank without the credit, then ends the process: on disk the store knows the order
    // and the game does not.
    Save::SaveManager::instance->Save(true);
    End();

    Start();
    OpenShop();  // closed: its listener settles the order
    Seconds(0.5);
    EXPECT_EQ(Bank().Amount(), before + 8400);
    EXPECT_TRUE(store_->pendingOrders().empty());
    Start();
    OpenShop();
    Seconds(0.5);
    // The order is gone from the store by this third launch, so the total stays at 8400 more than
    // before and doesn't grow to 16800.
    EXPECT_EQ(Bank().Amount(), before + 8400);
}

// Without a pointer: the arrows ring a pack's price, Return opens the store's dialog, and Return
// again confirms there without also pressing what lies behind the dialog.
// A pack's two buttons stand inside its row's frame, under its reward line, drop shadow and all.
TEST_F(CoinShopTest, APacksButtonsStayInsideItsRowUnderItsReward) {
    Start();
    UI::CoinShopWindowBehavior& shop = OpenShop();
    auto rectOf = [](const engine::Component& c) { return c.gameObject().GetComponent<engine::ui::RectTransform>(); };
    for (size_t i = 0; i < shop.items().size(); ++i) {
        SCOPED_TRACE(i);
        UI::CoinShopItemBehavior& row = Row(shop, i);
        const engine::ui::RectTransform* rowRect = rectOf(row);
        const engine::ui::RectTransform* reward = rectOf(*row.rewardAmountLabel);
        // Heights are measured from the row's middle, with up positive. For instance, a row 200
        // high ends at -100; a button centred at -60 and 40 high ends at -80 and so leaves 20,
        // more than the 12 asked for.
        float rowBottom = -rowRect->sizeDelta().y / 2;
        float rewardBottom = reward->anchoredPosition().y - reward->sizeDelta().y / 2;
        for (const engine::ui::Button* button : {row.moneyButton.get(), row.adsButton.get()}) {
            const engine::ui::RectTransform* r = rectOf(*button);
            float bottom = r->anchoredPosition().y - r->sizeDelta().y / 2, top = r->anchoredPosition().y + r->sizeDelta().y / 2;
            EXPECT_GE(bottom - rowBottom, 12) << button->gameObject().name() << " sits on the row's frame";
            // Equality is allowed: a button's top may touch the reward line's lower edge but not
            // rise above it.
            EXPECT_LE(top, rewardBottom) << button->gameObject().name() << " covers the reward line";
        }
    }
}

TEST_F(CoinShopTest, TheKeysBuyAPackThroughTheDialogOnce) {
    Start();
    ASSERT_TRUE(Tap("coinShopButton"));
    Frames(20);
    auto& navigation = *engine::GameObject::Find("Main Menu Canvas")->GetComponent<UI::MenuNavigationBehavior>();
    // This is the menu's own shop, so the pack comes from the catalogue and not from packs_; its
    // ID completes the name of the price button.
    const std::string target = "moneyButton_" + Catalogues::Get().coinShop.GetCoinShopData(0).ID();
    // Presses Up at most six times and then Left at most six times, stopping as soon as the target
    // is ringed. The limit of 12 turns an unreachable button into a failed assertion and not an
    // endless loop. Focused is tested for null before its name is read.
    for (int step = 0; step < 12 && !(navigation.Focused() && navigation.Focused()->gameObject().name() == target); ++step)
        Key(step < 6 ? engine::KeyCode::UpArrow : engine::KeyCode::LeftArrow);
    ASSERT_TRUE(navigation.Focused());
    ASSERT_EQ(navigation.Focused()->gameObject().name(), target);
    const int before = Bank().Amount();
    Key(engine::KeyCode::Return);
    ASSERT_EQ(Count("storeSheet"), 1);
    Key(engine::KeyCode::Return);
    // One second outlasts the store's processing. If the second Return had also pressed the price
    // behind the dialog, a new sheet would be standing at the next check.
    Seconds(1);
    EXPECT_EQ(Count("storeSheet"), 0);
    EXPECT_EQ(Bank().Amount(), before + Catalogues::Get().coinShop.GetCoinShopData(0).RewardAmount());
}

// Escape over the store's dialog answers the dialog (a cancel, nothing bought) and leaves the shop
// open behind it; only the next Escape goes back to the lobby.
TEST_F(CoinShopTest, EscapeCancelsTheStoresDialogBeforeItLeavesTheShop) {
    Start();
    ASSERT_TRUE(Tap("coinShopButton"));
    Frames(20);
    const int before = Bank().Amount();
    const std::string money = "moneyButton_" + Catalogues::Get().coinShop.GetCoinShopData(0).ID();
    ASSERT_TRUE(Tap(money.c_str()));
    Frames(1);
    ASSERT_EQ(Count("storeSheet"), 1);
    Key(engine::KeyCode::Escape);
    // Longer than the store takes to process a confirmed order, so a purchase that went through
    // despite Escape would show in the bank by now.
    Seconds(1.5);
    EXPECT_EQ(Count("storeSheet"), 0);
    EXPECT_EQ(Bank().Amount(), before);
    EXPECT_EQ(Count("coinShopPanel"), 1) << "the shop stays behind the cancelled dialog";
    Key(engine::KeyCode::Escape);
    Frames(20);
    EXPECT_EQ(Count("coinShopPanel"), 0);
    EXPECT_EQ(Count("lobbyWindow"), 1);
}

// Both cases begin with the same pending order in the store's file; only the save's list of
// credited orders differs.
struct LeftoverCase {
    const char* name;
    bool alreadyCredited;  // the save holds the order: the process ended before telling the store
    int gained;
};

class LeftoverOrderTest : public CoinShopTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverOrderTest, IsCreditedUnlessTheSaveAlreadyHoldsItAndIsForgottenByTheStore) {
    const LeftoverCase& c = GetParam();
    {
        std::ofstream orders(dir_.path() / Purchasing::LocalStore::kOrdersFile);
        // The pending order is number 7 and the next number is 8, so a new order would not reuse
        // its ID. Its product is the one_ad pack, which is where the 150 gold comes from.
        orders << R"({"nextOrderNumber": 8, "pending": [{"orderId": "HAL-7", "productId": "tundrafox_coinshop_one_ad"}]})";
    }
    Start();
    // Must stand between Start, which brings up the save manager, and OpenShop, after which the
    // pending order is settled against this list.
    if (c.alreadyCredited) Save::SaveManager::instance->GetSave(Save::Keys::Purchases)->creditedOrderIds = {"HAL-7"};
    const int before = Bank().Amount();
    UI::CoinShopWindowBehavior& shop = OpenShop();
    // Closed at once, so the order has to be settled without the window staying open.
    shop.Close();
    Seconds(0.5);
    EXPECT_EQ(Bank().Amount(), before + c.gained);
    EXPECT_TRUE(store_->pendingOrders().empty());
    // A new launch reads the orders file afresh, which shows that the order was removed on disk
    // and not only in memory.
    Start();
    EXPECT_TRUE(store_->pendingOrders().empty()) << "the orders file no longer has it";
}

INSTANTIATE_TEST_SUITE_P(Saves, LeftoverOrderTest,
                         ::testing::Values(LeftoverCase{"NotCreditedYet", false, 150},
                                           LeftoverCase{"CreditedButNotConfirmed", true, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CoinShopTest, AnUnreadableOrdersFileIsKeptAsideNotOverwritten) {
    {
        std::ofstream orders(dir_.path() / Purchasing::LocalStore::kOrdersFile);
        orders << "{not json";
    }
    // Created before Start, because the error is logged while the store loads its file.
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(store_->pendingOrders().empty());
    // The bad file lives on under a new name, so its contents can still be looked at while the
    // store carries on with no pending orders.
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "store_orders.json.unreadable"));
    EXPECT_TRUE(log.Contains("The store's orders file", engine::LogLevel::Error));
}

// --- the record --------------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    std::vector<std::string> keys;
    std::vector<int> counts;
    std::vector<std::pair<std::string, int>> reads;
};

class CoinShopSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(CoinShopSaveTest, ReadsTheArraysAsAMap) {
    UI::CoinShopSave save;
    save.coinOptionKeys = GetParam().keys;
    save.adsWatchedCounts = GetParam().counts;
    for (const auto& [key, count] : GetParam().reads) EXPECT_EQ(save.GetAdsWatched(key), count) << key;
}

// A key without a count, or one not listed, reads as 0. For a repeated key the later entry wins: a
// has 1 at the first position and 3 at the third, so it reads 3.
INSTANTIATE_TEST_SUITE_P(
    Records, CoinShopSaveTest,
    ::testing::Values(SaveCase{"Empty", {}, {}, {{"a", 0}}},
                      SaveCase{"Parallel", {"a", "b"}, {2, 5}, {{"a", 2}, {"b", 5}, {"c", 0}}},
                      SaveCase{"CountsShorterThanKeys", {"a", "b", "c"}, {4}, {{"a", 4}, {"b", 0}, {"c", 0}}},
                      SaveCase{"RepeatedKeyTakesItsLast", {"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CoinShopSaveRecord, FlushWritesTheMapBackInItsOrderAndResetKeepsTheKey) {
    UI::CoinShopSave save;
    save.coinOptionKeys = {"b", "a"};
    save.adsWatchedCounts = {1};
    // The save starts as b = 1 and a = 0, as a has no count. The calls raise a to 1, add c at the
    // end with 1 and set b to 0, so Flush writes b, a, c with 0, 1, 1.
    save.AddAdWatch("a");
    save.AddAdWatch("c");
    save.ResetAdWatch("b");
    save.Flush();
    EXPECT_EQ(save.coinOptionKeys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(save.adsWatchedCounts, (std::vector<int>{0, 1, 1}));
}

TEST(ObjectSpawnAnim, ThrowsOneCoinPer200GoldUpTo40) {
    using UI::Enum_ObjectIcons, UI::UI_ObjectSpawnAnim;
    // The amount is divided by 200, rounded down and capped at 40. The values sit on the edges:
    // 199 gives 0 and 200 gives 1, 7999 gives 39 and 8000 gives 40, and 100000 would give 500
    // without the cap.
    for (auto [amount, coins] : std::vector<std::pair<int, int>>{{150, 0}, {199, 0}, {200, 1}, {1000, 5}, {7999, 39}, {8000, 40}, {100000, 40}})
        EXPECT_EQ(UI_ObjectSpawnAnim::IconCount(Enum_ObjectIcons::Coin, amount), coins) << amount;
}

}  // namespace
}  // namespace Halcyon::testing
