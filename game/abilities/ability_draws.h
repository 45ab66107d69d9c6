#pragma once
// The draws of the ability manager, as functions of the catalogue and of what the run owns, so
// each rule can be looked at on its own:
//
//   Available    what a level-up or a chest may offer, in catalogue order: every ability below
//                its last level that is not blocked (an evolution not owned whose requirements
//                are unmet, a weapon not owned, a new ability of a kind at its capacity, one an
//                evolution removed, one this build cannot make yet); endgame abilities only when
//                nothing else is left. An owned evolution goes on to its last level although the
//                ability it replaced, one of its requirements, is gone.
//   Weigh        each one's weight for a level-up draw
//   DrawCards    up to three different cards by weight, in the order they were drawn
//   WeaponChoice up to three weapons (not their evolutions), drawn uniformly
//   Chest        a chest's tier and the abilities it grants (one ability may come several times:
//                one more level each time)
//
// Levels are indices into an ability's level table; an ability the run does not own has -1.

#include <functional>
#include <vector>

#include "game/abilities/abilities_database.h"

namespace engine {
class RandomStream;
}

namespace Halcyon::Abilities {

// What the draws read of a run.
struct RunAbilities {
    struct Owned {
        AbilityType type;
        int level;
    };
    std::vector<Owned> owned;            // in acquisition order, with saved levels
    std::vector<AbilityType> removed;    // taken away by an evolution in this scene

    bool Owns(AbilityType type) const;
    int Level(AbilityType type) const;  // -1 when not owned
    bool WasRemoved(AbilityType type) const;
    int ActiveCount(const AbilitiesDatabase& catalogue) const;
    int PassiveCount(const AbilitiesDatabase& catalogue) const;
};

struct ChestDraw {
    int tier = 0;                             // 0, 1 or 2
    std::vector<const AbilityData*> granted;  // 1, 3 or 5 records, in grant order
};

namespace Draws {

// Whether this build has the classes to make an ability; the draws leave the others out.
using CanMake = std::function<bool(AbilityType)>;
bool ShippedClassesCanMake(AbilityType type);

std::vector<const AbilityData*> Available(const AbilitiesDatabase& catalogue, const RunAbilities& run,
                                          const CanMake& canMake = ShippedClassesCanMake);
// `level` is the experience level the level-up reached.
std::vector<WeightedAbility> Weigh(const AbilitiesDatabase& catalogue, const RunAbilities& run,
                                   const std::vector<const AbilityData*>& available, int level);
std::vector<const AbilityData*> DrawCards(std::vector<WeightedAbility> entries, engine::RandomStream& random,
                                          int count = 3);
std::vector<const AbilityData*> WeaponChoice(const AbilitiesDatabase& catalogue, engine::RandomStream& random,
                                             const CanMake& canMake = ShippedClassesCanMake);
// `available` must not be empty.
ChestDraw Chest(const AbilitiesDatabase& catalogue, const RunAbilities& run, const std::vector<const AbilityData*>& available,
                engine::RandomStream& random, float chanceTier5, float chanceTier3);

// An owned active ability (not an evolution) evolves with `type`.
bool IsRequiredForAquiredEvolution(const AbilitiesDatabase& catalogue, const RunAbilities& run, AbilityType type);
// The first evolution that needs `type` and another ability: `other` becomes that one; false
// (and `other` = `type`) when there is none.
bool HasEvolution(const AbilitiesDatabase& catalogue, AbilityType type, AbilityType& other);
// The level a pick or a chest gives an ability: one more than it has, or its level again for an
// endgame ability; 0 for an ability not owned.
int NextLevel(const AbilityData& record, int savedLevel);

}  // namespace Draws
}  // namespace Halcyon::Abilities
