/*
 * Builds the upgrades window and its rows and handles opening and closing. BuildUpgradesWindow
 * lays out the frame and leaves it inactive, Init connects the back button, and the first Open
 * creates one row per upgrade in the database. Each row is given its starting level once and from
 * then on tracks its own purchases, so later opens reuse the rows as they are.
 */
#include "game/ui/upgrades/upgrades_window_behavior.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/common/window_transition.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/ui_kit.h"
#include "game/ui/upgrades/upgrade_item_behavior.h"
#include "game/upgrades/upgrade_data.h"
#include "game/upgrades/upgrades_manager.h"

namespace Halcyon::Upgrades {

using engine::ui::RectTransform;
using namespace Halcyon::UI;

namespace {

constexpr float kRowWidth = 900, kRowHeight = 210, kRowGap = 24;

// One row, named after its kind ("upgradeHealth", its button "upgradeHealthButton").
UpgradeItemBehavior& BuildRow(RectTransform& parent, const UpgradeData& data, int index) {
    // Holds back waking until the function returns. UpgradeItemBehavior::Awake subscribes to
    // upgradeButton, and if it ran inside AddComponent it would find none and clicks would buy
    // nothing.
    engine::ActivationBatch batch;
    std::string name = std::string("upgrade") + NameOf(data.Type());
    // Counted down from the parent's top edge in steps of 210 + 24 = 234: row 0 is centred at
    // -105, row 1 at -339.
    RectTransform& row = Rect(name, parent, {0, -(kRowHeight / 2) - index * (kRowHeight + kRowGap)}, {kRowWidth, kRowHeight},
                              {0.5f, 1});
    AddImage(row, "panel", engine::Color{1, 1, 1, 0.9f});
    auto& item = row.gameObject().AddComponent<UpgradeItemBehavior>();

    RectTransform& info = Rect("Info", row, {-150, 0}, {600, kRowHeight});
    item.iconImage = &AddImage(Rect("icon", info, {-220, 0}, {140, 140}), data.Icon());
    item.iconImage->SetRaycastTarget(false);
    item.titleLabel = &Label("title", info, "", 54, {70, 34}, {420, 70}, engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);
    item.titleLabel->SetOutline(4, Palette::kInk);
    item.levelLabel = &Label("level", info, "", 40, {70, -36}, {420, 60}, Palette::kMist, engine::ui::TextAnchor::MiddleLeft);

    RectTransform& buttonArea = Rect("Button", row, {290, 0}, {300, kRowHeight});
    item.upgradeButton = &TextButton(name + "Button", buttonArea, "", {0, 0}, {270, 150});
    // The row swaps these two sprites as the bank does or doesn't cover the price.
    item.enabledButtonSprite = engine::Sprite::Find("button");
    item.disabledButtonSprite = engine::Sprite::Find("button_disabled");
    auto& buttonRect = *item.upgradeButton->GetComponent<RectTransform>();
    // Coin and number share this parent, which also carries the ScalingLabelBehavior, so the row
    // hides the whole price by switching off one object. "MAXED" takes the same spot once no level
    // is left.
    RectTransform& cost = Rect("cost", buttonRect, {0, 6}, {10, 80});
    engine::ui::Image& coin = AddImage(Rect("icon", cost, {-50, 0}, {64, 64}), "coin");
    // The coin lies over the button; as a raycast target it could take presses meant for it.
    coin.SetRaycastTarget(false);
    engine::ui::Text& amount = Label("label", cost, "", 56, {50, 0}, {150, 80}, Palette::kGold, engine::ui::TextAnchor::MiddleLeft);
    amount.SetOutline(5, Palette::kInk);
    auto& costLabel = cost.gameObject().AddComponent<ScalingLabelBehavior>();
    costLabel.label = &amount;
    costLabel.icon = &coin;
    costLabel.aligment = AligmentType::Center;
    item.costLabel = &costLabel;
    engine::ui::Text& upgraded = Label("upgradedLabel", buttonRect, "MAXED", 52, {0, 6}, {260, 80}, Palette::kGold);
    upgraded.SetOutline(5, Palette::kInk);
    item.upgradedLabel = &upgraded.gameObject();
    return item;
}

}  // namespace

void UpgradesWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
    if (backButton) back_ = backButton->onClick.Subscribe(std::move(onBackButtonClicked));
}

// Builds the rows once. If database or itemsParent is missing it returns before setting the flag,
// so a later Open tries again.
void UpgradesWindowBehavior::BuildRows() {
    if (rowsBuilt_ || !database || !itemsParent) return;
    rowsBuilt_ = true;
    for (int i = 0; i < database->UpgradesCount(); ++i) {
        const UpgradeData& data = database->GetUpgrade(i);
        UpgradeItemBehavior& item = BuildRow(*itemsParent, data, i);
        // The value is taken as the index of the last level bought, -1 for none, so one more is
        // the level on offer. With 3 levels, -1 offers index 0 as "LEVEL 1", 1 offers index 2 as
        // "Max Level", and 2 gives 3, past the end, which shows "MAXED".
        int bought = UpgradesManager::instance ? UpgradesManager::instance->GetUpgradeLevel(data.Type()) : -1;
        item.Init(data, bought + 1);
        items_.push_back(&item);
    }
}

// Rows are built before the window opens, so it never appears empty on the first visit.
void UpgradesWindowBehavior::Open() {
    BuildRows();
    OpenWindow(gameObject());
    UIIdleChecker::Start(UIIdleChecker::kDefaultIdleDuration);
}

void UpgradesWindowBehavior::Close() {
    CloseWindow(gameObject());
    UIIdleChecker::ShowInterIfIdleAndStop();
}

UpgradesWindowBehavior& BuildUpgradesWindow(RectTransform& canvas, const UpgradesDatabase& database) {
    RectTransform& root = FullRect("upgradesWindow", canvas);
    auto& window = root.gameObject().AddComponent<UpgradesWindowBehavior>();
    window.database = &database;
    AddImage(FullRect("shade", root), "white_square", engine::Color{0.03f, 0.04f, 0.08f, 0.6f});
    RectTransform& panel = Rect("panel", root, {0, 0}, {1000, 1460});
    AddImage(panel, "panel");
    Label("title", panel, "UPGRADES", 84, {0, 630}, {900, 120}, Palette::kGold).SetOutline(6, Palette::kInk);
    Label("hint", panel, "Bought levels last for every run", 38, {0, 545}, {900, 60}, Palette::kMist);
    window.itemsParent = &Rect("items", panel, {0, 500}, {kRowWidth, 4 * (kRowHeight + kRowGap)}, {0.5f, 0.5f});
    // With the pivot on the top edge, y 500 is where the list starts, just below the hint. Four
    // rows of 234 end at -436, clear of the back button's top at -530; a fifth would overlap it.
    window.itemsParent->SetPivot({0.5f, 1});
    window.backButton = &TextButton("upgradesBackButton", panel, "BACK", {0, -610}, {480, 160});
    window.backButton->gameObject().AddComponent<BackButton>();  // the back key presses it
    // The root itself is what Open and Close switch, so it starts inactive.
    root.gameObject().SetActive(false);
    return window;
}

}  // namespace Halcyon::Upgrades
