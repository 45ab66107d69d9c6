#pragma once
// DamageNumberBatch: what one enemy has taken and not yet shown as a floating number. Rapid
// small hits are summed and shown as one number at most every 0.2 s of real time per enemy, and
// never below 1: with hundreds of enemies under fire the field shows a few readable numbers, not
// a blizzard of them. The sum is taken to the nearest whole number, halves to the even one.
//
//   damageNumbers.Add(damage, Center(), StageController::WorldSpaceTextManager());  // each hit

#include <optional>

#include "engine/core/vector_math.h"

namespace Halcyon::UI {

class WorldSpaceTextManager;

class DamageNumberBatch {
public:
    static constexpr double kInterval = 0.2;  // real seconds between two numbers of one enemy

    // Adds a hit taken at real time `now`; the number to show now, if one is due. A number is
    // due when more than kInterval has passed since the last one and the sum is at least 1.
    std::optional<int> Take(float damage, double now);
    // Adds a hit and shows the number that is due over the enemy, a little off its position so
    // that numbers of neighbours do not stack exactly; returns whether it showed one. With the
    // damage numbers switched off in the settings the sum is still taken, and nothing shown.
    bool Add(float damage, engine::Vector2 enemyPosition, WorldSpaceTextManager* manager);

    float damageTextValue() const { return damageTextValue_; }
    double lastTimeDamageText() const { return lastTimeDamageText_; }

private:
    float damageTextValue_ = 0;       // damage not yet shown
    double lastTimeDamageText_ = 0;   // unscaled seconds of the last number shown
};

}  // namespace Halcyon::UI
