// The shipped records of the strikes, orbits, fields, rays and mines and their evolutions: what
// each evolution needs, level tables whose attack grows every level with a first upgrade that is
// felt, evolutions clearly stronger from their first level than their basic ability's last; and
// level data that would stall or silence one of them is refused with its path.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/data/design_data.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/fields/guardian_eye_ability.h"
#include "game/abilities/fields/time_zone_ability.h"
#include "game/abilities/lightning/lightning_amulet_ability.h"
#include "game/abilities/lightning/thunder_ring_ability.h"
#include "game/abilities/rays/lunar_projector_ability.h"
#include "game/abilities/rays/solar_magnifier_ability.h"
#include "game/abilities/stars/shooting_stars_ability.h"
#include "game/abilities/stars/void_star_ability.h"
#include "game/abilities/traps/magic_rune_ability.h"
#include "game/abilities/traps/spiky_trap_ability.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// What a ball lightning or a trap spike sweeps on its way, square units: its flight's length
// times its width (the templates' speed, lifetime and trigger).
constexpr float kBallSweep = 5.5f * 0.9f * 0.4f, kSpikeSweep = 7 * 0.6f * 0.28f;
// The width an eclipse ray sweeps (its trigger's diameter).
constexpr float kRayWidth = 0.52f;

// One figure of an attack's strength per level: the damage factor it puts per second on a crowd
// of one enemy per square unit round the player. Strikes and blasts: their rate times the area
// they reach; fields: their hit rate over their area; orbits and spirals: the area their stars and
// rays sweep per second (while out, for the shooting stars); sun rays: their burn over the time
// they are out.
using Strength = std::function<float(const AbilityLevel&)>;
// Turns a figure for one concrete level type into a Strength that takes the base type. The cast is
// unchecked, so Level must be the type that the records of that ability really hold: an entry of
// Strengths() filed under the wrong AbilityType would read another level's memory. Naming Level
// explicitly at the call is what lets a captureless lambda convert to the function pointer.
template <class Level>
Strength Per(float (*figure)(const Level&)) {
    // The pointer is captured by value, so the result stays usable after Per has returned.
    return [figure](const AbilityLevel& l) { return figure(static_cast<const Level&>(l)); };
}

