/*
 * Builds the coin shop window in code and runs it: its rows, both ways of getting a pack, and
 * opening and closing. BuildCoinShopWindow lays out a closed window; the caller then sets
 * endObject and calls Init, which makes one row per pack and starts listening for store orders.
 * Store orders and finished ad counts both end in the row's Grant, which pays the gold into the
 * bank; store orders first pass through SettleOrder, which credits each order once. Rows keep
 * pointers into the database, so it must outlive the window.
 */
#include "game/ui/shop/coin_shop_window_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/currency_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/remote/fire_base_manager.h"
#include "game/services/store/iap_button.h"
#include "game/services/store/local_store.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "game/ui/shop/coin_shop_save.h"
#include "game/ui/shop/purchases_save.h"
#include "game/ui/shop/ui_object_spawn_anim.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/common/window_transition.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {
namespace {

using engine::ui::RectTransform;

// The pitch is the height plus a gap of 20 between rows.
constexpr float kRowWidth = 960, kRowHeight = 290, kRowPitch = 310;

// Without a FireBaseManager instance the event is dropped and the caller carries on.
void LogAnalytics(const std::string& event, const std::string& packId) {
    if (FireBaseManager::instance) FireBaseManager::instance->LogEvent(event, packId);
}

// One pack: its art on the left, title and reward beside it, the two ways to get it below.
CoinShopItemBehavior& BuildCoinShopRow(RectTransform& parent, size_t index, const std::string& packId) {
    RectTransform& row = Rect("coinPack_" + packId, parent, {0, 0}, {kRowWidth, kRowHeight}, {0.5f, 1});
    // The row hangs from the parent's top centre, so y counts down from there: row 0 is centred at
    // -145, row 1 at -455.
    row.SetAnchoredPosition({0, -kRowHeight / 2 - kRowPitch * float(index)});
    AddImage(row, "panel");
    auto& item = row.gameObject().AddComponent<CoinShopItemBehavior>();

    RectTransform& iconBox = Rect("icon", row, {-350, 0}, {210, 210});
    AddImage(Rect("glow", row, {-350, 0}, {260, 260}), "soft_glow", engine::Color{1, 0.85f, 0.45f, 0.35f}).SetRaycastTarget(false);
    // The glow was created after the icon and would cover it; moving the icon to last place draws
    // it in front.
    iconBox.transform().SetAsLastSibling();
    item.iconImage = &AddImage(iconBox, "coin");
    item.iconImage->SetPreserveAspect(true);
    item.iconImage->SetRaycastTarget(false);

    // Labels are placed by their centre, so the left edge is turned into one: -225 + 680 / 2 =
    // 115. Title and reward share it and line up on the left.
    constexpr float kTextLeft = -225, kTextWidth = 680;
    item.titleLabel = &Label("title", row, "", 54, {kTextLeft + kTextWidth / 2, 96}, {kTextWidth, 70}, Palette::kGold,
                             engine::ui::TextAnchor::MiddleLeft);
    item.titleLabel->SetOutline(4, Palette::kInk);
    item.rewardAmountLabel = &Label("reward", row, "", 42, {kTextLeft + kTextWidth / 2, 32}, {kTextWidth, 60},
                                    engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);
    // The coin is entry 0 of this list, which is what "<sprite=0>" in Redraw refers to; reordering
    // the list changes the icon in the reward text.
    item.rewardAmountLabel->SetInlineSprites({engine::Sprite::Find("coin")});

    engine::ui::Button& money = TextButton("moneyButton_" + packId, row, "", {-30, -64}, {300, 124});
    item.moneyButton = &money;
    item.moneyCost = &Label("cost", *money.GetComponent<RectTransform>(), "", 56, {0, 4}, {280, 110});
    item.moneyCost->SetOutline(4, Palette::kInk);

    // The label sits right of centre to leave room for the ad icon: the icon spans -126 to -44
    // within the button, the label -40 to 130.
    engine::ui::Button& ads = TextButton("adsButton_" + packId, row, "", {300, -64}, {300, 124}, {}, "button_selected");
    item.adsButton = &ads;
    RectTransform& adsRect = *ads.GetComponent<RectTransform>();
    AddImage(Rect("adIcon", adsRect, {-85, 2}, {82, 82}), "ad_watch").SetRaycastTarget(false);
    item.adsCost = &Label("adsCost", adsRect, "", 54, {45, 4}, {170, 110});
    item.adsCost->SetOutline(4, Palette::kInk);
    return item;
}

}  // namespace

