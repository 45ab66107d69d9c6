#pragma once
// AbilitiesSave: the run's owned abilities with their levels (save key "Abilities Save"), so an
// interrupted run is continued with them. A level is an index into the ability's level table;
// an ability the run does not own answers -1. In the file: {"savedAbilities": [{"abilityType":
// 102, "level": 3}, ...]}, types by number, in the order they were acquired. Init drops, with a
// warning each, an entry whose number names no ability of this game or whose level is below 0
// (a save from another build, or a damaged one), and so an entry whose type or level is missing
// or unreadable: it keeps the defaults below, which name nothing, rather than becoming the
// ability numbered 0 at level 0. An ability listed twice keeps its higher level. The member
// "pendingChoices" counts the level-up choices given and not answered.

#include <vector>

#include "game/abilities/ability_type.h"
#include "game/foundation/save/i_save.h"

namespace Halcyon::Abilities {

class AbilitiesSave : public Save::ISave {
public:
    struct AbilitySave {
        AbilitySave() = default;
        AbilitySave(Abilities::AbilityType type, int savedLevel) : abilityType(type), level(savedLevel) {}
        Abilities::AbilityType AbilityType() const { return abilityType; }
        int Level() const { return level; }

        void Fields(engine::FieldVisitor& f) {
            f.Field("abilityType", abilityType);
            f.Field("level", level);
        }

        Abilities::AbilityType abilityType = static_cast<Abilities::AbilityType>(-1);
        int level = -1;
    };

    void Init();
    // The owned types, in order of acquisition.
    std::vector<AbilityType> GetSavedAbilities();
    int GetAbilityLevel(AbilityType type);
    // Adds the type at the end, or changes its level where it stands.
    void SetAbilityLevel(AbilityType type, int level);
    void RemoveAbility(AbilityType type);
    void Clear();

    // Level-up choices given and not answered yet (a window was up as the process ended), which
    // a continued run offers again.
    int PendingChoices() const { return pendingChoices; }
    void SetPendingChoices(int count) { pendingChoices = count < 0 ? 0 : count; }

    void Flush() override;
    void Fields(engine::FieldVisitor& f) override {
        f.Field("savedAbilities", savedAbilities);
        f.Field("pendingChoices", pendingChoices);
    }

    std::vector<AbilitySave> savedAbilities;
    int pendingChoices = 0;

private:
    void InitIfNeeded();
    AbilitySave* Find(AbilityType type);

    std::vector<AbilitySave> abilitiesLevels_;  // the working state; few entries, kept in order
    bool initialized_ = false;
};

}  // namespace Halcyon::Abilities
