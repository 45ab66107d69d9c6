/*
 * Reads the ability catalogue and checks it as a whole. Load and Parse both fill the object
 * through Fields, where each entry first reads its type and then the record that type calls for,
 * and both end in Validate. Validate goes over the entries twice, since a requirement may name an
 * ability listed further down. Icons are checked apart, in CheckReferences, because that needs the
 * sprite names from the caller.
 */
#include "game/abilities/abilities_database.h"

#include <sstream>

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "game/abilities/ability_classes.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {

constexpr const char* kFile = "data/abilities.json";
// Gives the place shown in errors, counted from 0: the fourth entry is "abilities[3]".
std::string EntryPath(size_t i) { return "abilities[" + std::to_string(i) + "]"; }

// Counts runs of non-blank characters, so repeated or trailing spaces add no words.
int WordCount(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

// Compares the flags written in the entry with those its kind implies. Evolutions count as active
// too: a WeaponEvolution entry must have isActiveAbility and isEvolution true and isEndgameAbility
// false.
void CheckFlags(const engine::DesignChecks& check, const AbilityData& a, const std::string& at) {
    AbilityKind kind = KindOf(a.AbilityType());
    bool active = kind != AbilityKind::Passive && kind != AbilityKind::Endgame;
    bool evolution = kind == AbilityKind::Evolution || kind == AbilityKind::WeaponEvolution;
    auto expect = [&](bool value, bool expected, const char* flag) {
        if (value != expected)
            check.Fail(at + "." + flag, std::string("expected ") + (expected ? "true" : "false") + " for " +
                                            NameOf(a.AbilityType()) + ", an ability of the " +
                                            std::string(NameOf(kind)) + " kind");
    };
    expect(a.IsActiveAbility(), active, "isActiveAbility");
    expect(a.IsEvolution(), evolution, "isEvolution");
    expect(a.IsEndgameAbility(), kind == AbilityKind::Endgame, "isEndgameAbility");
}

}  // namespace

// The type has to be visited before anything else because it picks the record class. ShootingStar
// is only a starting value for an entry that has no record yet.
void AbilityEntry::Fields(engine::FieldVisitor& f) {
    AbilityType type = record ? record->AbilityType() : AbilityType::ShootingStar;
    f.Field("type", type);
    // A record of the right class is kept, so visiting a filled entry does not lose its values; a
    // different type replaces the record before the remaining fields are visited.
    if (!record || record->ClassType() != type) record = Catalogues::AbilityClasses().MakeRecord(type);
    record->FieldsAfterType(f);
    record->FixIdentity();
}

void AbilitiesDatabase::Fields(engine::FieldVisitor& f) {
    f.Field("activeAbilitiesCapacity", activeAbilitiesCapacity);
    f.Field("passiveAbilitiesCapacity", passiveAbilitiesCapacity);
    f.Field("firstLevelsActiveAbilityWeightMultiplier", firstLevelsActiveAbilityWeightMultiplier);
    f.Field("aquiredAbilityWeightMultiplier", aquiredAbilityWeightMultiplier);
    f.Field("lessAbilitiesOfTypeWeightMultiplier", lessAbilitiesOfTypeWeightMultiplier);
    f.Field("evolutionAbilityWeightMultiplier", evolutionAbilityWeightMultiplier);
    f.Field("requiredForEvolutionWeightMultiplier", requiredForEvolutionWeightMultiplier);
    f.Field("abilities", abilities);
}

// A linear search in list order. It dereferences every record it passes, so each entry must have
// gone through AbilityEntry::Fields first.
const AbilityData* AbilitiesDatabase::GetAbility(AbilityType type) const {
    for (const AbilityEntry& entry : abilities)
        if (entry.record->AbilityType() == type) return entry.record.get();
    return nullptr;
}

void AbilitiesDatabase::Load() {
    engine::LoadDesignData("abilities.json", *this);
    Validate(kFile);
}