// --- a pack's row ---------------------------------------------------------------------------

void CoinShopItemBehavior::Init(const CoinShopData& data, engine::Transform& endPos, engine::Transform& holder) {
    if (!coinShopSave_) coinShopSave_ = Save::SaveManager::instance->GetSave(Save::Keys::CoinShop);
    if (!gold_) gold_ = Save::SaveManager::instance->GetSave(Save::Keys::Gold);
    data_ = &data;
    Redraw();
    spawnAnim_ = gameObject().AddComponent<UI_ObjectSpawnAnim>();
    spawnAnim_->SetData(iconImage ? iconImage->transform() : transform(), endPos, holder);
}

// Reads data_, so Init must have run. The money handler looks at iapButton_ only when clicked,
// which is why it can be subscribed before the component is found or added below.
void CoinShopItemBehavior::Start() {
    if (moneyButton) subscriptions_.push_back(moneyButton->onClick.Subscribe([this] {
        if (iapButton_) iapButton_->Purchase(data_->Name(), FormatDollars(data_->MoneyCost()), data_->Icon());
    }));
    if (adsButton) subscriptions_.push_back(adsButton->onClick.Subscribe([this] { OnAdsButtonClicked(); }));
    iapButton_ = gameObject().GetComponent<Purchasing::IAPButton>();
    if (!iapButton_) iapButton_ = gameObject().AddComponent<Purchasing::IAPButton>();
    // The product is set while the button is off, so it registers under the right product.
    iapButton_->SetEnabled(false);
    iapButton_->productId = data_->ProductId();
    iapButton_->SetEnabled(true);
    subscriptions_.push_back(iapButton_->onPurchaseComplete.Subscribe([this](const Purchasing::Order& order) { Purchased(order); }));
}

// Logging and granting both sit inside the callback, so an order that is already credited neither
// pays nor logs again. Uses only what Init sets, not iapButton_, so a hidden row whose Start has
// not run can still settle a leftover order.
void CoinShopItemBehavior::Purchased(const Purchasing::Order& order) {
    SettleOrder(order, [this] {
        LogAnalytics("tundrafox_coinshop_buy", CoinShopID());
        Grant();
    });
}

// The coins are only show: the full reward is deposited at once, whether or not they fly. A hidden
// row, as when a leftover order is settled, skips the animation and still pays.
void CoinShopItemBehavior::Grant() {
    if (spawnAnim_ && gameObject().activeInHierarchy()) spawnAnim_->StartEffect(Enum_ObjectIcons::Coin, data_->RewardAmount());
    gold_->Deposit(data_->RewardAmount());
}

void CoinShopItemBehavior::OnAdsButtonClicked() {
    LogAnalytics("tundrafox_coinshop_ad", CoinShopID());
    // The ad's result comes through a callback, and the row may be gone by then; the Ref lets the
    // callback test for that, where a captured `this` could dangle.
    engine::Ref<CoinShopItemBehavior> self(*this);
    AdsManager::ShowRewardedAd(data_->ProductId(), [self](bool rewarded) {
        if (!self || !rewarded) return;
        CoinShopSave& save = *self->coinShopSave_;
        save.AddAdWatch(self->CoinShopID());
        // With an adCost of 3, the first two rewarded ads only raise the count; the third reaches
        // 3, grants the pack and resets the count for the next round. Using >= also grants when a
        // saved count is already past a cost that has since been lowered.
        if (save.GetAdsWatched(self->CoinShopID()) >= self->data_->AdCost()) {
            self->Grant();
            save.ResetAdWatch(self->CoinShopID());
        }
        self->RedrawButtons();
    });
}

void CoinShopItemBehavior::Redraw() {
    if (titleLabel) titleLabel->SetText(data_->Name());
    if (rewardAmountLabel) rewardAmountLabel->SetText("Gain " + std::to_string(data_->RewardAmount()) + " <sprite=0>");
    if (iconImage) iconImage->SetSprite(engine::Sprite::Find(data_->Icon()));
    RedrawButtons();
}

