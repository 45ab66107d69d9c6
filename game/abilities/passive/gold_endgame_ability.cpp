/*
 * Pays gold into the run whenever a level is set, so setting the same level twice pays twice.
 */
#include "game/abilities/passive/gold_endgame_ability.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/design_checks.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void GoldEndgameAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(goldAmount, 1, path + ".goldAmount");
}

int GoldEndgameAbilityBehavior::Payout(int goldAmount, float goldMultiplier) {
    // An amount of 41 at 1.5 is 61.5 and pays 62, while 43 at 1.5 is 64.5 and pays 64.
    return int(std::nearbyint(double(goldAmount) * double(goldMultiplier)));  // the default rounding: halves to even
}

void GoldEndgameAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // The base call has already run here, so a missing controller skips only the payment.
    if (!GameController::instance) {
        engine::Log::Warning("Gold Endgame: no game controller holds the run's gold; nothing is paid");
        return;
    }
    PlayerBehavior* player = PlayerBehavior::Player();
    // Without a player the factor is 1, and 40 pays 40.
    GameController::TempGold().Deposit(Payout(AbilityLevel().goldAmount, player ? player->GoldMultiplier() : 1));
}

}  // namespace Halcyon::Abilities
