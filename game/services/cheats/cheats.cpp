/*
 * Turns the text a developer types into a field into an immediate change to game state, with
 * ParseNumber as the one gate. The handlers keep nothing themselves. Gold and stage need the game
 * controller to be up; the two multipliers can be set without it.
 */
#include "game/services/cheats/cheats.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/flow/currency_save.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"

namespace Cheats {

int ParseNumber(std::string_view text) {
    int value = 0;
    // from_chars takes no leading space or plus sign, so " 5" and "+5" give 0, as does a number
    // too large for int.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void Cheat_ExpMult::OnEndEdit(std::string_view text) {
    int number = ParseNumber(text);
    Halcyon::ExperienceManager::developerXPMultiplier = number != 0 ? float(number) : 1;
}

void Cheat_Gold::OnEndEdit(std::string_view text) {
    int number = ParseNumber(text);
    if (number == 0) return;
    if (!Halcyon::GameController::instance) {
        engine::Log::Error("Gold cheat: the game's controller is not up");
        return;
    }
    // A negative number goes in as it comes: the bank never falls below 0 (CurrencySave).
    Halcyon::Currency::CurrencySave& gold = Halcyon::GameController::Gold();
    // Both calls get a positive amount: "-50" becomes Withdraw(50).
    if (number > 0) gold.Deposit(number);
    else gold.Withdraw(-number);
}

void Cheat_Stage::OnEndEdit(std::string_view text) {
    int number = ParseNumber(text);
    if (number == 0 || !Halcyon::GameController::instance) return;
    // Below the first stage would lock even that one.
    Halcyon::GameController::Stage().SetMaxReachedStageId(std::max(0, number));
}

void Cheat_TimeScale::OnEndEdit(std::string_view text) {
    int number = ParseNumber(text);
    engine::Time::SetTimeScale(number != 0 ? float(number) : 1);
}

}  // namespace Cheats