// Built on the first call and shared by the tests after it. Figures are compared only within a
// family, so a constant factor may be left out as long as the basic ability and its evolution both
// leave it out.
const std::map<AbilityType, Strength>& Strengths() {
    static const std::map<AbilityType, Strength> strengths = {
        {AbilityType::LightningAmulet, Per<LightningAmuletAbilityLevel>([](const LightningAmuletAbilityLevel& l) {
             // The struck enemy takes damage once, the crowd in the blast takes additionalDamage
             // per square unit. 2 strikes every 4 s with damage 1, additionalDamage 0.5 and radius
             // 1 give 0.5 * (1 + 0.5 * 3.14) = 1.29.
             return float(l.lightningsCount) / l.abilityCooldown *
                    (l.damage + l.additionalDamage * kPi * l.additionalDamageRadius * l.additionalDamageRadius);
         })},
        {AbilityType::ThunderRing, Per<ThunderRingAbilityLevel>([](const ThunderRingAbilityLevel& l) {
             // kBallSweep is 1.98 square units, so 3 balls of ballDamage 0.5 add 2.97 to each
             // strike. 2 strikes every 4 s with damage 1 then give 0.5 * 3.97 = 1.99.
             return float(l.lightningsCount) / l.abilityCooldown * (l.damage + float(l.ballLightningCount) * l.ballDamage * kBallSweep);
         })},
        {AbilityType::ShootingStar, Per<ShootingStartAbilityLevel>([](const ShootingStartAbilityLevel& l) {
             // The divisor is at least half a second more than the lifetime, which keeps this
             // share below 1: lifetime 3 gives 3 / 3.5 = 0.86 with cooldown 2 and 3 / 5 = 0.6 with
             // cooldown 5.
             float out = l.projectileLifetime / std::max(l.abilityCooldown, l.projectileLifetime + 0.5f);
             // Clockwise speeds are negative; without fabs the figure would be too, and a faster
             // orbit would count as weaker. Degrees stay unconverted and the star's width is left
             // out, just as for the void stars, so the ratio between the two holds.
             return float(l.projectilesCount) * l.damage * std::fabs(l.angularSpeed) * l.radius * out;
         })},
        {AbilityType::VoidStar, Per<VoidStartAbilityLevel>([](const VoidStartAbilityLevel& l) {
             // No share of time here, as these stars stay out. With otherwise equal values, a void
             // star therefore beats a shooting star whose share is 0.6 by 1 / 0.6 = 1.67.
             return float(l.projectilesCount) * l.damage * std::fabs(l.angularSpeed) * l.radius;
         })},
        {AbilityType::GuardianEye, Per<GuardianEyeAbilityLevel>([](const GuardianEyeAbilityLevel& l) {
             // Damage 1 every 0.5 s over radius 2 gives 2 * 3.14 * 4 = 25.1. The radius counts
             // squared, so a small step in it outweighs the same step in damage.
             return l.damage / l.damageCooldown * kPi * l.fieldRadius * l.fieldRadius;
         })},
        {AbilityType::TimeGazer, Per<TimeGazerAbilityLevel>([](const TimeGazerAbilityLevel& l) {
             // slowDownMultiplier does not enter, so a level that only slowed enemies more would
             // not count as stronger and would fail the growth test.
             return l.damage / l.damageCooldown * kPi * l.fieldRadius * l.fieldRadius;
         })},
        {AbilityType::SolarMagnifier, Per<SolarMagnifierAbilityLevel>([](const SolarMagnifierAbilityLevel& l) {
             float reach = kPi * l.additionalDamageRadius * l.additionalDamageRadius;
             // Count times lifetime over cooldown is the average number of rays out: 2 rays of 3 s
             // every 6 s make 1. With damagePerSecond 2, additionalDamagePerSecond 1 and radius 1
             // that gives 2 + 3.14 = 5.14. The pause between rays and the tick rate do not enter.
             return float(l.projectileCount) * l.projectileLifetime / l.abilityCooldown * (l.damagePerSecond + l.additionalDamagePerSecond * reach);
         })},
        {AbilityType::LunarProjector, Per<LunarProjectorAbilityLevel>([](const LunarProjectorAbilityLevel& l) {
             // Half the initial radius is the mean radius of a spiral running between the centre
             // and initialRadius; times the angle in radians it gives the way round, and the last
             // term adds the way along the radius. Radius 4 at 90 degrees a second for 2 s: 2 *
             // 3.14 + 4 = 10.28.
             float path = l.initialRadius / 2 * l.angularSpeed * l.projectileLifetime * kPi / 180 + l.initialRadius;
             return float(l.projectileCount) / l.abilityCooldown * l.damage * path * kRayWidth;
         })},
        {AbilityType::MagicRune, Per<MagicRuneAbilityLevel>([](const MagicRuneAbilityLevel& l) {
             // Each mine counts as going off once, whatever its lifetime, trigger and spawn
             // radius. 2 mines every 4 s with damage 3 and radius 1 give 0.5 * 3 * 3.14 = 4.71.
             return float(l.minesCount) / l.abilityCooldown * l.damage * kPi * l.mineDamageRadius * l.mineDamageRadius;
         })},
        {AbilityType::SpikyTrap, Per<SpikyTrapAbilityLevel>([](const SpikyTrapAbilityLevel& l) {
             // kSpikeSweep is 1.176 square units, so 8 spikes of spikeDamage 0.5 add 4.70 to a
             // blast of damage 1 and radius 1, which is worth 3.14 itself.
             return float(l.minesCount) / l.abilityCooldown *
                    (l.damage * kPi * l.mineDamageRadius * l.mineDamageRadius + float(l.spikesCount) * l.spikeDamage * kSpikeSweep);
         })},
    };
    return strengths;
}

class StrikeFieldCatalogueTest : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, the parameterised one included; the IsLoaded
    // check keeps the second from loading again. The assets path has to be set before the load.
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    static const AbilityData& Shipped(AbilityType type) {
        const AbilityData* record = Catalogues::Get().abilities.GetAbility(type);
        EXPECT_NE(record, nullptr) << NameOf(type);
        return *record;
    }
    // Strength per level, indexed by the zero-based level id. A type without an entry in
    // Strengths() makes at() throw, which fails the test.
    static std::vector<float> Table(const AbilityData& record) {
        std::vector<float> figures;
        for (int i = 0; i < record.LevelsCount(); ++i) figures.push_back(Strengths().at(record.AbilityType())(record.GetLevel(i)));
        return figures;
    }
};