// Kept apart from Redraw because a watched ad changes only the counter, such as "1/3", not the
// title, reward or icon.
void CoinShopItemBehavior::RedrawButtons() {
    if (moneyCost) moneyCost->SetText(FormatDollars(data_->MoneyCost()));
    if (adsCost) adsCost->SetText(std::to_string(coinShopSave_->GetAdsWatched(CoinShopID())) + "/" + std::to_string(data_->AdCost()));
}

// --- the window -----------------------------------------------------------------------------

void CoinShopWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
    if (backButton) subscriptions_.push_back(backButton->onClick.Subscribe(std::move(onBackButtonClicked)));
    for (const CoinShopData& pack : database->coinShopData) {
        CoinShopItemBehavior& row = BuildCoinShopRow(*itemsParent, items_.size(), pack.ID());
        row.Init(pack, *endObject, *holder);
        items_.emplace_back(row);
    }
    // Orders left over from an earlier run reach the listener while the rows are hidden.
    auto& listener = gameObject().AddComponent<Purchasing::IAPListener>();
    subscriptions_.push_back(listener.onPurchaseComplete.Subscribe([this](const Purchasing::Order& order) { SettleLeftover(order); }));
}

// Finds the row by product id; pack ids are unique, so the first match is the only one.
void CoinShopWindowBehavior::SettleLeftover(const Purchasing::Order& order) {
    for (const auto& item : items_)
        if (item && item->Data().ProductId() == order.productId) return item->Purchased(order);
    // Not one of this shop's packs: it stays with the store.
}

// Opens the panel rather than this object, whose root must stay active for the listener. The idle
// check started here is ended by Close, so the two calls belong together.
void CoinShopWindowBehavior::Open() {
    if (window) OpenWindow(window->gameObject());
    UIIdleChecker::Start(UIIdleChecker::kDefaultIdleDuration);
}

void CoinShopWindowBehavior::Close() {
    if (window) CloseWindow(window->gameObject());
    UIIdleChecker::ShowInterIfIdleAndStop();
}

bool CoinShopWindowBehavior::isOpen() const { return window && window->gameObject().activeSelf(); }

CoinShopWindowBehavior& BuildCoinShopWindow(RectTransform& canvas, const CoinShopDatabase& database) {
    // The icon table is shared by the whole process, so an existing one is kept. The batch ends
    // with this block, before the window is built.
    if (!UI_ObjectSpawnIcons::Instance) {
        engine::ActivationBatch batch;  // the table is filled before it wakes
        auto& table = engine::GameObject::Create("UI_ObjectSpawnIcons").AddComponent<UI_ObjectSpawnIcons>();
        table.icons = {{.type = Enum_ObjectIcons::Coin, .objectSpawnIconTemplate = "coin", .size = 96}};
    }
    // The root stays active so leftover orders settle; its panel is what opens and closes.
    RectTransform& root = FullRect("coinShopWindow", canvas);
    auto& shop = root.gameObject().AddComponent<CoinShopWindowBehavior>();
    shop.database = &database;

    RectTransform& panel = FullRect("coinShopPanel", root);
    shop.window = panel;
    AddImage(FullRect("background", panel), "white_square", Palette::kNight);
    AddImage(Rect("glow", panel, {0, 640}, {900, 500}), "soft_glow", engine::Color{1, 0.8f, 0.4f, 0.18f}).SetRaycastTarget(false);
    engine::ui::Text& title = Label("title", panel, "COIN SHOP", 100, {0, 735}, {900, 140}, Palette::kGold);
    title.SetOutline(7, Palette::kInk);
    Label("subtitle", panel, "Buy a pack, or watch ads to earn it", 40, {0, 640}, {960, 60}, Palette::kMist);

    // Room for four rows: 4 * 310 = 1240 high around y -20, so from 600 down to -640, just above
    // the back button's top edge at -645. A fifth pack would be laid over that button, as nothing
    // here scrolls.
    RectTransform& items = Rect("items", panel, {0, -20}, {kRowWidth, kRowPitch * 4});
    shop.itemsParent = items;
    shop.backButton = &TextButton("coinShopBackButton", panel, "BACK", {0, -720}, {420, 150});
    shop.backButton->gameObject().AddComponent<BackButton>();  // the back key presses it
    // A child of the root, not of the panel, so closing the panel does not hide coins still in
    // flight.
    RectTransform& holder = FullRect("coinHolder", root);  // over the panel, so coins fly in front
    shop.holder = holder.transform();
    panel.gameObject().SetActive(false);
    return shop;
}

}  // namespace Halcyon::UI
