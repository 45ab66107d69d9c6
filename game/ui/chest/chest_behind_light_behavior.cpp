/*
 * Switches a light object on and off from named animation events, and off whenever the component
 * itself is enabled or disabled.
 */
#include "game/ui/chest/chest_behind_light_behavior.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"

namespace Halcyon::UI::Chest {

void ChestBehindLightBehavior::Awake() {
    // With no animator beside it nothing is subscribed, and the light stays off unless SetActive
    // is called directly.
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    events_ = animator->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& event) {
        if (event.name == "SetActive") SetActive();
        if (event.name == "SetInactive") SetInactive();
    });
}

void ChestBehindLightBehavior::OnEnable() { SetInactive(); }
void ChestBehindLightBehavior::OnDisable() { SetInactive(); }

void ChestBehindLightBehavior::SetActive() {
    if (chest) chest->SetActive(true);
}

void ChestBehindLightBehavior::SetInactive() {
    if (chest) chest->SetActive(false);
}

}  // namespace Halcyon::UI::Chest
