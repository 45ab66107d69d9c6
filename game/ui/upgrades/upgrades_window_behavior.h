#pragma once
// UpgradesWindowBehavior: the main menu's window of permanent upgrades, one row per kind of the
// catalogue in its order, each offering the level after the one bought. The rows are built once,
// at the first Open: a menu that never shows them does not wait for them at its start. The bank's
// gold stands in the top bar meanwhile.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon::Upgrades {

class UpgradesDatabase;
class UpgradeItemBehavior;

class UpgradesWindowBehavior : public engine::Behaviour {
public:
    // Authored.
    const UpgradesDatabase* database = nullptr;
    engine::Ref<engine::ui::RectTransform> itemsParent;
    engine::Ref<engine::ui::Button> backButton;

    void Init(std::function<void()> onBackButtonClicked);
    void Open();
    void Close();

    const std::vector<engine::Ref<UpgradeItemBehavior>>& Items() const { return items_; }

private:
    void BuildRows();

    engine::Subscription back_;
    bool rowsBuilt_ = false;
    std::vector<engine::Ref<UpgradeItemBehavior>> items_;  // once opened
};

UpgradesWindowBehavior& BuildUpgradesWindow(engine::ui::RectTransform& canvas, const UpgradesDatabase& database);

}  // namespace Halcyon::Upgrades