struct Family {
    AbilityType basic, evolution, passive;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Family;
// otherwise a failure would print the raw bytes of the parameter.
void PrintTo(const Family& f, std::ostream* out) { *out << NameOf(f.evolution); }

// WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class StrikeFieldFamilyTest : public StrikeFieldCatalogueTest, public ::testing::WithParamInterface<Family> {};

TEST_P(StrikeFieldFamilyTest, TheEvolutionNeedsItsBasicAbilityAtTheLastLevelAndAPassiveThatStays) {
    const Family& f = GetParam();
    const AbilityData& evolution = Shipped(f.evolution);
    const AbilityData& basic = Shipped(f.basic);
    EXPECT_TRUE(evolution.IsEvolution());
    EXPECT_TRUE(evolution.IsActiveAbility());
    // ASSERT, since the lines below index both entries. Their order is fixed too: the basic
    // ability first, the passive second.
    ASSERT_EQ(evolution.EvolutionRequirements().size(), 2u);
    EXPECT_EQ(evolution.EvolutionRequirements()[0].AbilityType(), f.basic);
    // Level ids start at 0, so a basic ability of 8 levels must be required at 7.
    EXPECT_EQ(evolution.EvolutionRequirements()[0].RequiredAbilityLevel(), basic.LevelsCount() - 1);
    EXPECT_TRUE(evolution.EvolutionRequirements()[0].ShouldRemoveAfterEvolution());
    EXPECT_EQ(evolution.EvolutionRequirements()[1].AbilityType(), f.passive);
    EXPECT_FALSE(evolution.EvolutionRequirements()[1].ShouldRemoveAfterEvolution());
    // The basic ability names the same passive, so the pairing has to be kept in both records.
    ASSERT_EQ(basic.EvolutionRequirements().size(), 1u);
    EXPECT_EQ(basic.EvolutionRequirements()[0].AbilityType(), f.passive);
}

TEST_P(StrikeFieldFamilyTest, EveryLevelStrikesHarderAndTheEvolutionOutdoesTheBasicsLastLevel) {
    const Family& f = GetParam();
    std::vector<float> basic = Table(Shipped(f.basic)), evolution = Table(Shipped(f.evolution));
    for (const std::vector<float>* table : {&basic, &evolution})
        for (size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i], (*table)[i - 1]) << "level " << i;
    // Needs a basic ability of at least two levels. A first level of 4 asks for 5 or more at the
    // second.
    EXPECT_GE(basic[1], 1.25f * basic[0]) << "the first upgrade is felt";
    // A basic ability ending at 10 asks for an evolution that starts at 13 or more.
    EXPECT_GE(evolution.front(), 1.3f * basic.back()) << "the evolution clearly stronger from its first level";
}

// The evolution's name becomes the test's name, so it must be unique among the rows and hold only
// letters, digits and underscores. A new family also needs both its active types in Strengths().
INSTANTIATE_TEST_SUITE_P(Shipped, StrikeFieldFamilyTest,
                         ::testing::Values(Family{AbilityType::LightningAmulet, AbilityType::ThunderRing, AbilityType::Magnet},
                                           Family{AbilityType::ShootingStar, AbilityType::VoidStar, AbilityType::ProjectileSpeed},
                                           Family{AbilityType::GuardianEye, AbilityType::TimeGazer, AbilityType::Duration},
                                           Family{AbilityType::SolarMagnifier, AbilityType::LunarProjector, AbilityType::RestoreHP},
                                           Family{AbilityType::MagicRune, AbilityType::SpikyTrap, AbilityType::XP}),
                         [](const auto& info) { return NameOf(info.param.evolution); });