void AbilitiesDatabase::Parse(std::string_view text, const std::string& file) {
    engine::ReadDesignData(text, file, *this);
    Validate(file);
}

// Expects the fields to be filled already and changes nothing. The order matters: settings first,
// then each entry alone, then the links between entries.
void AbilitiesDatabase::Validate(const std::string& file) const {
    engine::DesignChecks check(file);
    check.AtLeast(activeAbilitiesCapacity, 1, "activeAbilitiesCapacity");
    check.AtLeast(passiveAbilitiesCapacity, 1, "passiveAbilitiesCapacity");
    // The multipliers must be above 0, since a factor of 0 would wipe out any weight it is applied
    // to.
    check.Above(firstLevelsActiveAbilityWeightMultiplier, 0, "firstLevelsActiveAbilityWeightMultiplier");
    check.Above(aquiredAbilityWeightMultiplier, 0, "aquiredAbilityWeightMultiplier");
    check.Above(lessAbilitiesOfTypeWeightMultiplier, 0, "lessAbilitiesOfTypeWeightMultiplier");
    check.Above(evolutionAbilityWeightMultiplier, 0, "evolutionAbilityWeightMultiplier");
    check.Above(requiredForEvolutionWeightMultiplier, 0, "requiredForEvolutionWeightMultiplier");
    // A second checker keeps template names apart from type names, so a template may share its
    // text with a type without counting as a duplicate.
    engine::DesignChecks templates(file);
    for (size_t i = 0; i < abilities.size(); ++i) {
        const AbilityData& a = *abilities[i].record;
        std::string at = EntryPath(i);
        check.Unique(NameOf(a.AbilityType()), at + ".type");
        templates.Unique(a.TemplateObject(), at + ".templateObject");
        // "Power" passes with one word; a title of three words is refused.
        if (a.Title().empty() || WordCount(a.Title()) > 2) check.Fail(at + ".title", "expected one or two words");
        if (a.Description().empty()) check.Fail(at + ".description", "expected a sentence or two");
        if (a.TemplateObject().empty()) check.Fail(at + ".templateObject", "expected a template name");
        if (a.LevelsCount() == 0) check.Fail(at + ".levels", "expected at least one level (level 0 is the first)");
        CheckFlags(check, a, at);
        a.ValidateLevels(check, at + ".levels");
    }
    // Requirements refer to entries, so they are checked once every entry is known.
    for (size_t i = 0; i < abilities.size(); ++i) {
        const AbilityData& a = *abilities[i].record;
        const auto& requirements = a.EvolutionRequirements();
        std::string at = EntryPath(i) + ".evolutionRequirements";
        // An evolution needs at least one requirement and an ability that is not active may have
        // none. An active ability that is no evolution passes either way.
        if (a.IsEvolution() && requirements.empty()) check.Fail(at, "expected what an evolution needs");
        if (!a.IsActiveAbility() && !requirements.empty()) check.Fail(at, "expected none for a passive ability");
        for (size_t r = 0; r < requirements.size(); ++r) {
            const EvolutionRequirement& req = requirements[r];
            std::string rat = at + "[" + std::to_string(r) + "]";
            const AbilityData* required = GetAbility(req.AbilityType());
            // Comparing addresses catches an ability that names itself as its own requirement.
            if (!required || required == &a)
                check.Fail(rat + ".abilityType", "expected another ability of this catalogue, found " + NameOf(req.AbilityType()));
            // Levels are indices from 0, so an ability with 5 levels accepts 0 to 4.
            check.Between(req.RequiredAbilityLevel(), 0, required->LevelsCount() - 1, rat + ".requiredAbilityLevel");
        }
    }
}

// Errors found here name the standard catalogue path, even when the entries came from Parse under
// another file name.
void AbilitiesDatabase::CheckReferences(const engine::NameReference& sprites) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < abilities.size(); ++i) check.Refers(sprites, abilities[i].record->Icon(), EntryPath(i) + ".icon");
}

}  // namespace Halcyon::Abilities
