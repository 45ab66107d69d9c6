// The shipped records of the active abilities and their evolutions: what each evolution needs,
// level tables whose attack grows every level, and evolutions clearly stronger from their first
// level than their basic ability's last; bad level data is refused with its path.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/data/design_data.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/boomerang/boomerang_ability.h"
#include "game/abilities/boomerang/recoiler_ability.h"
#include "game/abilities/bouncing/ice_shard_ability.h"
#include "game/abilities/bouncing/mace_ball_ability.h"
#include "game/abilities/bouncing/rolling_stone_ability.h"
#include "game/abilities/bouncing/silver_stakes_ability.h"
#include "game/abilities/dagger/flying_dagger_ability.h"
#include "game/abilities/dagger/twin_dagger_ability.h"
#include "game/abilities/thrown/fireball_ability.h"
#include "game/abilities/thrown/meteor_ability.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {

// Checks the shipped records of the active abilities in pairs of basic ability and evolution, then
// checks that hand-written bad level data is refused. The paired tests fetch records through
// Shipped and reduce each level to one comparable number through Table, which picks its formula
// from Strengths by ability type. They read the process-wide catalogues, loaded once and never
// changed here. The refusal test needs none of that: it parses its own text into a separate
// database and looks at the error thrown.
class ActiveCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        // The derived parameterised suite inherits this set-up and runs it again, so the guard
        // keeps the shared catalogues from being loaded twice in one process. The assets path is
        // set first because Load takes no path of its own.
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    static const AbilityData& Shipped(AbilityType type) {
        const AbilityData* record = Catalogues::Get().abilities.GetAbility(type);
        EXPECT_NE(record, nullptr) << NameOf(type);
        return *record;
    }
};

// One figure of an attack's strength per level: for bursts the damage factor they put on one
// spot per second (shots x damage / cooldown); for what bounces around the view the damage it
// carries along its path per second (pieces in play x damage x speed, boulders x their size);
// for boomerangs and blades the damage they carry over their reach per second (a boomerang's
// reach twice, out and back; a blade's by its turns).
using Strength = std::function<float(const AbilityLevel&)>;
// Adapts a formula written for one concrete level type to the common Strength signature. Callers
// must name Level explicitly: that lets a captureless lambda convert to the function pointer,
// which deduction alone would not do.
template <class Level>
Strength Per(float (*figure)(const Level&)) {
    // The cast is unchecked, so the Level named in a map entry must be the type that the records
    // of that entry's key really hold; a mismatch compiles and is undefined behaviour.
    return [figure](const AbilityLevel& l) { return figure(static_cast<const Level&>(l)); };
}

