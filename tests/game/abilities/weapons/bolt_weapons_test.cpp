// The wand and the scepter: bolts at the nearest enemy, one every cooldown x the player's
// cooldown factor, late ones placed as far along as they would have flown, each taking its
// level's values and the player's multipliers; a level change restarts the attack.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/weapons/scepter_weapon_ability.h"
#include "game/abilities/weapons/sword_weapon_ability.h"
#include "game/abilities/weapons/sword_slash_behavior.h"
#include "game/abilities/weapons/wand_weapon_ability.h"
#include "tests/game/abilities/weapons/weapon_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::BoltWeapon;
using Abilities::SimplePlayerProjectileBehavior;
using Abilities::WandWeaponAbilityBehavior;
using engine::Vector2;

// Builds the JSON for an ability with a single level, so that a test names only the values it
// cares about. The defaults give a bolt of speed 5 that lives 5 s.
std::string BoltLevels(float cooldown, float speed = 5, float damage = 1, float size = 1, float lifetime = 5) {
    return R"([{"abilityCooldown": )" + std::to_string(cooldown) + R"(, "projectileSpeed": )" + std::to_string(speed) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "projectileSize": )" + std::to_string(size) +
           R"(, "projectileLifetime": )" + std::to_string(lifetime) + "}]";
}

std::vector<SimplePlayerProjectileBehavior*> InFlight(const BoltWeapon& weapon) {
    std::vector<SimplePlayerProjectileBehavior*> bolts;
    // Entries can be empty or point to a bolt that has already ended, since one that left the view
    // stays listed. Both are skipped, so the result can be shorter than the weapon's own list.
    for (const BoltWeapon::Flight& f : weapon.projectiles())
        if (f.bolt && f.bolt->gameObject().activeSelf()) bolts.push_back(f.bolt.get());
    return bolts;
}

class BoltWeaponTest : public WeaponTest {};

// Where the first bolt and the first slash go, for the enemies standing around the player.
struct AimCase {
    // Also becomes the name of the generated test, which is why it has no spaces: googletest
    // accepts only letters, digits and underscores there.
    const char* what;
    std::vector<Vector2> enemies;  // centres, relative to the player's centre
    Vector2 aim;
    // The slash's rotation, counted counter-clockwise from the right: up is 90, down is -90.
    float slashDegrees;
};
// googletest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const AimCase& c, std::ostream* out) { *out << c.what; }

class WeaponAimTest : public WeaponTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(WeaponAimTest, TheFirstBoltAndSlashLeaveAtOnceTowardTheClosestEnemy) {
    const AimCase& c = GetParam();
    // The enemies have to stand before the weapons are created, because a weapon picks its first
    // target and fires during creation.
    for (Vector2 at : c.enemies) SlimeCentredAt(Centre() + at);
    auto& wand = Create<WandWeaponAbilityBehavior>(Record(AbilityType::WoodenWand, BoltLevels(1)));
    auto& sword = Create<Abilities::SwordWeaponAbilityBehavior>(Record(AbilityType::SteelSword, std::string("[") + kSlashLevel + "]"));
    ASSERT_EQ(wand.weapon().projectiles().size(), 1u) << "fired on acquisition, before any frame";
    SimplePlayerProjectileBehavior& bolt = *wand.weapon().projectiles()[0].bolt;
    EXPECT_NEAR(bolt.direction().x, c.aim.x, 1e-4f);
    EXPECT_NEAR(bolt.direction().y, c.aim.y, 1e-4f);
    ASSERT_EQ(sword.weapon().slashes().size(), 1u);
    Abilities::SwordSlashBehavior& slash = *sword.weapon().slashes()[0].slash;
    EXPECT_NEAR(slash.transform().rotation(), c.slashDegrees, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(Vector2(slash.transform().position()), Centre()), 0, 1e-5f) << "at the player's centre";
    Vector2 launched(bolt.transform().position());
    // Twenty frames make 0.2 s, in which a bolt of speed 5 flies one unit. The cooldown of 1 s
    // keeps a second bolt from joining in.
    Frames(20);
    Vector2 flown = Vector2(bolt.transform().position()) - launched;
    EXPECT_NEAR(flown.x, c.aim.x * 5 * 0.2f, 1e-3f);
    EXPECT_NEAR(flown.y, c.aim.y * 5 * 0.2f, 1e-3f) << "a zero aim leaves the bolt where it was launched";
}

