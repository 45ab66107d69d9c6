#pragma once
// UpgradeItemBehavior: one row of the upgrades window — the kind's icon, title and level, and the
// button that buys the next level for its price in bank gold. Every change of the bank redraws
// the button, so a purchase in one row greys out, in the same moment, the rows the rest no longer
// pays for. The last level is called "Max Level" while on offer and once bought; then the price
// gives way to the upgraded mark.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Halcyon {
namespace Currency {
class CurrencySave;
}
namespace UI {
class ScalingLabelBehavior;
}
}  // namespace Halcyon

namespace Halcyon::Upgrades {

class UpgradeData;

class UpgradeItemBehavior : public engine::Behaviour {
public:
    // Authored. Info:
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> titleLabel;
    engine::Ref<engine::ui::Text> levelLabel;
    // Button:
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Sprite enabledButtonSprite;
    engine::Sprite disabledButtonSprite;
    engine::Ref<UI::ScalingLabelBehavior> costLabel;
    engine::Ref<engine::GameObject> upgradedLabel;

    void Awake() override;

    void Init(const UpgradeData& data, int levelId);
    const UpgradeData* Data() const { return data_; }
    int UpgradeLevelId() const { return upgradeLevelId_; }
    void Upgrade();

private:
    void Redraw();
    void RedrawButton();

    std::shared_ptr<Currency::CurrencySave> gold_;
    engine::Subscription goldChanged_;
    engine::Subscription click_;
    const UpgradeData* data_ = nullptr;
    int upgradeLevelId_ = 0;
};

}  // namespace Halcyon::Upgrades
