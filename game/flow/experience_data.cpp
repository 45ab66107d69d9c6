/*
 * Looks up the experience a level needs in a table that is read from design data and checked
 * straight after reading.
 */
#include "game/flow/experience_data.h"

#include <algorithm>

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"

namespace Halcyon {

float ExperienceData::GetXP(int levelId) const {
    if (levels.empty()) return 0;  // refused on load; a hand-made empty table has no levels
    // Negative levels are raised to 0 before the cast, which would otherwise turn them into huge
    // indices. With 10 rows, level 25 reads row 9.
    size_t row = std::min(static_cast<size_t>(std::max(levelId, 0)), levels.size() - 1);
    return levels[row].xp;
}

void ExperienceData::Load() {
    engine::LoadDesignData("experience.json", *this);
    Validate("data/experience.json");
}

void ExperienceData::Validate(const std::string& file) const {
    engine::DesignChecks check(file);
    if (levels.empty()) check.Fail("levels", "expected at least one level");
    for (size_t i = 0; i < levels.size(); ++i)
        check.Above(levels[i].xp, 0, "levels[" + std::to_string(i) + "].xp");
}

}  // namespace Halcyon
