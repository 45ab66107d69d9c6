/*
 * Turns text typed into a cheat field into a change of game state. When editing ends, CheatField
 * passes the text to its cheat's static OnEndEdit, which reads it with ParseNumber and writes to
 * the experience manager, the bank, the stage save or the engine's clock. Invincibility is driven
 * by a toggle instead and keeps its choice in a static, which outlives the component.
 */
#include "game/services/cheats/cheats.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "game/flow/currency_save.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "game/ui/common/input_field_behavior.h"
#include "game/ui/common/toggle_behavior.h"

namespace Cheats {
namespace {
#ifdef HALCYON_DEVELOPMENT_BUILD
bool g_enabled = true;
#else
bool g_enabled = false;
#endif
}  // namespace

bool Enabled() { return g_enabled; }
void SetEnabled(bool on) {
#ifndef HALCYON_DEVELOPMENT_BUILD
    g_enabled = on;
#else
    (void)on;  // a development build keeps them whatever it is told
#endif
}

// The whole text must be used up, and from_chars takes a minus but no plus or leading space: "-20"
// gives -20, while "12a", "+5" and a number too big for an int give 0.
int ParseNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

template <class Cheat>
void CheatField<Cheat>::Start() {
    if (inputField) endEdit_ = inputField->onEndEdit.Subscribe([](std::string_view text) { Cheat::OnEndEdit(text); });
}

// Start is defined here, not in the header, so a new cheat field needs its own line to link.
template class CheatField<Cheat_ExpMult>;
template class CheatField<Cheat_Gold>;
template class CheatField<Cheat_Stage>;
template class CheatField<Cheat_TimeScale>;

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

// The time scale is global and would otherwise outlast the field that set it.
void Cheat_TimeScale::OnDisable() { engine::Time::SetTimeScale(1); }

bool Cheat_PlayerInvincible::invincible = false;

void Cheat_PlayerInvincible::Start() {
    // Without a toggle, the stored choice goes straight to the collider.
    if (!toggle) return Apply(!invincible);
    changed_ = toggle->onChanged.Subscribe([this](bool on) { Apply(on); });
    toggle->SetToggle(!invincible);
}

void Cheat_PlayerInvincible::Apply(bool colliderOn) {
    invincible = !colliderOn;
    if (col) col->SetEnabled(colliderOn);
}

}  // namespace Cheats
