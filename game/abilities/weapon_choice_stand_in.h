#pragma once
// Stand-in until the ability manager restores a continued run's abilities and offers a new run
// the weapon choice, so that every run fights meanwhile. A run started without a testing preset
// is granted:
//   continued, with abilities in its "Abilities Save" record: those, at their saved levels, in
//     their saved order (the record is left as it is; one that cannot be made is skipped with
//     the error CreateAbility logs);
//   otherwise: the catalogue's first weapon (the first record marked a weapon that is not an
//     evolution) at level 0, the way a preset's abilities are granted, so the record lists it alone.
// The ability manager replaces this file and its one call in StageController::SetUpRun.

namespace Halcyon::Abilities {

class AbilitiesDatabase;

void GrantAbilitiesUntilWeaponChoice(const AbilitiesDatabase& catalogue, bool continuedRun);

}  // namespace Halcyon::Abilities
