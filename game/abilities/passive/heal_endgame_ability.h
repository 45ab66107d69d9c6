#pragma once
// HealEndgameAbilityBehavior: heals healPersentage of the player's maximum health each time its
// level is set: on acquisition and at every pick after (an endgame pick stores the same level
// and raises the upgrade again).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct HealEndgameAbilityLevel : AbilityLevel {
    int HealPersentage() const { return healPersentage; }
    void Fields(engine::FieldVisitor& f) { f.Field("healPersentage", healPersentage); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int healPersentage = 40;  // percent of the maximum health, 0 to 100
};

class HealEndgameAbilityData final : public GenericAbilityData<HealEndgameAbilityLevel> {
public:
    HealEndgameAbilityData() : GenericAbilityData(AbilityType::HealEndgame) {}
};

class HealEndgameAbilityBehavior final : public AbilityBehavior<HealEndgameAbilityData, HealEndgameAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
