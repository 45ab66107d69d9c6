#pragma once
// The rows of owned-ability icons: one row of active and one of passive abilities, each with as
// many slots as the catalogue's capacity of its kind. Refresh fills the slots in acquisition
// order with each ability's icon and its level counted from 1 (an evolution shows no level);
// the rest stay empty. Evolutions and endgame abilities do not count against the capacities, so
// a run can own more of a kind than there are slots: the row then grows a slot for each, rather
// than hide one. Show and Hide fade the row over 0.2 s of real time (the game is frozen while
// the rows are up).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon::Abilities::UI {

class AbilityIndicatorBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> levelText;

    // `level` is the saved level.
    void Show(const std::string& icon, int level, bool showLevel);
    void Show();  // an empty slot
    void Hide();
};

class AbilitiesIndicatorsListBehavior : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.2f;  // real seconds
    static constexpr float kSlotStep = 96;        // canvas units from one slot to the next

    // Authored.
    bool isActiveaAbilities = true;
    engine::Prefab abilityIndicatorTemplate;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Refresh();
    void Show();
    void Hide();

    const std::vector<engine::Ref<AbilityIndicatorBehavior>>& indicators() const { return indicators_; }

    void Awake() override;

private:
    void AddIndicator();

    std::vector<engine::Ref<AbilityIndicatorBehavior>> indicators_;
    size_t capacity_ = 0;
    Easing::IEasingCoroutine alphaCoroutine;
};

inline constexpr const char* kAbilityIndicatorTemplate = "Ability Indicator";

// The slot template: an 84-unit tile with the icon and the level in its corner.
engine::Prefab AbilityIndicatorTemplate();
// Makes a row's behaviour on an existing row rectangle (its group fades it).
AbilitiesIndicatorsListBehavior& BuildAbilitiesIndicatorsList(engine::ui::RectTransform& row, bool activeAbilities);

}  // namespace Halcyon::Abilities::UI
