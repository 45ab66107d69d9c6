#pragma once
// ExperienceData: how much experience each level asks for. Row i belongs to level i (levels count
// from 0); past the last row its requirement repeats for every higher level. The requirements
// are stored already multiplied out (row i = row i-1 times its multiplier, or the latest positive
// one before it); the run reads only them.

#include <string>
#include <vector>

#include "engine/serialization/record_text.h"

namespace Halcyon {

struct ExperienceDataLevel {
    float multiplier = 0;
    float xp = 0;  // needed to go from this level to the next

    void Fields(engine::FieldVisitor& f) {
        f.Field("multiplier", multiplier);
        f.Field("xp", xp);
    }
};

class ExperienceData {
public:
    std::vector<ExperienceDataLevel> levels;

    float GetXP(int levelId) const;

    void Fields(engine::FieldVisitor& f) { f.Field("levels", levels); }
    // Reads data/experience.json and checks it.
    void Load();
    // An empty table or a requirement that is not above 0 (a level that never fills would loop
    // the level-ups) is a DesignDataError naming the row.
    void Validate(const std::string& file) const;
};

}  // namespace Halcyon