// Built on the first call and shared afterwards. Both abilities of a pair need an entry here, with
// figures on the same scale, since the tests compare one table with the other.
const std::map<AbilityType, Strength>& Strengths() {
    static const std::map<AbilityType, Strength> strengths = {
        {AbilityType::Fireball, Per<FireballAbilityLevel>([](const FireballAbilityLevel& l) {
             // Three shots of damage 2 on a cooldown of 4 give 3 x 2 / 4 = 1.5. Speed, lifetime
             // and blast radius do not count, so a level that raises only those does not pass as
             // stronger.
             return float(l.projectilesCount) * l.damage / l.abilityCooldown;
         })},
        {AbilityType::Meteor, Per<MeteorAbilityLevel>([](const MeteorAbilityLevel& l) {
             return float(l.projectilesCount) * l.damage / l.abilityCooldown;
         })},
        {AbilityType::IceShard, Per<IceShardAbilityLevel>([](const IceShardAbilityLevel& l) {
             // Count x lifetime / cooldown is the average number of shards in play: 4 shards
             // living 3 s on a cooldown of 2 s make 6. Times damage and speed, this is on the same
             // scale as the stakes' figure below.
             return float(l.projectilesCount) * l.damage * l.projectileSpeed * l.projectileLifetime / l.abilityCooldown;
         })},
        {AbilityType::SilverStakes, Per<SilverStakesAbilityLevel>([](const SilverStakesAbilityLevel& l) {
             // The stakes stay in play once launched, so their count already is the number of
             // pieces in play and neither lifetime nor cooldown enters.
             return float(l.projectilesCount) * l.damage * l.projectileSpeed;
         })},
        {AbilityType::RollingStone, Per<RollingStoneAbilityLevel>([](const RollingStoneAbilityLevel& l) {
             // There is a single boulder, so no count enters. The roll's angularSpeed is left out
             // too: changing it alone leaves the figure as it was.
             return l.damage * l.speed * l.size;
         })},
        {AbilityType::MaceBall, Per<MaceBallAbilityLevel>([](const MaceBallAbilityLevel& l) {
             return l.damage * l.speed * l.size;
         })},
        {AbilityType::Boomerang, Per<BoomerangAbilityLevel>([](const BoomerangAbilityLevel& l) {
             // Two boomerangs of damage 1 travelling 5 units on a cooldown of 4 give 2 x 1 x 5 x 2
             // / 4 = 5.
             return float(l.projectileCount) * l.damage * l.projectileTravelDistance * 2 / l.abilityCooldown;
         })},
        {AbilityType::Recoiler, Per<RecoilerAbilityLevel>([](const RecoilerAbilityLevel& l) {
             // An angularSpeed of 180 leaves the product unchanged and 360 doubles it. With damage
             // 1, distance 3, lifetime 2, cooldown 4 and angularSpeed 360 the figure is 2 x 1 x 3
             // x 2 / 4 x 2 = 6.
             return 2 * l.damage * l.projectileTravelDistance * l.projectileLifetime / l.abilityCooldown * (l.angularSpeed / 180);
         })},
        {AbilityType::FlyingDagger, Per<FlyingDaggerAbilityLevel>([](const FlyingDaggerAbilityLevel& l) {
             return float(l.projectileCount) * l.damage / l.abilityCooldown;
         })},
        {AbilityType::TwinDagger, Per<TwinDaggerAbilityLevel>([](const TwinDaggerAbilityLevel& l) {
             return float(l.projectileCount) * l.damage / l.abilityCooldown;
         })},
    };
    return strengths;
}

// Index i of the result is level i counted from zero, so front() is the first level and back() the
// last.
std::vector<float> Table(const AbilityData& record) {
    std::vector<float> figures;
    // The map is const, and at() throws for a type without an entry, which fails the test instead
    // of calling an empty function.
    const Strength& strength = Strengths().at(record.AbilityType());
    for (int i = 0; i < record.LevelsCount(); ++i) figures.push_back(strength(record.GetLevel(i)));
    return figures;
}

// The rows below fill this by position and all three fields share one type, so swapping two of
// them still compiles and only shows as failing tests.
struct Family {
    AbilityType basic, evolution, passive;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Family's namespace;
// failures then print the evolution's name instead of raw bytes.
void PrintTo(const Family& f, std::ostream* out) { *out << NameOf(f.evolution); }

// Uses WithParamInterface rather than TestWithParam because the fixture already derives from
// testing::Test, and a second Test base would make the class ambiguous.
class ActiveFamilyTest : public ActiveCatalogueTest, public ::testing::WithParamInterface<Family> {};

// An evolution needs its basic ability at the basic one's last level, which it then replaces,
// and a passive, which stays; the basic ability names that passive too, as the draw reads it there.
TEST_P(ActiveFamilyTest, TheEvolutionNeedsItsBasicAbilityAtTheLastLevelAndAPassiveThatStays) {
    const Family& f = GetParam();
    const AbilityData& evolution = Shipped(f.evolution);
    const AbilityData& basic = Shipped(f.basic);
    EXPECT_TRUE(evolution.IsEvolution());
    EXPECT_TRUE(evolution.IsActiveAbility());
    EXPECT_FALSE(evolution.IsWeaponAbility());
    // Fatal on purpose: the entries are indexed right below, and a shorter list would be read past
    // its end.
    ASSERT_EQ(evolution.EvolutionRequirements().size(), 2u);
    // The order is part of the check: the basic ability comes first and the passive second.
    const EvolutionRequirement& needsBasic = evolution.EvolutionRequirements()[0];
    EXPECT_EQ(needsBasic.AbilityType(), f.basic);
    // Required levels count from zero, so a basic ability with 5 levels must be asked for at level
    // 4.
    EXPECT_EQ(needsBasic.RequiredAbilityLevel(), basic.LevelsCount() - 1);
    EXPECT_TRUE(needsBasic.ShouldRemoveAfterEvolution());
    const EvolutionRequirement& needsPassive = evolution.EvolutionRequirements()[1];
    EXPECT_EQ(needsPassive.AbilityType(), f.passive);
    EXPECT_FALSE(needsPassive.ShouldRemoveAfterEvolution());
    ASSERT_EQ(basic.EvolutionRequirements().size(), 1u);
    EXPECT_EQ(basic.EvolutionRequirements()[0].AbilityType(), f.passive);
    // A basic ability lists a requirement without being an evolution, so a non-empty list alone
    // does not tell the two apart.
    EXPECT_FALSE(basic.IsEvolution());
    EXPECT_FALSE(basic.IsWeaponAbility());
}

TEST_P(ActiveFamilyTest, EveryLevelStrikesHarderAndTheEvolutionOutdoesTheBasicsLastLevel) {
    const Family& f = GetParam();
    std::vector<float> basic = Table(Shipped(f.basic)), evolution = Table(Shipped(f.evolution));
    // Starts at 1 to compare each level with the one before. Equal figures fail too, and the level
    // printed counts from zero.
    for (const std::vector<float>* table : {&basic, &evolution})
        for (size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i], (*table)[i - 1]) << "level " << i;
    // A first figure of 8 needs a second of at least 10. The basic table must hold at least two
    // levels for this line.
    EXPECT_GE(basic[1], 1.25f * basic[0]) << "the first upgrade is felt";
    // If the basic ability ends at 20, the evolution has to start at 26 or more.
    EXPECT_GE(evolution.front(), 1.3f * basic.back()) << "the evolution clearly stronger from its first level";
}

