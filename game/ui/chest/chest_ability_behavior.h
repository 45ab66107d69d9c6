#pragma once
// ChestAbilityBehavior: what a chest's reel shows once it stops, the granted ability's icon and
// title. Init fills it while it is still hidden; Show brings it up with a short pop.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Halcyon::Abilities {
class AbilityData;
}

namespace Halcyon::UI::Chest {

class ChestAbilityBehavior : public engine::Behaviour {
public:
    static constexpr float kPopDuration = 0.25f;  // real seconds

    // Authored.
    engine::Ref<engine::ui::Image> abilityIcon;
    engine::Ref<engine::ui::Text> abilityDescription;

    void Init(const Abilities::AbilityData& ability);
    void Show();
};

}  // namespace Halcyon::UI::Chest
