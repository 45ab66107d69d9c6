// The sword and the sacred blade: bursts of slashes at the player's centre turned toward the
// nearest enemy, timed by the level and the player's cooldown factor; a slash's hit area, on for
// its first 0.1 s, hits each enemy inside once; the blade's waves fly on through enemies. Every
// weapon's Clear takes what it put on the field away at once.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/weapons/sacred_blade_ability.h"
#include "game/abilities/weapons/scepter_weapon_ability.h"
#include "game/abilities/weapons/sword_slash_behavior.h"
#include "game/abilities/weapons/sword_weapon_ability.h"
#include "game/abilities/weapons/wand_weapon_ability.h"
#include "tests/game/abilities/weapons/weapon_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::SacredBladeAbilityBehavior;
using Abilities::SwordSlashBehavior;
using Abilities::SwordWeaponAbilityBehavior;
using engine::Vector2;

std::string SlashLevel(float cooldown, int count, float damage, float size, float between) {
    return R"({"abilityCooldown": )" + std::to_string(cooldown) + R"(, "slashesCount": )" + std::to_string(count) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "slashSize": )" + std::to_string(size) +
           R"(, "timeBetweenSlashes": )" + std::to_string(between) + "}";
}
std::string BladeLevel(float damage, float waveDamage) {
    return R"({"abilityCooldown": 10, "slashesCount": 1, "damage": )" + std::to_string(damage) + R"(, "waveDamage": )" +
           std::to_string(waveDamage) + R"(, "slashSize": 1, "timeBetweenSlashes": 0.1})";
}

class SlashWeaponTest : public WeaponTest {
protected:
    // The game times at which the sword slashed, over `seconds` from now.
    std::vector<double> SlashTimes(const SwordWeaponAbilityBehavior& sword, double seconds) {
        std::vector<double> times(size_t(sword.weapon().SlashesMade()), engine::Time::time());
        for (int frame = 0; frame < int(seconds / kFrame + 0.5); ++frame) {
            int before = sword.weapon().SlashesMade();
            Frames(1);
            for (int i = before; i < sword.weapon().SlashesMade(); ++i) times.push_back(engine::Time::time());
        }
        return times;
    }
};

// slashesCount 3, timeBetweenSlashes 0.2, abilityCooldown 2: bursts abilityCooldown x the factor
// apart, slashes timeBetweenSlashes x the factor apart within one.
TEST_F(SlashWeaponTest, BurstsStartACooldownApartWithTheirSlashesSpacedByTheFactor) {
    struct Case {
        const char* what;
        float factor;
        std::vector<double> times;
    } cases[] = {
        {"plain", 1, {0, 0.2, 0.4, 2.0, 2.2, 2.4}},
        {"halved", 0.5f, {0, 0.1, 0.2, 1.0, 1.1, 1.2, 2.0, 2.1, 2.2}},
    };
    SlimeCentredAt(Centre() + Vector2{0, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_->RecalculateCooldownMuliplier(c.factor);
        double start = engine::Time::time();
        auto& sword = Create<SwordWeaponAbilityBehavior>(Record(AbilityType::SteelSword, "[" + SlashLevel(2, 3, 1, 1, 0.2f) + "]"));
        std::vector<double> times = SlashTimes(sword, 2.45);
        ASSERT_EQ(times.size(), c.times.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - start, c.times[i], kFrame * 1.01) << "slash " << i;
        sword.Clear();
        Frames(1);
    }
}

// Each level slashes its own count per burst; every level change takes the slashes showing away
// and starts a burst at once.
TEST_F(SlashWeaponTest, EachLevelSlashesItsCountAndALevelChangeRestartsTheBurst) {
    SlimeCentredAt(Centre() + Vector2{0, 20});
    const int counts[] = {1, 2, 4};
    std::string levels = "[";
    for (int count : counts) levels += SlashLevel(1, count, 1, 1, 0.05f) + (count == 4 ? "]" : ", ");
    const Abilities::AbilityData& record = Record(AbilityType::SteelSword, levels);
    auto& sword = Create<SwordWeaponAbilityBehavior>(record);
    int made = 0;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        if (level > 0) {
            std::vector<SwordSlashBehavior*> showing;
            for (const auto& shown : sword.weapon().slashes()) showing.push_back(shown.slash.get());
            ASSERT_FALSE(showing.empty());
            made = sword.weapon().SlashesMade();
            record.Upgrade(level);
            // The pool may hand the slash just taken back out as the new burst's first.
            for (SwordSlashBehavior* slash : showing)
                if (slash != sword.weapon().slashes()[0].slash.get()) EXPECT_FALSE(slash->gameObject().activeSelf()) << "taken away";
        }
        ASSERT_EQ(sword.weapon().slashes().size(), 1u) << "the first slash at once";
        Seconds(0.9);
        EXPECT_EQ(sword.weapon().SlashesMade() - made, counts[level]);
        Seconds(0.12);  // the next burst has begun: a slash is showing when the level changes
    }
}