// Each component of a unit vector at 45 degrees, about 0.707: the direction to the slime at (1.5,
// 1.5).
const float kHalf = std::sqrt(0.5f);
// No enemy and an enemy at distance zero are different cases. Without one the aim falls back to
// straight up; with one exactly at the player's centre it is the zero vector, so the bolt stands
// still and the slash keeps a rotation of 0. In the case of three, the distances are 3, 2 and
// about 4.1.
INSTANTIATE_TEST_SUITE_P(Enemies, WeaponAimTest,
                         ::testing::Values(AimCase{"NoEnemyStraightUp", {}, {0, 1}, 90},
                                           AimCase{"TheClosestOfThree", {{3, 0}, {0, -2}, {-4, 1}}, {0, -1}, -90},
                                           AimCase{"OneOnASlant", {{1.5f, 1.5f}, {-3, 3}}, {kHalf, kHalf}, 45},
                                           AimCase{"OneAtThePlayersCentre", {{0, 0}, {2, 0}}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// Each bolt takes its level's speed, size, damage and lifetime, the first two scaled by the
// player's multipliers; the lifetime is the level's whatever the player's duration factor.
struct BoltCase {
    const char* what;
    AbilityType weapon;
    const char* bolt;  // the template it fires
    float projectileSpeedMultiplier, sizeMultiplier, durationMultiplier;
};
void PrintTo(const BoltCase& c, std::ostream* out) { *out << c.what; }

class BoltValuesTest : public WeaponTest, public ::testing::WithParamInterface<BoltCase> {};

TEST_P(BoltValuesTest, ABoltTakesItsLevelsValuesAndThePlayersMultipliers) {
    const BoltCase& c = GetParam();
    // The multipliers come before the ability, whose first bolt is launched, and reads them, as
    // soon as it is created.
    player_->RecalculateProjectileSpeedMultiplier(c.projectileSpeedMultiplier);
    player_->RecalculateSizeMultiplier(c.sizeMultiplier);
    player_->RecalculateDurationMultiplier(c.durationMultiplier);
    Enemy::EnemyBehavior& target = SlimeCentredAt(Centre() + Vector2{2.5f, 0});
    float hp = target.HP();
    // A cooldown of 10 s leaves a single bolt to look at. The other values all differ from the
    // helper's defaults, so a level value that is not passed on shows up.
    const Abilities::AbilityData& record = Record(c.weapon, BoltLevels(10, 4, 0.5f, 1.25f, 0.6f));
    engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(record, 0);
    ASSERT_TRUE(ability);
    // Both weapons share the BoltWeapon behind their abilities. A cast to the wrong ability type
    // throws, so a record that creates the wrong one fails the test here.
    const BoltWeapon& weapon = c.weapon == AbilityType::WoodenWand
                                   ? dynamic_cast<WandWeaponAbilityBehavior&>(*ability).weapon()
                                   : dynamic_cast<Abilities::ScepterWeaponAvilityBehavior&>(*ability).weapon();
    ASSERT_EQ(weapon.projectiles().size(), 1u);
    SimplePlayerProjectileBehavior& bolt = *weapon.projectiles()[0].bolt;
    EXPECT_EQ(bolt.gameObject().name(), c.bolt);
    // In the fast case this is 4 x 1.5 = 6, and the scale below is 1.25 x 1.2 = 1.5.
    EXPECT_FLOAT_EQ(bolt.Speed, 4 * c.projectileSpeedMultiplier);
    EXPECT_FLOAT_EQ(bolt.transform().localScale().x, 1.25f * c.sizeMultiplier);
    // A launch by itself multiplies the lifetime by the duration factor, which would give 1.2 s in
    // the cases with a factor of 2. The weapon has to end up with the level's plain value.
    EXPECT_FLOAT_EQ(bolt.LifeTime, 0.6f) << "not stretched by the duration factor";
    EXPECT_FLOAT_EQ(bolt.DamageMultiplier, 0.5f);
    EXPECT_FALSE(bolt.KickBack);
    // Stops just short of the 0.6 s lifetime, so the hit has to happen within the bolt's own life.
    // At the plain speed of 4 it covers 2.36 units, and the sizes of bolt and slime close the rest
    // of the gap.
    Seconds(0.59);
    EXPECT_FLOAT_EQ(target.HP(), hp - player_->Damage() * 0.5f) << "the bolt reached the slime 2.5 away and hurt it";
}

INSTANTIATE_TEST_SUITE_P(Weapons, BoltValuesTest,
                         ::testing::Values(BoltCase{"WandPlain", AbilityType::WoodenWand, "Player Bolt", 1, 1, 1},
                                           BoltCase{"WandFastBigLasting", AbilityType::WoodenWand, "Player Bolt", 1.5f, 1.2f, 2},
                                           BoltCase{"ScepterPlain", AbilityType::AncientScepter, "Scepter Bolt", 1, 1, 1},
                                           BoltCase{"ScepterFastBigLasting", AbilityType::AncientScepter, "Scepter Bolt", 1.5f, 1.2f, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BoltWeaponTest, ALongFrameFiresEveryBoltThatFellDueEachAsFarAlongAsItWouldHaveFlown) {
    // A target 30 units up gives a steady upward aim and is too far away for a bolt to reach
    // during the test.
    SlimeCentredAt(Centre() + Vector2{0, 30});
    auto& wand = Create<WandWeaponAbilityBehavior>(Record(AbilityType::WoodenWand, BoltLevels(0.5f, 2, 1, 1, 5)));
    // The engine shortens frames longer than this limit, so it is raised to let the 1.2 s pass as
    // one frame.
    runtime_.time().maximumDeltaTime = 2;
    runtime_.Step(1.2);
    ASSERT_EQ(wand.weapon().ShotsFired(), 3) << "one at once, two in the long frame";
    const auto& flights = wand.weapon().projectiles();
    ASSERT_EQ(flights.size(), 3u);
    // The first bolt left at 0 s, so the others fell due at 0.5 s and 1.0 s. At the end of the
    // frame they are 0.7 s and 0.2 s old, which at speed 2 puts them 1.4 and 0.4 units ahead.
    float ahead[] = {0.7f * 2, 0.2f * 2};
    // Entry 0 is the bolt fired at creation; the late ones follow it in the order in which they
    // fell due, oldest first.
    for (int i = 0; i < 2; ++i) {
        Vector2 at(flights[size_t(i) + 1].bolt->transform().position());
        EXPECT_NEAR(at.x, Centre().x, 1e-3f);
        EXPECT_NEAR(at.y - Centre().y, ahead[i], 1e-3f) << "bolt " << i + 1;
    }
}

// Frames of 1/64 s, a cooldown of 0.25 s: a bolt at once, then one each time a cooldown has
// strictly passed; the player's factor is read before every bolt.
TEST_F(BoltWeaponTest, TheCooldownIsTheLevelsTimesThePlayersFactorReadBeforeEveryBolt) {
    struct Case {
        const char* what;
        float factor, factorAfterHalf;
        int bolts;
    } cases[] = {
        {"plain", 1, 1, 4},
        {"halved", 0.5f, 0.5f, 8},
        // from 0.5 s on the shorter cooldown counts from the last bolt (0.25): 0.375, 0.5, 0.625...
        {"halved at 0.5 s", 1, 0.5f, 7},
    };
    SlimeCentredAt(Centre() + Vector2{0, 30});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_->RecalculateCooldownMuliplier(c.factor);
        auto& wand = Create<WandWeaponAbilityBehavior>(Record(AbilityType::WoodenWand, BoltLevels(0.25f)));
        // Frames of 1/64 s and a cooldown of 0.25 s are exact in binary, so no rounding decides
        // whether a cooldown has strictly passed.
        Frames(32, 1.0 / 64);
        player_->RecalculateCooldownMuliplier(c.factorAfterHalf);
        Frames(32, 1.0 / 64);
        // One second is run in all. The plain case fires for 0, 0.25, 0.5 and 0.75 s; the bolt due
        // at 1 s has to wait, because its cooldown has been reached but not passed. In the mixed
        // case two bolts at the long cooldown are followed by those due at 0.375, 0.5, 0.625, 0.75
        // and 0.875 s, seven together.
        EXPECT_EQ(wand.weapon().ShotsFired(), c.bolts);
        // Ends this wand before the next case creates its own, which starts its count anew.
        wand.Clear();
        Frames(1, 1.0 / 64);
    }
}

TEST_F(BoltWeaponTest, AnUpgradeTakesTheBoltsInFlightAwayAndFiresANewOneAtOnce) {
    SlimeCentredAt(Centre() + Vector2{0, 30});
    const Abilities::AbilityData& record =
        Record(AbilityType::WoodenWand,
               R"([{"abilityCooldown": 0.1, "projectileSpeed": 2, "damage": 1, "projectileSize": 1, "projectileLifetime": 5},
                   {"abilityCooldown": 0.1, "projectileSpeed": 2, "damage": 2, "projectileSize": 1, "projectileLifetime": 5}])");
    auto& wand = Create<WandWeaponAbilityBehavior>(record);
    Seconds(0.45);
    std::vector<SimplePlayerProjectileBehavior*> before = InFlight(wand.weapon());
    // Bolts fell due at 0, 0.1, 0.2, 0.3 and 0.4 s, and their lifetime of 5 s means that none has
    // ended yet.
    ASSERT_EQ(before.size(), 5u);
    int fired = wand.weapon().ShotsFired();
    record.Upgrade(1);
    EXPECT_EQ(wand.LevelId(), 1);
    // No frame runs between the upgrade and this check, so the new bolt can only come from the
    // level change itself and not from a cooldown running out.
    EXPECT_EQ(wand.weapon().ShotsFired(), fired + 1) << "a new bolt at once";
    ASSERT_EQ(wand.weapon().projectiles().size(), 1u);
    // Only the second level has a damage of 2, so the bolt was launched with the new level's
    // values.
    EXPECT_FLOAT_EQ(wand.weapon().projectiles()[0].bolt->DamageMultiplier, 2);
    EXPECT_EQ(InFlight(wand.weapon()).size(), 1u) << "the old bolts are back in the pool";
}

// Bolts are listed while in flight: those that end by lifetime or hit leave the list, and one
// that left the view unlisted (it ends silently) is listed once when the pool hands it out again.
TEST_F(BoltWeaponTest, TheListHoldsTheBoltsInFlightAndNeverGrowsWithBoltsThatLeftTheView) {
    SlimeCentredAt(Centre() + Vector2{0, 30});
    // A bolt lives 0.25 s and one is fired every 0.1 s, so at most three overlap, aged about 0,
    // 0.1 and 0.2 s. If ended bolts stayed listed, the list would hold some twenty after 2 s.
    auto& wand = Create<WandWeaponAbilityBehavior>(Record(AbilityType::WoodenWand, BoltLevels(0.1f, 2, 1, 1, 0.25f)));
    Seconds(2);
    EXPECT_GE(wand.weapon().ShotsFired(), 20);
    EXPECT_LE(wand.weapon().projectiles().size(), 3u) << "bolts that ended by lifetime stay listed";
    EXPECT_EQ(InFlight(wand.weapon()).size(), wand.weapon().projectiles().size());

    // The lifetime of 5 s is longer than the 2 s this part runs, so no bolt ends by lifetime and
    // the list gets no notice of an ending.
    auto& leaving = Create<WandWeaponAbilityBehavior>(Record(AbilityType::WoodenWand, BoltLevels(0.1f, 2, 1, 1, 5)));
    for (int frame = 0; frame < 200; ++frame) {
        for (const BoltWeapon::Flight& f : leaving.weapon().projectiles())
            if (f.bolt && f.bolt->gameObject().activeSelf()) f.bolt->Clear();  // as leaving the view does
        Frames(1);
    }
    EXPECT_GE(leaving.weapon().ShotsFired(), 20);
    // Each bolt is cleared before the next falls due, so the pool returns the same object every
    // time. Adding an entry per launch without looking for an existing one would make twenty or
    // more.
    EXPECT_EQ(leaving.weapon().projectiles().size(), 1u) << "the one bolt the pool keeps handing out, listed once";
}

TEST_F(BoltWeaponTest, WithoutEnemiesTheWandKeepsFiringStraightUp) {
    auto& wand = Create<WandWeaponAbilityBehavior>(Record(AbilityType::WoodenWand, BoltLevels(0.2f)));
    // The shots fall due at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s. The extra 0.01 s is there for the
    // sixth, which is fired only once its cooldown has strictly passed.
    Seconds(1.01);
    EXPECT_EQ(wand.weapon().ShotsFired(), 6);
    for (SimplePlayerProjectileBehavior* bolt : InFlight(wand.weapon())) EXPECT_EQ(bolt->direction(), (engine::Vector3{0, 1, 0}));
}

}  // namespace
}  // namespace Halcyon::testing
