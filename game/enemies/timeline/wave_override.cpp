/*
 * Lists the override's values for the field visitor and checks their ranges, whatever the flags
 * say.
 */
#include "game/enemies/timeline/wave_override.h"

#include "engine/data/design_checks.h"

namespace Halcyon::Timeline {

void WaveOverride::Fields(engine::FieldVisitor& f) {
    f.Field("useDamageOverride", useDamageOverride);
    f.Field("damageOverride", damageOverride);
    f.Field("useHPOverride", useHPOverride);
    f.Field("hpOverride", hpOverride);
    f.Field("useSpeedOverride", useSpeedOverride);
    f.Field("speedOverride", speedOverride);
    f.Field("useDropOverride", useDropOverride);
    f.Field("dropOverride", dropOverride);
}

void WaveOverride::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(damageOverride, 0, path + ".damageOverride");
    // Health must be above 0, while 0 is allowed for damage and speed: a harmless or a standing
    // enemy is valid.
    check.Above(hpOverride, 0, path + ".hpOverride");
    check.AtLeast(speedOverride, 0, path + ".speedOverride");
    // The index goes into the path, so a bad third entry is reported as dropOverride[2].chance.
    for (size_t i = 0; i < dropOverride.size(); ++i)
        check.Between(dropOverride[i].chance, 0, 100, path + ".dropOverride[" + std::to_string(i) + "].chance");
}

}  // namespace Halcyon::Timeline