// The slash is turned toward the anchor (the nearest enemy, 0.6 ahead along +x); the probe stands
// still where the case puts it for the whole slash. Inside the hit area it loses one hit's
// damage, however long it stays; outside, nothing.
struct AreaCase {
    const char* what;
    Vector2 probe;  // its centre, from the player's centre
    float slashSize, sizeMultiplier;
    bool hit;
};
void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.what; }

class SlashAreaTest : public SlashWeaponTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(SlashAreaTest, AnEnemyInsideTheHitAreaIsHitOnceAndOneOutsideIsNot) {
    const AreaCase& c = GetParam();
    player_->RecalculateSizeMultiplier(c.sizeMultiplier);
    Enemy::EnemyBehavior& anchor = SlimeCentredAt(Centre() + Vector2{0.6f, 0});
    Enemy::EnemyBehavior& probe = SlimeCentredAt(Centre() + c.probe);
    float anchorHP = anchor.HP(), probeHP = probe.HP();
    auto& sword = Create<SwordWeaponAbilityBehavior>(Record(AbilityType::SteelSword, "[" + SlashLevel(10, 1, 0.5f, c.slashSize, 0.1f) + "]"));
    ASSERT_EQ(sword.weapon().slashes().size(), 1u);
    SwordSlashBehavior& slash = *sword.weapon().slashes()[0].slash;
    EXPECT_NEAR(slash.transform().rotation(), 0, 0.5f);
    EXPECT_FLOAT_EQ(slash.transform().localScale().x, c.slashSize * c.sizeMultiplier);
    Seconds(0.5);
    EXPECT_FALSE(slash.gameObject().activeSelf()) << "the slash has shown its time";
    float hit = player_->Damage() * 0.5f;
    EXPECT_FLOAT_EQ(anchor.HP(), anchorHP - hit);
    EXPECT_FLOAT_EQ(probe.HP(), c.hit ? probeHP - hit : probeHP);
}

