/*
 * Applies the effect of a collected drop to the run: experience, gold, healing, a pull on other
 * drops, damage to enemies or an event. Each override first runs the base
 * DropBehavior::OnPickedUp, then reaches its target through a static accessor. A missing manager
 * or player skips the effect, or for coins drops the multiplier to 1, and the pickup still
 * switches off.
 */
#include "game/flow/drops/pickup_behaviors.h"

#include <cmath>

#include "game/enemies/enemies_spawner.h"
#include "game/flow/currency_save.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Drop {

void GemBehavior::OnPickedUp() {
    DropBehavior::OnPickedUp();
    SwitchOff();
    // Dividing by 0.3333 roughly triples the value: an xp of 1 gives about 3.
    if (ExperienceManager* experience = StageController::ExperienceManager()) experience->AddXP(XP() / kExpDivider);
}

// Amount 3 on stage 1 with multiplier 1 makes 3.75: 3 is paid and 0.75 kept. The next such coin
// makes 4.5, pays 4 and keeps 0.5.
int CoinDropBehavior::Payout(int amount, int stageId, float goldMultiplier) {
    float x = (float(stageId) * 0.25f + 1) * float(amount) * goldMultiplier + leftoverDifference;
    float whole = std::floor(x);
    leftoverDifference = x - whole;
    return static_cast<int>(whole);
}

void CoinDropBehavior::OnPickedUp() {
    DropBehavior::OnPickedUp();
    SwitchOff();
    if (!GameController::instance) return;
    PlayerBehavior* player = PlayerBehavior::Player();
    int gold = Payout(amount, GameController::Stage().SelectedStageId(), player ? player->GoldMultiplier() : 1);
    // A payout below one whole piece deposits nothing; its value waits in leftoverDifference.
    if (gold > 0) GameController::TempGold().Deposit(gold);
}

void FoodDropBehavior::OnPickedUp() {
    DropBehavior::OnPickedUp();
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->Heal(hp);
    SwitchOff();
}

void MagnetDropBehavior::OnPickedUp() {
    DropBehavior::OnPickedUp();
    if (DropManager* drops = StageController::DropManager()) drops->PickUpAllDrop();
    SwitchOff();
}

void BombDropBehavior::OnPickedUp() {
    DropBehavior::OnPickedUp();
    PlayerBehavior* player = PlayerBehavior::Player();
    Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    if (player && spawner) spawner->DealDamageToAllEnemies(damageMultiplier * player->Damage());
    SwitchOff();
}

void ChestDropBehavior::OnPickedUp() {
    DropBehavior::OnPickedUp();
    SwitchOff();
    if (DropManager* drops = StageController::DropManager()) drops->onChestPickedUp.Invoke();
}

}  // namespace Halcyon::Drop
