#include "game/enemies/timeline/wave_override.h"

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

}  // namespace Halcyon::Timeline