// Level data that would stall, silence or blow up one of them stops the load with its path.
TEST_F(StrikeFieldCatalogueTest, LevelDataThatWouldStallOrSilenceAnAttackIsRefusedWithItsPath) {
    // The level is the JSON of a single level and path is where the error must point. The limits
    // are not just zero: a damage or a fieldRadius of 0.05 is refused as well.
    struct Case {
        const char* what;
        AbilityType type;
        const char* level;
        const char* path;
    } cases[] = {
        {"a series of no strike", AbilityType::LightningAmulet,
         R"({"damage": 1, "additionalDamage": 1, "additionalDamageRadius": 1, "lightningsCount": 0, "abilityCooldown": 1, "durationBetweenHits": 0.1})",
         "abilities[0].levels[0].lightningsCount"},
        {"strikes without cooldown", AbilityType::LightningAmulet,
         R"({"damage": 1, "additionalDamage": 1, "additionalDamageRadius": 1, "lightningsCount": 1, "abilityCooldown": 0, "durationBetweenHits": 0.1})",
         "abilities[0].levels[0].abilityCooldown"},
        {"a strike of almost nothing", AbilityType::ThunderRing,
         R"({"damage": 0.05, "ballDamage": 1, "lightningsCount": 1, "ballLightningCount": 1, "abilityCooldown": 1, "durationBetweenHits": 0.1})",
         "abilities[0].levels[0].damage"},
        {"stars that are never out", AbilityType::ShootingStar,
         R"({"damage": 1, "abilityCooldown": 1, "projectileLifetime": 0, "projectilesCount": 2, "radius": 2, "angularSpeed": -200})",
         "abilities[0].levels[0].projectileLifetime"},
        {"an orbit of no star", AbilityType::VoidStar, R"({"damage": 1, "projectilesCount": 0, "radius": 2, "angularSpeed": -200})",
         "abilities[0].levels[0].projectilesCount"},
        {"a field of no size", AbilityType::GuardianEye, R"({"fieldRadius": 0.05, "damage": 1, "damageCooldown": 1})",
         "abilities[0].levels[0].fieldRadius"},
        {"a field that stops time", AbilityType::TimeGazer, R"({"fieldRadius": 1, "slowDownMultiplier": 0, "damage": 1, "damageCooldown": 1})",
         "abilities[0].levels[0].slowDownMultiplier"},
        {"a ray that never ticks", AbilityType::SolarMagnifier,
         R"({"abilityCooldown": 1, "projectileLifetime": 1, "timeBetweenProjectiles": 0, "projectileCount": 1, "damagePerSecond": 1,
             "damageRate": 0, "additionalDamagePerSecond": 0, "additionalDamageRadius": 0, "projectileSpeed": 1})",
         "abilities[0].levels[0].damageRate"},
        {"a spiral of no time", AbilityType::LunarProjector,
         R"({"projectileCount": 1, "projectileLifetime": 0, "abilityCooldown": 1, "initialRadius": 2, "angularSpeed": 90, "damage": 1})",
         "abilities[0].levels[0].projectileLifetime"},
        {"runes laid without pause", AbilityType::MagicRune,
         R"({"minesCount": 1, "abilityCooldown": 0, "mineSpawnRadius": 1, "mineLifetime": 1, "damage": 1, "mineSize": 1,
             "mineTriggerRadius": 1, "mineDamageRadius": 1})",
         "abilities[0].levels[0].abilityCooldown"},
        {"a trap of no spike", AbilityType::SpikyTrap,
         R"({"minesCount": 1, "spikesCount": 0, "abilityCooldown": 1, "mineSpawnRadius": 1, "mineLifetime": 1, "damage": 1,
             "spikeDamage": 1, "mineSize": 1, "mineTriggerRadius": 1, "mineDamageRadius": 1})",
         "abilities[0].levels[0].spikesCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken from the type, so that isEvolution and the requirements in the text agree with it;
        // a mismatch there could be refused before the level under test is.
        bool evolution = KindOf(c.type) == AbilityKind::Evolution;
        // Level 0 is the one level of the Damage record appended to the text below, so the
        // requirement refers to something that exists.
        std::string needs = evolution ? R"([{"abilityType": "Damage", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": false}])" : "[]";
        // The ability under test comes first in the list, which is why the expected paths begin
        // with abilities[0]; the passive it may require follows it.
        std::string text = R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1,
            "aquiredAbilityWeightMultiplier": 1, "lessAbilitiesOfTypeWeightMultiplier": 1, "evolutionAbilityWeightMultiplier": 1,
            "requiredForEvolutionWeightMultiplier": 1, "abilities": [{"type": ")" +
                           NameOf(c.type) + R"(", "title": "T", "description": "D.", "icon": "coin", "templateObject": "T",
            "isActiveAbility": true, "isWeaponAbility": false, "isEndgameAbility": false, "isEvolution": )" +
                           (evolution ? "true" : "false") + R"(, "evolutionRequirements": )" + needs + R"(, "levels": [)" + c.level +
                           R"(]}, {"type": "Damage", "title": "T", "description": "D.", "icon": "coin", "templateObject": "T",
            "isActiveAbility": false, "isWeaponAbility": false, "isEndgameAbility": false, "isEvolution": false,
            "evolutionRequirements": [], "levels": [{"damageMultiplier": 1}]}]})";
        // A fresh database for each case, so nothing carries over from the one before and the
        // shipped catalogue stays untouched.
        AbilitiesDatabase db;
        try {
            // The text comes from memory; the second argument is only the name that the error has
            // to repeat.
            db.Parse(text, "data/abilities.json");
            ADD_FAILURE() << "loaded";
        } catch (const engine::DesignDataError& e) {
            // Only DesignDataError is caught: another exception would fail the test and skip the
            // cases left.
            EXPECT_EQ(e.file(), "data/abilities.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

}  // namespace
}  // namespace Halcyon::Abilities
