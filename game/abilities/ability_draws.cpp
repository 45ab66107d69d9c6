/*
 * Decides which abilities a run may be offered and which of them a level-up, a weapon choice or a
 * chest gives. Available filters the catalogue against a RunAbilities snapshot; its list goes
 * through Weigh and DrawCards for a level-up, or straight to Chest, while WeaponChoice filters the
 * catalogue itself. Nothing here changes the run: the results point at the catalogue's own
 * records, and the caller applies them. Randomness comes from the stream passed in, so the number
 * and order of the calls on it are part of a seeded result.
 */
#include "game/abilities/ability_draws.h"

#include <algorithm>
#include <map>

#include "engine/core/random.h"
#include "game/abilities/ability_classes.h"
#include "game/content/catalogues.h"
#include "game/foundation/extensions/enumerable_extensions.h"

namespace Halcyon::Abilities {

using Extensions::EnumerableExtensions::PopRandom;

bool RunAbilities::Owns(AbilityType type) const {
    return std::ranges::any_of(owned, [type](const Owned& o) { return o.type == type; });
}

int RunAbilities::Level(AbilityType type) const {
    for (const Owned& o : owned)
        if (o.type == type) return o.level;
    return -1;
}

bool RunAbilities::WasRemoved(AbilityType type) const { return std::ranges::find(removed, type) != removed.end(); }

// An owned type whose record the catalogue lacks counts neither here nor in PassiveCount, so the
// two can add up to less than the number owned.
int RunAbilities::ActiveCount(const AbilitiesDatabase& catalogue) const {
    return int(std::ranges::count_if(owned, [&](const Owned& o) {
        const AbilityData* record = catalogue.GetAbility(o.type);
        return record && record->IsActiveAbility();
    }));
}

int RunAbilities::PassiveCount(const AbilitiesDatabase& catalogue) const {
    return int(std::ranges::count_if(owned, [&](const Owned& o) {
        const AbilityData* record = catalogue.GetAbility(o.type);
        return record && !record->IsActiveAbility();
    }));
}

namespace Draws {
namespace {

// The required level is inclusive: a requirement of 4 is met at level index 4. Owns is tested as
// well because an unowned ability reads as -1, which a negative requirement would let through. For
// an empty requirement list all_of is true, so such an evolution is open from the start.
bool RequirementsMet(const AbilityData& evolution, const RunAbilities& run) {
    return std::ranges::all_of(evolution.EvolutionRequirements(), [&](const EvolutionRequirement& r) {
        return run.Owns(r.AbilityType()) && run.Level(r.AbilityType()) >= r.RequiredAbilityLevel();
    });
}

// Rules that keep a record out of the draws while other abilities are left.
bool Blocked(const AbilityData& r, const RunAbilities& run, int actives, int passives, const AbilitiesDatabase& catalogue) {
    if (r.IsEndgameAbility()) return true;
    // With five levels the last index is 4, so an ability at level 3 is still offered and one at
    // level 4 is not. An unowned ability, at -1, is stopped here only if its level table is empty.
    if (run.Level(r.AbilityType()) >= r.LevelsCount() - 1) return true;  // at its last level
    if (run.WasRemoved(r.AbilityType())) return true;
    // Owned ones are raised to their last level, an evolution too once what it replaced is gone.
    if (run.Owns(r.AbilityType())) return false;
    // Evolutions have to be settled before the weapon test: one that also carries the weapon flag
    // would be refused there even with its requirements met.
    if (r.IsEvolution()) return !RequirementsMet(r, run);  // evolutions ignore the capacities
    if (r.IsWeaponAbility()) return true;                   // weapons come only from the weapon choice
    // With a capacity of 5, a new ability is let in while 4 of its kind are owned and refused at
    // 5.
    return r.IsActiveAbility() ? actives >= catalogue.ActiveAbilitiesCapacity()
                               : passives >= catalogue.PassiveAbilitiesCapacity();
}

}  // namespace

bool ShippedClassesCanMake(AbilityType type) { return Catalogues::AbilityClasses().Contains(type); }

std::vector<const AbilityData*> Available(const AbilitiesDatabase& catalogue, const RunAbilities& run, const CanMake& canMake) {
    int actives = run.ActiveCount(catalogue), passives = run.PassiveCount(catalogue);
    std::vector<const AbilityData*> kept;
    for (const AbilityEntry& entry : catalogue.abilities) {
        const AbilityData& r = *entry.record;
        if (canMake(r.AbilityType()) && !Blocked(r, run, actives, passives, catalogue)) kept.push_back(&r);
    }
    // The fallback does not go through Blocked, so an endgame ability already at its last level
    // can be offered again. canMake still applies, so the result can be empty and callers have to
    // handle that.
    if (!kept.empty()) return kept;
    for (const AbilityEntry& entry : catalogue.abilities)
        if (entry.record->IsEndgameAbility() && canMake(entry.record->AbilityType())) kept.push_back(entry.record.get());
    return kept;
}

// The factors compound. With 2 for the first levels and 1.5 for the smaller kind, a new active
// ability that is no evolution, in a run with fewer actives than passives, weighs 3 at level 9 and
// 1.5 at level 10. Equal counts favour neither kind.
std::vector<WeightedAbility> Weigh(const AbilitiesDatabase& catalogue, const RunAbilities& run,
                                   const std::vector<const AbilityData*>& available, int level) {
    constexpr int kFirstLevels = 9;  // levels up to this one favour new attacks
    int actives = run.ActiveCount(catalogue), passives = run.PassiveCount(catalogue);
    std::vector<WeightedAbility> entries;
    entries.reserve(available.size());
    for (const AbilityData* r : available) {
        float w = run.Owns(r->AbilityType()) ? catalogue.AquiredAbilityWeightMultiplier() : 1;
        if (r->IsActiveAbility()) {
            if (level <= kFirstLevels) w *= catalogue.FirstLevelsActiveAbilityWeightMultiplier();
            if (actives < passives) w *= catalogue.LessAbilitiesOfTypeWeightMultiplier();
            if (r->IsEvolution()) w *= catalogue.EvolutionAbilityWeightMultiplier();
        } else {
            if (IsRequiredForAquiredEvolution(catalogue, run, r->AbilityType()))
                w *= catalogue.RequiredForEvolutionWeightMultiplier();
            if (passives < actives) w *= catalogue.LessAbilitiesOfTypeWeightMultiplier();
        }
        entries.push_back({r, w});
    }
    return entries;
}

// Takes the entries by value because it rescales and erases them. Weights 2, 1, 1 become 0.5,
// 0.25, 0.25; a draw of 0.6 passes the first running sum, 0.5, and stops at the second, 0.75.
std::vector<const AbilityData*> DrawCards(std::vector<WeightedAbility> entries, engine::RandomStream& random, int count) {
    std::vector<const AbilityData*> cards;
    while (!entries.empty() && int(cards.size()) < count) {
        // The shares must be worked out anew for each card, as the one drawn before took its share
        // along: 0.5 and 0.25 left over become about 0.67 and 0.33.
        float sum = 0;
        for (const WeightedAbility& e : entries) sum += e.weight;
        for (WeightedAbility& e : entries) e.weight /= sum;
        float u = random.value();
        float running = 0;
        auto chosen = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            running += it->weight;
            if (u <= running) {
                chosen = it;
                break;
            }
        }
        // Rounding can leave the running sum just below a draw of 1: any card will do then.
        if (chosen == entries.end()) chosen = entries.begin() + random.Range(0, int(entries.size()));
        cards.push_back(chosen->abilityData);
        // Erasing keeps the cards different, and ends the loop with fewer than count cards when
        // the entries run out.
        entries.erase(chosen);
    }
    return cards;
}

// Does not look at what the run owns; the ability manager schedules it for a start at which no
// ability was restored.
std::vector<const AbilityData*> WeaponChoice(const AbilitiesDatabase& catalogue, engine::RandomStream& random,
                                             const CanMake& canMake) {
    constexpr int kWeaponCards = 3;
    std::vector<const AbilityData*> candidates;
    for (const AbilityEntry& entry : catalogue.abilities)
        if (entry.record->IsWeaponAbility() && !entry.record->IsEvolution() && canMake(entry.record->AbilityType()))
            candidates.push_back(entry.record.get());
    std::vector<const AbilityData*> picked;
    while (!candidates.empty() && int(picked.size()) < kWeaponCards) picked.push_back(PopRandom(candidates, random));
    return picked;
}

ChestDraw Chest(const AbilitiesDatabase& catalogue, const RunAbilities& run, const std::vector<const AbilityData*>& available,
                engine::RandomStream& random, float chanceTier5, float chanceTier3) {
    // How many times each can still be granted; a vector keeps the catalogue's order, so a
    // seeded draw repeats.
    std::vector<std::pair<const AbilityData*, int>> left;
    int total = 0;
    for (const AbilityData* r : available) {
        // Of five levels, an ability at level 1 has 3 grants left, and an unowned one (-1) has 5.
        // An endgame ability at its last level has 0 but stays in the list, so it can still fill a
        // chest of one.
        int n = r->LevelsCount() - 1 - run.Level(r->AbilityType());
        left.emplace_back(r, n);
        total += n;
    }
    ChestDraw chest;
    int size = 1;
    // The total is tested first, so a chest that cannot be filled takes no number from the stream.
    // The second chance is rolled only after the first tier was not reached: chances of 0.1 and
    // 0.5 give the middle tier 0.45 of the time.
    if (total >= 5 && random.value() < chanceTier5) chest.tier = 2, size = 5;
    else if (total >= 3 && random.value() < chanceTier3) chest.tier = 1, size = 3;

    int actives = run.ActiveCount(catalogue), passives = run.PassiveCount(catalogue);
    auto selected = [&](const AbilityData* r) { return std::ranges::find(chest.granted, r) != chest.granted.end(); };
    // A kind that has just reached its capacity takes no further new abilities into the chest.
    auto closeKind = [&](bool active) {
        // Owned abilities and those already in this chest stay, since another level of them needs
        // no new place.
        std::erase_if(left, [&](const auto& e) {
            return e.first->IsActiveAbility() == active && !run.Owns(e.first->AbilityType()) && !selected(e.first);
        });
    };
    while (!left.empty() && int(chest.granted.size()) < size) {
        size_t at = size_t(random.Range(0, int(left.size())));
        const AbilityData* x = left[at].first;
        if (--left[at].second < 1) left.erase(left.begin() + std::ptrdiff_t(at));
        bool again = selected(x);
        chest.granted.push_back(x);
        // Only the first grant of an unowned ability that is no evolution takes up a place. The
        // local counts follow these grants because the run snapshot does not change while the
        // chest is filled.
        if (again || x->IsEvolution() || run.Owns(x->AbilityType())) continue;
        if (x->IsActiveAbility() && ++actives == catalogue.ActiveAbilitiesCapacity()) closeKind(true);
        if (!x->IsActiveAbility() && ++passives == catalogue.PassiveAbilitiesCapacity()) closeKind(false);
    }
    // A chest that ran out of abilities shrinks to three, or to one.
    while (int(chest.granted.size()) < size && size > 1) {
        // Tier and size move together (2 and 5, 1 and 3, 0 and 1). Four grants in a chest of five
        // are cut to three at tier 1; two grants go through size 3 down to one at tier 0.
        size -= 2;
        --chest.tier;
        chest.granted.resize(std::min(chest.granted.size(), size_t(size)));
    }
    return chest;
}

// Reads the requirement lists of the owned abilities themselves, whereas RequirementsMet and
// HasEvolution read those of the evolutions.
bool IsRequiredForAquiredEvolution(const AbilitiesDatabase& catalogue, const RunAbilities& run, AbilityType type) {
    for (const RunAbilities::Owned& o : run.owned) {
        const AbilityData* r = catalogue.GetAbility(o.type);
        if (!r || !r->IsActiveAbility() || r->IsEvolution()) continue;
        for (const EvolutionRequirement& req : r->EvolutionRequirements())
            if (req.AbilityType() == type) return true;
    }
    return false;
}

bool HasEvolution(const AbilitiesDatabase& catalogue, AbilityType type, AbilityType& other) {
    other = type;
    for (const AbilityEntry& entry : catalogue.abilities) {
        if (!entry.record->IsEvolution()) continue;
        const std::vector<EvolutionRequirement>& reqs = entry.record->EvolutionRequirements();
        // For an evolution needing A and B, asking for B gives A. An evolution whose one
        // requirement is the type itself has no partner to report, so the search goes on to the
        // next record.
        for (size_t i = 0; i < reqs.size(); ++i) {
            if (reqs[i].AbilityType() != type) continue;
            for (size_t j = 0; j < reqs.size(); ++j) {
                if (j == i) continue;
                other = reqs[j].AbilityType();
                return true;
            }
        }
    }
    return false;
}

// An unowned ability comes in as -1: adding 1 gives 0, and for an endgame ability the max lifts -1
// to 0. There is no upper limit here; ApplyPick caps the result at the last level.
int NextLevel(const AbilityData& record, int savedLevel) {
    return std::max(0, savedLevel + (record.IsEndgameAbility() ? 0 : 1));
}

}  // namespace Draws
}  // namespace Halcyon::Abilities
