/*
 * Fills in an ability's icon and title, then reveals them with a scale tween that runs on unscaled
 * time.
 */
#include "game/ui/chest/chest_ability_behavior.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/abilities/ability_data.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"

namespace Halcyon::UI::Chest {

void ChestAbilityBehavior::Init(const Abilities::AbilityData& ability) {
    if (abilityIcon) abilityIcon->SetSprite(engine::Sprite::Find(ability.Icon()));
    if (abilityDescription) abilityDescription->SetText(ability.Title());
}

void ChestAbilityBehavior::Show() {
    gameObject().SetActive(true);
    // Shrinking first makes a repeated Show pop again from 0.4. BackOut overshoots full size
    // briefly before settling on it.
    transform().SetLocalScale({0.4f, 0.4f, 1});
    Easing::EasingExtensions::DoLocalScale(transform(), {1, 1, 1}, kPopDuration)
        .SetEasing(Easing::EasingType::BackOut)
        .SetUnscaledTime(true);
}

}  // namespace Halcyon::UI::Chest
