#pragma once
// GoldEndgameAbilityBehavior: pays goldAmount x the player's GoldMultiplier, rounded to the
// nearest whole coin (halves to the even one), into the run's gold each time its level is set:
// on acquisition and at every pick after.

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct GoldEndgameAbilityLevel : AbilityLevel {
    int GoldAmount() const { return goldAmount; }
    void Fields(engine::FieldVisitor& f) { f.Field("goldAmount", goldAmount); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int goldAmount = 40;  // at least 1
};

class GoldEndgameAbilityData final : public GenericAbilityData<GoldEndgameAbilityLevel> {
public:
    GoldEndgameAbilityData() : GenericAbilityData(AbilityType::GoldEndgame) {}
};

class GoldEndgameAbilityBehavior final : public AbilityBehavior<GoldEndgameAbilityData, GoldEndgameAbilityLevel> {
public:
    // The coins one pick pays at that gold factor.
    static int Payout(int goldAmount, float goldMultiplier);

protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