// Each row runs both parameterised tests. The evolution's name becomes the test name's suffix, so
// it must be unique among the rows and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, ActiveFamilyTest,
                         ::testing::Values(Family{AbilityType::Fireball, AbilityType::Meteor, AbilityType::Size},
                                           Family{AbilityType::IceShard, AbilityType::SilverStakes, AbilityType::DamageReduction},
                                           Family{AbilityType::RollingStone, AbilityType::MaceBall, AbilityType::MaxHP},
                                           Family{AbilityType::Boomerang, AbilityType::Recoiler, AbilityType::MoveSpeed},
                                           Family{AbilityType::FlyingDagger, AbilityType::TwinDagger, AbilityType::IncreasedGold}),
                         [](const auto& info) { return NameOf(info.param.evolution); });

// Level data that would stall or silence an attack stops the load with its path.
TEST_F(ActiveCatalogueTest, LevelDataThatWouldStallOrSilenceAnAttackIsRefusedWithItsPath) {
    // Every case spoils one value and keeps the others plain, so the reported path can be pinned
    // to that value.
    struct Case {
        const char* what;
        const char* type;
        const char* level;
        const char* path;
    } cases[] = {
        {"fireballs without cooldown", "Fireball",
         R"({"projectilesCount": 1, "timeBetweenFireballs": 0, "abilityCooldown": 0, "fireballLifetime": 1, "speed": 1, "damage": 1, "projectileSize": 1, "explosionRadius": 1})",
         "abilities[0].levels[0].abilityCooldown"},
        {"a burst of no fireball", "Fireball",
         R"({"projectilesCount": 0, "timeBetweenFireballs": 0, "abilityCooldown": 1, "fireballLifetime": 1, "speed": 1, "damage": 1, "projectileSize": 1, "explosionRadius": 1})",
         "abilities[0].levels[0].projectilesCount"},
        {"a fireball that never flies", "Fireball",
         R"({"projectilesCount": 1, "timeBetweenFireballs": 0, "abilityCooldown": 1, "fireballLifetime": 0, "speed": 1, "damage": 1, "projectileSize": 1, "explosionRadius": 1})",
         "abilities[0].levels[0].fireballLifetime"},
        {"a blast of no reach", "Fireball",
         R"({"projectilesCount": 1, "timeBetweenFireballs": 0, "abilityCooldown": 1, "fireballLifetime": 1, "speed": 1, "damage": 1, "projectileSize": 1, "explosionRadius": 0})",
         "abilities[0].levels[0].explosionRadius"},
        {"a fireball level missing its speed", "Fireball",
         R"({"projectilesCount": 1, "timeBetweenFireballs": 0, "abilityCooldown": 1, "fireballLifetime": 1, "damage": 1, "projectileSize": 1, "explosionRadius": 1})",
         "abilities[0].levels[0].speed"},
        {"fireballs spaced back in time", "Fireball",
         R"({"projectilesCount": 1, "timeBetweenFireballs": -1, "abilityCooldown": 1, "fireballLifetime": 1, "speed": 1, "damage": 1, "projectileSize": 1, "explosionRadius": 1})",
         "abilities[0].levels[0].timeBetweenFireballs"},
        {"a volley of no shard", "IceShard",
         R"({"abilityCooldown": 1, "projectileSpeed": 1, "damage": 1, "projectileSize": 1, "projectilesCount": 0, "projectileLifetime": 1})",
         "abilities[0].levels[0].projectilesCount"},
        {"shards that never vanish", "IceShard",
         R"({"abilityCooldown": 1, "projectileSpeed": 1, "damage": 1, "projectileSize": 1, "projectilesCount": 1, "projectileLifetime": 0})",
         "abilities[0].levels[0].projectileLifetime"},
        {"a stone that never rolls", "RollingStone", R"({"speed": 0, "angularSpeed": 180, "damage": 1, "size": 1})",
         "abilities[0].levels[0].speed"},
        {"a stone of no size", "RollingStone", R"({"speed": 1, "angularSpeed": 180, "damage": 1, "size": 0})",
         "abilities[0].levels[0].size"},
        {"a stone level without its roll", "RollingStone", R"({"speed": 1, "damage": 1, "size": 1})",
         "abilities[0].levels[0].angularSpeed"},
        {"a boomerang that never leaves", "Boomerang",
         R"({"projectileCount": 1, "projectileLifetime": 1, "timeBetweenProjectiles": 0, "abilityCooldown": 1, "projectileTravelDistance": 0, "damage": 1, "projectileSize": 1})",
         "abilities[0].levels[0].projectileTravelDistance"},
        {"a throw of no time", "Boomerang",
         R"({"projectileCount": 1, "projectileLifetime": 0, "timeBetweenProjectiles": 0, "abilityCooldown": 1, "projectileTravelDistance": 1, "damage": 1, "projectileSize": 1})",
         "abilities[0].levels[0].projectileLifetime"},
        {"a dagger spread wider than a turn", "FlyingDagger",
         R"({"projectileCount": 1, "projectileLifetime": 1, "timeBetweenProjectiles": 0, "abilityCooldown": 1, "throwingForce": 5, "spread": 400, "damage": 1, "projectileSize": 1})",
         "abilities[0].levels[0].spread"},
        {"a toss without force", "FlyingDagger",
         R"({"projectileCount": 1, "projectileLifetime": 1, "timeBetweenProjectiles": 0, "abilityCooldown": 1, "throwingForce": 0, "spread": 10, "damage": 1, "projectileSize": 1})",
         "abilities[0].levels[0].throwingForce"},
    };
    for (const Case& c : cases) {
        // All cases share the same checks, so this names the failing one in the output.
        SCOPED_TRACE(c.what);
        // Wraps the level in an otherwise complete catalogue of one ability with one level, which
        // is why every expected path begins with abilities[0].levels[0].
        std::string text = R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1,
            "aquiredAbilityWeightMultiplier": 1, "lessAbilitiesOfTypeWeightMultiplier": 1, "evolutionAbilityWeightMultiplier": 1,
            "requiredForEvolutionWeightMultiplier": 1, "abilities": [{"type": ")" +
                           std::string(c.type) + R"(", "title": "T", "description": "D.", "icon": "coin", "templateObject": "T",
            "isActiveAbility": true, "isWeaponAbility": false, "isEndgameAbility": false, "isEvolution": false,
            "evolutionRequirements": [], "levels": [)" + c.level + "]}]}";
        // A fresh database per case keeps a load that stopped partway from affecting the next one.
        AbilitiesDatabase db;
        try {
            // The text comes from memory; the file name is passed along so that the error can
            // report it, as checked below.
            db.Parse(text, "data/abilities.json");
            // Reached only if Parse accepts the data. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::DesignDataError& e) {
            EXPECT_EQ(e.file(), "data/abilities.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

}  // namespace
}  // namespace Halcyon::Abilities
