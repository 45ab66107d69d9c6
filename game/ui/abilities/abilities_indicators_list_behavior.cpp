/*
 * Fills a row of ability slots from the ability manager, for either the active or the passive
 * abilities. Refresh() matches the slots to what the player has acquired, making new ones from the
 * template as needed and reusing old ones, which are hidden rather than destroyed. Show() and
 * Hide() of the row only fade it through its canvas group and leave the contents to Refresh(). The
 * builders at the end make the slot template and attach the list to a row.
 */
#include "game/ui/abilities/abilities_indicators_list_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/ability_manager.h"
#include "game/content/catalogues.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::Abilities::UI {

using engine::ui::RectTransform;
using Easing::EasingExtensions::DoAlpha;
using Easing::EasingExtensions::StopIfExists;
namespace Kit = Halcyon::UI;

void AbilityIndicatorBehavior::Show(const std::string& icon, int level, bool showLevel) {
    gameObject().SetActive(true);
    if (iconImage) {
        iconImage->SetSprite(engine::Sprite::Find(icon));
        // Undoes the transparent colour left by the empty Show(), so a reused slot's icon is
        // visible again.
        iconImage->SetColor(engine::Color::white());
    }
    // Levels count from 0 and are shown from 1: level 0 reads "1".
    if (levelText) levelText->SetText(showLevel ? std::to_string(level + 1) : std::string());
}

void AbilityIndicatorBehavior::Show() {
    gameObject().SetActive(true);
    if (iconImage) {
        iconImage->SetSprite({});
        iconImage->SetColor({1, 1, 1, 0});
    }
    if (levelText) levelText->SetText("");
}

void AbilityIndicatorBehavior::Hide() { gameObject().SetActive(false); }

void AbilitiesIndicatorsListBehavior::Awake() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

// Slots are anchored to the row's left edge, and the count before the new one is added gives its
// place: centres fall at 0.5, 1.5, 2.5 steps and so on.
void AbilitiesIndicatorsListBehavior::AddIndicator() {
    if (!abilityIndicatorTemplate) return;
    engine::GameObject& object = abilityIndicatorTemplate.Instantiate(&transform());
    if (auto* rect = object.GetComponent<RectTransform>()) {
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetAnchoredPosition({kSlotStep / 2 + float(indicators_.size()) * kSlotStep, 0});
    }
    indicators_.push_back(object.GetComponent<AbilityIndicatorBehavior>());
}

void AbilitiesIndicatorsListBehavior::Refresh() {
    AbilityManager* manager = StageController::AbilityManager();
    if (!manager) return;
    // A negative capacity would turn into a huge size_t and the filling loop below would not end,
    // hence the floor of 0.
    size_t capacity = size_t(std::max(0, isActiveaAbilities ? manager->ActiveAbilitiesCapacity()
                                                           : manager->PassiveAbilitiesCapacity()));
    // Counts the slots filled so far. Abilities of the other kind are skipped without using one
    // up, so the icons stay packed to the left.
    size_t index = 0;
    for (AbilityType type : manager->GetAquiredAbilityTypes()) {
        const AbilityData* record = manager->GetAbilityData(type);
        if (!record || record->IsActiveAbility() != isActiveaAbilities) continue;
        if (index >= indicators_.size()) AddIndicator();
        // Still out of slots means there is no template to make one from.
        if (index >= indicators_.size() || !indicators_[index]) break;
        indicators_[index++]->Show(record->Icon(), manager->GetAbilityLevel(type), !record->IsEvolution());
    }
    while (indicators_.size() < capacity && abilityIndicatorTemplate) AddIndicator();
    // With a capacity of 5 and 2 abilities, slots 0 and 1 keep their icons, 2 to 4 show empty and
    // any from 5 on are hidden. An ability past the capacity still keeps its slot, as index has
    // already moved beyond it.
    for (; index < indicators_.size(); ++index)
        if (indicators_[index]) index < capacity ? indicators_[index]->Show() : indicators_[index]->Hide();
}

void AbilitiesIndicatorsListBehavior::Show() {
    gameObject().SetActive(true);
    // A hide still fading would pull the alpha back down and deactivate the object at its end.
    StopIfExists(alphaCoroutine);
    // Unscaled time lets the fade run while the game's time scale is 0.
    if (canvasGroup) alphaCoroutine = DoAlpha(*canvasGroup, 1, kFadeDuration).SetUnscaledTime(true);
}

void AbilitiesIndicatorsListBehavior::Hide() {
    StopIfExists(alphaCoroutine);
    if (!canvasGroup) return gameObject().SetActive(false);
    // The object is deactivated only when the fade ends, so the row stays visible while it fades
    // out.
    alphaCoroutine = DoAlpha(*canvasGroup, 0, kFadeDuration).SetUnscaledTime(true).SetOnFinish([this] {
        gameObject().SetActive(false);
    });
}

// The 72 icon centred in the 84 slot leaves a border of 6 on each side. Its white square is
// replaced by the first Show().
engine::Prefab AbilityIndicatorTemplate() {
    return engine::Prefab(kAbilityIndicatorTemplate, [](engine::GameObject& root) {
        constexpr float kSize = 84, kIcon = 72;
        RectTransform& rect = RectTransform::Require(root);
        rect.SetSizeDelta({kSize, kSize});
        Kit::AddImage(rect, "indicator_slot").SetRaycastTarget(false);
        auto& indicator = root.AddComponent<AbilityIndicatorBehavior>();
        engine::ui::Image& icon = Kit::AddImage(Kit::Rect("icon", rect, {0, 0}, {kIcon, kIcon}), "white_square");
        icon.SetRaycastTarget(false);
        indicator.iconImage = &icon;
        engine::ui::Text& level = Kit::Label("levelText", rect, "", 30, {26, -26}, {44, 40}, engine::Color::white());
        level.SetOutline(4, Kit::Palette::kInk);
        level.SetRaycastTarget(false);
        indicator.levelText = &level;
    });
}

AbilitiesIndicatorsListBehavior& BuildAbilitiesIndicatorsList(RectTransform& row, bool activeAbilities) {
    auto& list = row.gameObject().AddComponent<AbilitiesIndicatorsListBehavior>();
    list.isActiveaAbilities = activeAbilities;
    list.abilityIndicatorTemplate = Catalogues::Get().templates.Get(kAbilityIndicatorTemplate);
    list.canvasGroup = row.GetComponent<engine::ui::CanvasGroup>();
    if (!list.canvasGroup) list.canvasGroup = &row.gameObject().AddComponent<engine::ui::CanvasGroup>();
    return list;
}

}  // namespace Halcyon::Abilities::UI