INSTANTIATE_TEST_SUITE_P(Places, SlashAreaTest,
                         ::testing::Values(AreaCase{"JustAhead", {1.0f, 0}, 1, 1, true},
                                           AreaCase{"Beside", {0.3f, 0.9f}, 1, 1, true},
                                           AreaCase{"Behind", {-1.0f, 0}, 1, 1, false},
                                           AreaCase{"FarAhead", {1.9f, 0}, 1, 1, false},
                                           AreaCase{"FarAheadOfABiggerPlayer", {1.9f, 0}, 1, 1.5f, true},
                                           AreaCase{"FarAheadOfABiggerSlash", {1.9f, 0}, 1.5f, 1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A slash hits only during its first 0.1 s: an enemy that walks in at 0.05 s is hit, one that
// arrives at 0.15 s is not.
TEST_F(SlashWeaponTest, OnlyAnEnemyArrivingInTheFirstTenthOfASecondIsHit) {
    struct Case {
        const char* what;
        double arrives;
        bool hit;
    } cases[] = {{"at 0.05 s", 0.05, true}, {"at 0.15 s", 0.15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy::EnemyBehavior& anchor = SlimeCentredAt(Centre() + Vector2{0.6f, 0});
        Enemy::EnemyBehavior& late = SlimeCentredAt(Centre() + Vector2{0, -6});
        float hp = late.HP();
        auto& sword = Create<SwordWeaponAbilityBehavior>(Record(AbilityType::SteelSword, "[" + SlashLevel(10, 1, 0.5f, 1, 0.1f) + "]"));
        Seconds(c.arrives);
        Place(late, Centre() + Vector2{1.0f, 0});
        Seconds(0.4);
        EXPECT_FLOAT_EQ(late.HP(), c.hit ? hp - player_->Damage() * 0.5f : hp);
        sword.Clear();
        anchor.Kill();
        late.Kill();
        Seconds(1);
    }
}

// The sacred blade: after each slash a wave leaves along the slash's aim with the level's wave
// damage, widening from nothing over 0.25 s (SineOut) and lasting its template's lifetime x the
// player's duration factor; it passes through every enemy on its way, hurting each once.
TEST_F(SlashWeaponTest, EachBladeSlashSendsAWaveThatWidensAndFliesOnThroughEnemies) {
    struct Case {
        const char* what;
        float durationMultiplier;
    } cases[] = {{"plain", 1}, {"lasting", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_->RecalculateDurationMultiplier(c.durationMultiplier);
        // Up the view, beyond the slash's reach.
        std::vector<Enemy::EnemyBehavior*> line = {&SlimeCentredAt(Centre() + Vector2{0, 2.0f}), &SlimeCentredAt(Centre() + Vector2{0, 2.6f}),
                                                   &SlimeCentredAt(Centre() + Vector2{0, 3.2f})};
        std::vector<float> hp;
        for (auto* e : line) hp.push_back(e->HP());
        auto& blade = Create<SacredBladeAbilityBehavior>(Record(AbilityType::SacredBlade, "[" + BladeLevel(0.5f, 0.25f) + "]"));
        ASSERT_EQ(blade.waves().size(), 1u);
        Abilities::SimplePlayerProjectileBehavior& wave = *blade.waves()[0].wave;
        EXPECT_EQ(wave.gameObject().name(), "Sacred Blade Wave");
        EXPECT_NEAR(wave.direction().x, 0, 1e-4f);
        EXPECT_NEAR(wave.direction().y, 1, 1e-4f);
        EXPECT_FLOAT_EQ(wave.DamageMultiplier, 0.25f);
        EXPECT_FALSE(wave.KickBack);
        EXPECT_FLOAT_EQ(wave.LifeTime, wave.lifetime * c.durationMultiplier);
        EXPECT_FLOAT_EQ(wave.rotatingPart->localScale().x, 0) << "it starts without width";
        Seconds(0.125);
        EXPECT_NEAR(wave.rotatingPart->localScale().x, std::sin(0.5f * 3.14159265f / 2), 0.05f) << "halfway, eased (linear would be 0.5)";
        Seconds(0.15);
        EXPECT_FLOAT_EQ(wave.rotatingPart->localScale().x, 1);
        Seconds(0.5);
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_FLOAT_EQ(line[i]->HP(), hp[i] - player_->Damage() * 0.25f) << "enemy " << i << " hit once by the wave";
        Seconds(wave.lifetime * c.durationMultiplier - 0.75 + 0.05);
        EXPECT_FALSE(wave.gameObject().activeSelf()) << "gone by the end of its lifetime";
        blade.Clear();
        for (auto* e : line) e->Kill();
        Seconds(1);
    }
}

// Clearing a weapon (an evolution took its place) takes its bolts, slashes and waves away at
// once, with the objects it made for them.
TEST_F(SlashWeaponTest, ClearingAWeaponTakesEverythingItPutOnTheFieldAway) {
    struct Case {
        AbilityType type;
        std::string levels;
    } cases[] = {
        {AbilityType::WoodenWand, std::string("[") + kBoltLevel + "]"},
        {AbilityType::AncientScepter, std::string("[") + kBoltLevel + "]"},
        {AbilityType::SteelSword, "[" + SlashLevel(1, 3, 1, 1, 0.05f) + "]"},
        {AbilityType::SacredBlade, "[" + BladeLevel(1, 1) + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Abilities::NameOf(c.type));
        engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(Record(c.type, c.levels), 0);
        ASSERT_TRUE(ability);
        Seconds(0.08);
        std::vector<engine::Ref<engine::GameObject>> made;
        if (auto* wand = dynamic_cast<Abilities::WandWeaponAbilityBehavior*>(ability.get()))
            for (const auto& f : wand->weapon().projectiles()) made.push_back(&f.bolt->gameObject());
        if (auto* scepter = dynamic_cast<Abilities::ScepterWeaponAvilityBehavior*>(ability.get()))
            for (const auto& f : scepter->weapon().projectiles()) made.push_back(&f.bolt->gameObject());
        if (auto* sword = dynamic_cast<SwordWeaponAbilityBehavior*>(ability.get()))
            for (const auto& s : sword->weapon().slashes()) made.push_back(&s.slash->gameObject());
        if (auto* blade = dynamic_cast<SacredBladeAbilityBehavior*>(ability.get())) {
            for (const auto& s : blade->weapon().slashes()) made.push_back(&s.slash->gameObject());
            for (const auto& w : blade->waves()) made.push_back(&w.wave->gameObject());
        }
        ASSERT_FALSE(made.empty());
        for (const auto& object : made) EXPECT_TRUE(object->activeSelf());
        ability->Clear();
        for (const auto& object : made) EXPECT_FALSE(object && object->activeInHierarchy()) << "out of play at once";
        Frames(1);
        EXPECT_FALSE(ability);
        for (const auto& object : made) EXPECT_FALSE(object) << "destroyed with its weapon";
    }
}

}  // namespace
}  // namespace Halcyon::testing
