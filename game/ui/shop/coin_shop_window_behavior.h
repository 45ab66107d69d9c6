#pragma once
// The coin shop: one row per coin pack, each bought in the store (its IAPButton) or earned by
// watching the pack's number of rewarded ads, counted across restarts in "CoinShop". A granted
// pack adds its gold to the bank and throws coins from the pack to the gold counter. Orders the
// store confirmed while the process ended before crediting are settled when the menu starts,
// through the window's IAPListener, whether or not the shop is open. Its layout is built by
// BuildCoinShopWindow, below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/ui/shop/coin_shop_data.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Purchasing {
class IAPButton;
struct Order;
}  // namespace Purchasing

namespace Halcyon {
namespace Currency {
class CurrencySave;
}
namespace UI {

class CoinShopSave;
class UI_ObjectSpawnAnim;

class CoinShopItemBehavior : public engine::Behaviour {
public:
    // Info
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> titleLabel, rewardAmountLabel;
    // Button
    engine::Ref<engine::ui::Button> moneyButton, adsButton;
    engine::Ref<engine::ui::Text> moneyCost, adsCost;

    const CoinShopData& Data() const { return *data_; }
    const std::string& CoinShopID() const { return data_->ID(); }
    Currency::CurrencySave& GoldCurrency() const { return *gold_; }

    void Init(const CoinShopData& data, engine::Transform& endPos, engine::Transform& holder);
    void Start() override;

    // A confirmed store order of this pack: credited once.
    void Purchased(const Purchasing::Order& order);
    void OnAdsButtonClicked();
    void Redraw();

private:
    void Grant();
    void RedrawButtons();

    const CoinShopData* data_ = nullptr;
    std::shared_ptr<Currency::CurrencySave> gold_;
    std::shared_ptr<CoinShopSave> coinShopSave_;
    engine::Ref<UI_ObjectSpawnAnim> spawnAnim_;
    engine::Ref<Purchasing::IAPButton> iapButton_;
    std::vector<engine::Subscription> subscriptions_;
};

class CoinShopWindowBehavior : public engine::Behaviour {
public:
    // Authored.
    const CoinShopDatabase* database = nullptr;
    engine::Ref<engine::ui::RectTransform> window;  // what opens and closes
    engine::Ref<engine::ui::RectTransform> itemsParent;
    engine::Ref<engine::ui::Button> backButton;
    // CoinAnim
    engine::Ref<engine::Transform> endObject, holder;

    void Init(std::function<void()> onBackButtonClicked);
    void Open();
    void Close();
    bool isOpen() const;

    const std::vector<engine::Ref<CoinShopItemBehavior>>& items() const { return items_; }

private:
    void SettleLeftover(const Purchasing::Order& order);

    std::vector<engine::Ref<CoinShopItemBehavior>> items_;
    std::vector<engine::Subscription> subscriptions_;
};

// The window over the whole canvas, closed; coins fly to `endObject`, which the scene sets to its
// gold display.
CoinShopWindowBehavior& BuildCoinShopWindow(engine::ui::RectTransform& canvas, const CoinShopDatabase& database);

}  // namespace UI
}  // namespace Halcyon
