#pragma once
// AbilitiesWindowBehavior: the level-up window, also the weapon choice at a run's start (the
// same cards under another title). The ability manager fills it (SetData) and the HUD opens it
// (Show): the game freezes (time scale 0), the panel slides in over 0.3 s of real time, the cards
// come in from the side one after another and each card's light sweeps across it in turn. A card is picked by a tap, or by the arrow keys (the
// gamepad's d-pad) and Return (its A button); the pick is applied through the ability manager,
// sent as the analytics event "skill" with the ability's title, and the panel slides out; the
// game runs again once it is gone.
//
// A level-up choice (not the weapon choice) may be drawn again up to three times, for 200, 500
// and then 1000 bank gold or each for a rewarded ad ("reroll"); a failed ad changes nothing.
// The gold button is greyed out and does nothing while the bank cannot pay. The count starts
// again after a pick. Without rerolls left the reroll block goes and the panel is shorter.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/pool/pool_component.h"
#include "game/ui/abilities/ability_card_behavior.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon::Currency {
class CurrencySave;
}
namespace Halcyon::UI {
class KeyNavigation;
}

namespace Halcyon::Abilities {
class AbilitiesSave;
class AbilityData;
}  // namespace Halcyon::Abilities

namespace Halcyon::Abilities::UI {

class AbilitiesWindowBehavior : public engine::Behaviour {
public:
    static constexpr float kSlideDuration = 0.3f;  // real seconds
    static constexpr float kCardGap = 18;          // canvas units between cards

    // Authored.
    engine::Ref<engine::GameObject> levelUpTextObject;
    engine::Ref<engine::GameObject> weaponSelectTextObject;
    engine::Ref<engine::ui::RectTransform> panelRect;
    engine::Prefab abilityCardTemplate;
    engine::Ref<engine::ui::RectTransform> abilitiesHolder;
    engine::Ref<engine::ui::Button> rerollGold;
    engine::Ref<engine::ui::Button> rerollAd;
    engine::Ref<engine::ui::Text> goldCostText;
    engine::Ref<engine::ui::Text> rerollText;
    std::array<std::string, 2> buttonSprites;  // [0] the gold button when affordable, [1] when not
    float frameLengthMax = 0;
    float frameLengthMin = 0;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;  // takes input only while open
    engine::Ref<Halcyon::UI::KeyNavigation> keys;

    int rerollCountMax = 3;
    std::array<int, 3> rerollPrice = {200, 500, 1000};
    engine::Vector2 panelHiddenPosition = {0, 2000};

    engine::Event<> onPanelClosed;
    engine::Event<> onPanelStartedClosing;

    std::shared_ptr<Currency::CurrencySave> GoldCurrency() const { return goldCurrency_; }

    void Init();
    void SetData(const std::vector<const AbilityData*>& abilities);
    void Show(bool isLevelUp);
    void Hide();

    // Open and not closing: what the state dump lists and the keys act on.
    bool IsOpen() const { return open_; }
    // Open with the panel at rest: its cards are where they are drawn.
    bool IsSettled() const { return open_ && !panelCoroutine_.IsActive(); }
    // Open, closing or just filled: a further level-up waits for it.
    bool IsBusy() const;
    // The records of the cards shown, in order.
    std::vector<const AbilityData*> CardsData() const;
    const std::vector<engine::Ref<AbilityCardBehavior>>& cards() const { return cards_; }
    int rerollCount() const { return rerollCount_; }
    int RerollsLeft() const;
    // The price of the next gold reroll; 0 when none is left (or offered: the weapon choice).
    int RerollPrice() const;
    // Whether the reroll block is shown for the choice now up.
    bool ShowsReroll() const;

    void OnRerollGold();
    void OnRerollAd();

    void Awake() override;
    void OnDestroy() override;

private:
    void LayoutReroll();
    void ReleaseCards();
    void LayoutCards();
    void OnAbilitySelected(const AbilityData& record);
    void Reroll();
    void SlideTo(engine::Vector2 position, bool opening);

    engine::Vector2 panelPosition_{};
    Easing::IEasingCoroutine panelCoroutine_;
    std::unique_ptr<Pool::PoolComponent<AbilityCardBehavior>> cardsPool_;
    std::vector<engine::Ref<AbilityCardBehavior>> cards_;
    std::shared_ptr<AbilitiesSave> abilitiesSave_;
    std::shared_ptr<Currency::CurrencySave> goldCurrency_;
    int rerollCount_ = 0;
    bool open_ = false;
    bool closing_ = false;
    bool isLevelUp_ = false;
    bool initialized_ = false;
};

// Lays the window out under `parent` (the HUD's window slot), closed.
AbilitiesWindowBehavior& BuildAbilitiesWindow(engine::ui::RectTransform& parent);

}  // namespace Halcyon::Abilities::UI
