#include "game/ui/hud/damage_number_batch.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/foundation/settings/game_settings.h"
#include "game/ui/hud/world_space_text_manager.h"

namespace Halcyon::UI {

std::optional<int> DamageNumberBatch::Take(float damage, double now) {
    damageTextValue_ += damage;
    if (!(now - lastTimeDamageText_ > kInterval) || !(damageTextValue_ >= 1)) return std::nullopt;
    // The default rounding mode takes halves to the even neighbour; a sum past what an int holds
    // (an overkill of an endless run) shows the largest number rather than wrapping.
    float rounded = std::nearbyint(damageTextValue_);
    int shown = rounded < float(std::numeric_limits<int>::max()) ? int(rounded) : std::numeric_limits<int>::max();
    damageTextValue_ = 0;
    lastTimeDamageText_ = now;
    return shown;
}

bool DamageNumberBatch::Add(float damage, engine::Vector2 enemyPosition, WorldSpaceTextManager* manager) {
    std::optional<int> shown = Take(damage, engine::Time::unscaledTime());
    if (!shown || !Settings::DamageNumbersShown()) return false;
    engine::RandomStream& effects = engine::Random::effects();
    engine::Vector2 offset{effects.Range(-0.1f, 0.1f), effects.Range(0.0f, 0.1f)};
    if (manager) manager->SpawnText(enemyPosition + offset, std::to_string(*shown));
    return true;
}

}  // namespace Halcyon::UI
