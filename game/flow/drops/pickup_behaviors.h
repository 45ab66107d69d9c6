#pragma once
// The six kinds of pickup, each its effect on arrival:
//   GemBehavior           experience: its xp divided by 0.3333 (the spawner drops gems a third as
//                         often), through the run's experience manager
//   CoinDropBehavior      run gold: amount x (stage id x 0.25 + 1) x GoldMultiplier, the
//                         fraction carried to the next coin of the process
//   FoodDropBehavior      heals the player by hp (never past the maximum)
//   MagnetDropBehavior    pulls in every magnetic pickup on the field
//   BombDropBehavior      damageMultiplier x the player's Damage to every enemy
//   ChestDropBehavior     the drop manager's onChestPickedUp, where the chest window opens

#include "game/flow/drops/drop_behavior.h"

namespace Halcyon::Drop {

class GemBehavior : public DropBehavior {
public:
    static constexpr float kExpDivider = 0.3333f;
    int xp = 1;  // authored

    float XP() const { return static_cast<float>(xp); }
    void OnPickedUp() override;
};

class CoinDropBehavior : public DropBehavior {
public:
    int amount = 1;  // authored
    // The part of a gold piece the last coins left over; lives for the process.
    static inline float leftoverDifference = 0;

    // The whole gold a coin of that amount pays on that stage; keeps the fraction for the next.
    static int Payout(int amount, int stageId, float goldMultiplier);
    void OnPickedUp() override;
};

class FoodDropBehavior : public DropBehavior {
public:
    float hp = 20;  // authored
    void OnPickedUp() override;
};

class MagnetDropBehavior : public DropBehavior {
public:
    void OnPickedUp() override;
};

class BombDropBehavior : public DropBehavior {
public:
    float damageMultiplier = 100;  // authored: ordinary enemies die outright
    void OnPickedUp() override;
};

class ChestDropBehavior : public DropBehavior {
public:
    void OnPickedUp() override;
};

}  // namespace Halcyon::Drop
