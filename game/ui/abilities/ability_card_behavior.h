#pragma once
// AbilityCardBehavior: one card of the level-up window. It shows an ability's icon, title and
// description, a badge with the level the pick leads to ("NEW!" for an ability not owned or an
// endgame one, "LVL n" counted from 1 for an owned one, "EVO" for an evolution), a row of pips
// for the ability's levels with the ones the pick reaches lit, and, for an ability that evolves
// with another, that one's icon. An evolution has its own background. Show(delay) sweeps a light
// across the card after that many seconds of real time; every sweep starts from the card's left
// edge, so a card taken again from the pool shines as a new one does. Tapping the card (or
// Return on it) calls onAbilitySelected with its record. SlideIn brings it in from the side.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon::Abilities {
class AbilityData;
}

namespace Halcyon::Abilities::UI {

inline constexpr const char* kAbilityCardTemplate = "Ability Card";

class AbilityCardBehavior : public engine::Behaviour {
public:
    static constexpr float kShineDuration = 0.5f;  // real seconds of one sweep
    static constexpr float kEntryDuration = 0.3f;  // real seconds of the slide in
    static constexpr int kMaxPips = 8;

    // Authored.
    engine::Ref<engine::ui::Image> abilityIcon;
    engine::Ref<engine::ui::Image> cardBackground;
    std::array<std::string, 2> cardBackgroundSprites;  // [0] ordinary, [1] evolution
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Image> levelBackgroundImage;
    engine::Color levelBackgroundColor, levelBackgroundNewColor, levelBackgroundEvoColor;
    engine::Ref<engine::GameObject> evolutionBlock;
    engine::Ref<engine::ui::Image> evolutionIcon;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RectTransform> shineRect;
    std::vector<engine::Ref<engine::ui::Image>> levelPips;  // kMaxPips, left to right
    engine::Color pipLitColor, pipDarkColor;

    const AbilityData* Data() const { return data_; }
    std::function<void(const AbilityData&)> onAbilitySelected;

    void Init(std::function<void(const AbilityData&)> callback) { onAbilitySelected = std::move(callback); }
    // `level` is the saved level, -1 when the run does not own the ability.
    void SetData(const AbilityData& record, int level);
    void Show(float delay);
    // Comes in from `offset` beside where it is laid out, after `delay` seconds of real time.
    void SlideIn(float offset, float delay);

    // The badge's text for a record at a saved level.
    static std::string LevelBadge(const AbilityData& record, int level);

    void Awake() override;
    void OnDisable() override;

private:
    void ShowPips(const AbilityData& record, int level);
    void ShowEvolutionHint(const AbilityData& record);

    const AbilityData* data_ = nullptr;  // design records live as long as the catalogues
    engine::Vector2 shineStartPosition{};
    Easing::IEasingCoroutine shine_;
    Easing::IEasingCoroutine entry_;
};

// The card template: its builder lays out one card on `root`.
void BuildAbilityCard(engine::GameObject& root);

}  // namespace Halcyon::Abilities::UI
