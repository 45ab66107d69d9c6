// The draws of the ability manager over small catalogues of the tests' own: what a level-up or a
// chest may offer (last levels, capacities, weapons, evolution requirements, removed abilities,
// endgame abilities only when nothing else is left), the weights of a level-up draw, the cards'
// draw by weight, the weapon choice and a chest's tier and grants.

#include "game/abilities/ability_draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace Halcyon::Abilities {
namespace {

using T = AbilityType;

// Checks the draws without a scene: a short list of records becomes a catalogue in memory, the
// availability filter reads it with a run's abilities, and the records it lets through go on to
// the weighing and the chest draw. The card draw is fed weighted records by hand. Expected lists
// follow the order in which the records were listed, so moving an entry changes the results.
// Random streams start from fixed seeds, so a failure repeats.
struct RecordOf {
    AbilityType type;
    // A count, while levels elsewhere start from 0: with 3 the last level is 2.
    int levels = 3;
    // An entry holds the type needed, the level it must have reached and whether taking the
    // evolution removes it.
    std::vector<EvolutionRequirement> needs = {};
};

// A catalogue of records with the flags their types' kinds give, in the order listed; weight
// factors as the shipped defaults unless a case changes them.
AbilitiesDatabase Catalogue(const std::vector<RecordOf>& records, int activeCapacity = 5, int passiveCapacity = 5) {
    AbilitiesDatabase db;
    db.activeAbilitiesCapacity = activeCapacity;
    db.passiveAbilitiesCapacity = passiveCapacity;
    for (const RecordOf& s : records) {
        auto record = std::make_unique<UnbuiltAbilityData>(s.type);
        AbilityKind kind = KindOf(s.type);
        // Weapons and both kinds of evolution count as active. An endgame ability gets a false
        // here like a passive, which matters where capacities are counted.
        record->isActiveAbility = kind != AbilityKind::Passive && kind != AbilityKind::Endgame;
        record->isWeaponAbility = kind == AbilityKind::Weapon || kind == AbilityKind::WeaponEvolution;
        record->isEvolution = kind == AbilityKind::Evolution || kind == AbilityKind::WeaponEvolution;
        record->isEndgameAbility = kind == AbilityKind::Endgame;
        record->evolutionRequirements = s.needs;
        // The levels stay at their defaults: the draws under test depend on how many there are,
        // not on what they hold.
        record->levels.resize(size_t(s.levels));
        // The record moves into the database, so the pointers the draws hand back are good only
        // while that database lives. Tests keep it in a local beside the results.
        db.abilities.push_back({std::move(record)});
    }
    return db;
}

// For the cases that are not about which abilities the build can make.
bool AnyCanBeMade(AbilityType) { return true; }

// Keeps the order, so a comparison of types also checks the order of the draw.
std::vector<AbilityType> Types(const std::vector<const AbilityData*>& records) {
    std::vector<AbilityType> types;
    for (const AbilityData* r : records) types.push_back(r->AbilityType());
    return types;
}

std::vector<AbilityType> Available(const AbilitiesDatabase& db, const RunAbilities& run) {
    return Types(Draws::Available(db, run, AnyCanBeMade));
}

// The wand evolving (at its last level 2, and removed) with Haste into the scepter; the shooting
// star, Power, Haste and the two endgame abilities.
AbilitiesDatabase WandCatalogue(int activeCapacity = 5, int passiveCapacity = 5) {
    // The positions matter: the card test takes records 2 to 5 by index, which are the sword, the
    // star, Damage and Cooldown. The wand's own entry names its partner Cooldown, while the
    // scepter's entries are the conditions for offering it.
    return Catalogue({{T::WoodenWand, 3, {{T::Cooldown, 0, false}}},
                      {T::AncientScepter, 2, {{T::WoodenWand, 2, true}, {T::Cooldown, 0, false}}},
                      {T::SteelSword, 3},
                      {T::ShootingStar, 3},
                      {T::Damage, 2},
                      {T::Cooldown, 2},
                      {T::HealEndgame, 1},
                      {T::GoldEndgame, 1}},
                     activeCapacity, passiveCapacity);
}

TEST(AbilityDrawsTest, WhatALevelUpMayOffer) {
    struct Case {
        const char* what;
        // The first list pairs the owned abilities with their levels, the second names those an
        // evolution removed in this scene.
        RunAbilities run;
        std::vector<AbilityType> offered;
        int activeCapacity = 5, passiveCapacity = 5;
    };
    // Last levels are 2 for the wand and the star, 1 for Damage and Cooldown. With an active
    // capacity of 1 the wand fills the one place, so the star is out while the scepter, which
    // takes the wand's place, still comes in. In the case with nothing else left, the passive
    // capacity is 2 and Damage is the one passive owned, yet Cooldown is not offered: the owned
    // HealEndgame takes the second place.
    const Case cases[] = {
        {"a weapon owned is raised, the other weapon and the evolution are not offered",
         {{{T::WoodenWand, 0}}}, {T::WoodenWand, T::ShootingStar, T::Damage, T::Cooldown}},
        {"an ability at its last level is not offered again",
         {{{T::WoodenWand, 0}, {T::Damage, 1}}}, {T::WoodenWand, T::ShootingStar, T::Cooldown}},
        {"the evolution waits for the wand's last level",
         {{{T::WoodenWand, 1}, {T::Cooldown, 0}}}, {T::WoodenWand, T::ShootingStar, T::Damage, T::Cooldown}},
        {"the evolution waits for the passive it needs",
         {{{T::WoodenWand, 2}}}, {T::ShootingStar, T::Damage, T::Cooldown}},
        {"the wand's last level and Haste open the evolution",
         {{{T::WoodenWand, 2}, {T::Cooldown, 0}}}, {T::AncientScepter, T::ShootingStar, T::Damage, T::Cooldown}},
        {"a full active capacity blocks new actives, not the evolution nor owned upgrades",
         {{{T::WoodenWand, 2}, {T::Cooldown, 0}}}, {T::AncientScepter, T::Damage, T::Cooldown}, 1},
        {"a full passive capacity blocks new passives, not owned ones",
         {{{T::WoodenWand, 0}, {T::Cooldown, 0}}}, {T::WoodenWand, T::ShootingStar, T::Cooldown}, 5, 1},
        {"an ability an evolution removed is not offered in this scene; the evolution goes on to its last level",
         {{{T::AncientScepter, 0}, {T::Cooldown, 0}}, {T::WoodenWand}}, {T::AncientScepter, T::ShootingStar, T::Damage, T::Cooldown}},
        {"the same run continued may offer it again, but never the weapon",
         {{{T::AncientScepter, 0}, {T::Cooldown, 0}}}, {T::AncientScepter, T::ShootingStar, T::Damage, T::Cooldown}},
        {"nothing else left: every endgame ability, owned or not",
         {{{T::WoodenWand, 2}, {T::ShootingStar, 2}, {T::Damage, 1}, {T::HealEndgame, 0}}}, {T::HealEndgame, T::GoldEndgame}, 5, 2},
        {"the endgame abilities are held back while one upgrade is left",
         {{{T::WoodenWand, 2}, {T::ShootingStar, 1}, {T::Damage, 1}}}, {T::ShootingStar}, 5, 1},
    };
    for (const Case& c : cases) {
        // Built anew for each case, as the capacities belong to the catalogue and not to the run.
        AbilitiesDatabase db = WandCatalogue(c.activeCapacity, c.passiveCapacity);
        EXPECT_EQ(Available(db, c.run), c.offered) << c.what;
    }
}

// Removed abilities are kept only for the scene: a continued run may offer the shooting star
// again, new, beside the void star that replaced it.
TEST(AbilityDrawsTest, AContinuedRunMayOfferAnAbilityAnEvolutionRemovedAgain) {
    AbilitiesDatabase db = Catalogue({{T::ShootingStar, 3}, {T::VoidStar, 3, {{T::ShootingStar, 2, true}, {T::Damage, 0, false}}},
                                      {T::Damage, 2}});
    // The star stands in the second list, so it is left out although it is not owned and an active
    // place is free.
    RunAbilities inThisScene{{{T::VoidStar, 0}, {T::Damage, 0}}, {T::ShootingStar}};
    EXPECT_EQ(Available(db, inThisScene), (std::vector<AbilityType>{T::VoidStar, T::Damage}));
    // Without that list the star looks like any ability not yet owned, and comes first because the
    // catalogue lists it first.
    RunAbilities continued{{{T::VoidStar, 0}, {T::Damage, 0}}};
    EXPECT_EQ(Available(db, continued), (std::vector<AbilityType>{T::ShootingStar, T::VoidStar, T::Damage}));
}

TEST(AbilityDrawsTest, AnAbilityThisBuildCannotMakeIsLeftOutOfTheDraws) {
    AbilitiesDatabase db = WandCatalogue();
    RunAbilities run{{{T::WoodenWand, 0}}};
    // Refusing one type must take out that type alone; the other three keep their order.
    auto noStar = [](AbilityType type) { return type != T::ShootingStar; };
    EXPECT_EQ(Types(Draws::Available(db, run, noStar)), (std::vector<AbilityType>{T::WoodenWand, T::Damage, T::Cooldown}));
    engine::RandomStream random(3);
    // With the sword refused, the wand is the one weapon that may turn up in any of the twenty
    // draws.
    for (int i = 0; i < 20; ++i)
        for (const AbilityData* weapon : Draws::WeaponChoice(db, random, [](AbilityType t) { return t != T::SteelSword; }))
            EXPECT_EQ(weapon->AbilityType(), T::WoodenWand);
}

// Weights with factors that tell apart which ones were applied: owned 2, first levels 3, fewer
// of the kind 5, evolution 7, needed for an owned ability's evolution 11.
TEST(AbilityDrawsTest, TheWeightsOfALevelUp) {
    AbilitiesDatabase db = WandCatalogue();
    // Different primes, so a product tells which factors went into it: 22 can only be 2 * 11, and
    // 35 only 5 * 7. A case without any factor shows the base weight of 1.
    db.aquiredAbilityWeightMultiplier = 2;
    db.firstLevelsActiveAbilityWeightMultiplier = 3;
    db.lessAbilitiesOfTypeWeightMultiplier = 5;
    db.evolutionAbilityWeightMultiplier = 7;
    db.requiredForEvolutionWeightMultiplier = 11;
    struct Case {
        const char* what;
        RunAbilities run;
        int level;
        std::map<AbilityType, float> weights;
    };
    // Cooldown gets 11 in each case because the owned wand names it as its partner. At level 9 the
    // wand weighs 2 * 3 for being owned and active, while Cooldown weighs 11 * 5 as passives are
    // fewer, 0 against 1. Level 10 is the first without the factor 3. With one active and two
    // passives the 5 moves to the actives, so the new scepter weighs 5 * 7 and the owned Cooldown
    // 2 * 11.
    const Case cases[] = {
        {"level 9 still favours actives; one active, no passive: passives are fewer",
         {{{T::WoodenWand, 0}}}, 9,
         {{T::WoodenWand, 2 * 3}, {T::ShootingStar, 3}, {T::Damage, 5}, {T::Cooldown, 11 * 5}}},
        {"level 10 does not",
         {{{T::WoodenWand, 0}}}, 10, {{T::WoodenWand, 2}, {T::ShootingStar, 1}, {T::Damage, 5}, {T::Cooldown, 11 * 5}}},
        {"one active, two passives: actives are fewer; the evolution's factor",
         {{{T::WoodenWand, 2}, {T::Cooldown, 0}, {T::Damage, 0}}}, 12,
         {{T::AncientScepter, 5 * 7}, {T::ShootingStar, 5}, {T::Damage, 2}, {T::Cooldown, 2 * 11}}},
        {"as many of each: neither kind is fewer",
         {{{T::WoodenWand, 0}, {T::Damage, 0}}}, 12,
         {{T::WoodenWand, 2}, {T::ShootingStar, 1}, {T::Damage, 2}, {T::Cooldown, 11}}},
    };
    for (const Case& c : cases) {
        // Only what may be offered is weighed, so the expected maps hold no entry for a blocked
        // ability such as the sword.
        std::vector<const AbilityData*> available = Draws::Available(db, c.run, AnyCanBeMade);
        std::map<AbilityType, float> weights;
        for (const WeightedAbility& w : Draws::Weigh(db, c.run, available, c.level)) weights[w.abilityData->AbilityType()] = w.weight;
        // Comparing whole maps also catches an entry too many or too few. Exact equality is fine
        // here, as products of small whole numbers have no rounding in a float.
        EXPECT_EQ(weights, c.weights) << c.what;
    }
}

TEST(AbilityDrawsTest, CardsAreDifferentAbilitiesDrawnByWeight) {
    AbilitiesDatabase db = WandCatalogue();
    // Taken by position in the wand catalogue. The card draw sees just these records and their
    // weights, not the run or its capacities.
    std::vector<const AbilityData*> four = {&db.GetAbility(2), &db.GetAbility(3), &db.GetAbility(4), &db.GetAbility(5)};
    engine::RandomStream random(11);
    std::map<AbilityType, int> first;
    // At this many draws the share of 10/12 has a standard deviation of about 0.0026, so the
    // tolerance of 0.01 leaves nearly four of them. Fewer draws would need a wider tolerance.
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        // Three cards use up the three records with a weight above 0, so which ones come is
        // settled and only their order is left to chance. That is why the first card is what gets
        // counted.
        std::vector<const AbilityData*> cards =
            Draws::DrawCards({{four[0], 1}, {four[1], 1}, {four[2], 10}, {four[3], 0}}, random);
        ASSERT_EQ(cards.size(), 3u);
        std::vector<const AbilityData*> sorted = cards;
        // Sorted in a copy, since unique only finds equal neighbours and the drawn order is still
        // needed for the count of first cards.
        std::ranges::sort(sorted);
        ASSERT_EQ(std::ranges::unique(sorted).begin(), sorted.end()) << "each card a different ability";
        ASSERT_EQ(std::ranges::count(cards, four[3]), 0) << "a weight of 0 is never drawn while others are left";
        ++first[cards.front()->AbilityType()];
    }
    // The weights sum to 12, so the record weighing 10 should lead in 10 of 12 draws and a record
    // weighing 1 in one of 12.
    EXPECT_NEAR(first[four[2]->AbilityType()] / double(kDraws), 10.0 / 12, 0.01) << "the first card by its weight";
    EXPECT_NEAR(first[four[0]->AbilityType()] / double(kDraws), 1.0 / 12, 0.01);

    // With fewer than three to choose from, the draw hands out what there is instead of repeating
    // a card.
    EXPECT_EQ(Draws::DrawCards({{four[0], 1}, {four[1], 1}}, random).size(), 2u) << "two available, two cards";
    EXPECT_EQ(Draws::DrawCards({{four[0], 1}}, random).size(), 1u);
    EXPECT_TRUE(Draws::DrawCards({}, random).empty());
}

TEST(AbilityDrawsTest, TheWeaponChoiceOffersEveryWeaponButTheirEvolutions) {
    AbilitiesDatabase db = WandCatalogue();
    engine::RandomStream random(5);
    std::map<AbilityType, int> firsts;
    // Each weapon should lead about 200 of the 400 draws, with a standard deviation of 10, so the
    // limit of 150 below lies five of them away.
    for (int i = 0; i < 400; ++i) {
        std::vector<AbilityType> weapons = Types(Draws::WeaponChoice(db, random, AnyCanBeMade));
        ASSERT_EQ(weapons.size(), 2u);
        EXPECT_NE(weapons[0], weapons[1]);
        // The catalogue also holds the scepter, an evolution of a weapon, which must not turn up
        // as a first weapon.
        for (AbilityType w : weapons) EXPECT_TRUE(w == T::WoodenWand || w == T::SteelSword) << NameOf(w);
        ++firsts[weapons[0]];
    }
    EXPECT_GT(firsts[T::WoodenWand], 150) << "either one comes first";
    EXPECT_GT(firsts[T::SteelSword], 150);
    // A catalogue of passives alone gives an empty choice, not a fallback to other abilities.
    AbilitiesDatabase noWeapons = Catalogue({{T::Damage}, {T::Cooldown}});
    EXPECT_TRUE(Draws::WeaponChoice(noWeapons, random, AnyCanBeMade).empty());
}

// A chest's size and tier follow the grants left (N), and a draw that runs out shrinks it.
TEST(AbilityDrawsTest, AChestGrantsOneThreeOrFiveAbilities) {
    struct Case {
        const char* what;
        std::vector<RecordOf> catalogue;
        RunAbilities run;
        float chance5, chance3;
        int tier;
        size_t granted;
    };
    // An ability not owned counts with its full number of levels: 2 and 2 make N 4, which is short
    // of the five that chance5 asks for, so the chest falls to three. With 2 and 3 it makes N 5
    // and five are granted. Tiers 0, 1 and 2 stand for one, three and five grants.
    const Case cases[] = {
        {"N 4 with every chance: three, never five", {{T::Damage, 2}, {T::Cooldown, 2}}, {}, 1, 1, 1, 3},
        {"N 5 with every chance: five", {{T::Damage, 2}, {T::Cooldown, 3}}, {}, 1, 1, 2, 5},
        {"N 2: one whatever the chances", {{T::Damage, 1}, {T::Cooldown, 1}}, {}, 1, 1, 0, 1},
        {"no chance of a bigger one: one", {{T::Damage, 5}, {T::Cooldown, 5}}, {}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        AbilitiesDatabase db = Catalogue(c.catalogue);
        std::vector<const AbilityData*> available = Draws::Available(db, c.run, AnyCanBeMade);
        engine::RandomStream random(7);
        // Chances of 0 and 1 leave nothing to luck in the size, so one seed is enough: the stream
        // can change which abilities come, not how many.
        ChestDraw chest = Draws::Chest(db, c.run, available, random, c.chance5, c.chance3);
        EXPECT_EQ(chest.tier, c.tier) << c.what;
        EXPECT_EQ(chest.granted.size(), c.granted) << c.what;
    }
}

TEST(AbilityDrawsTest, AChestThatRunsOutShrinksToItsFirstAbility) {
    // N = 6 but a passive capacity of 1 closes the passives after the first new one: two grants
    // (the first passive and its second level), so five falls to three and then to one.
    AbilitiesDatabase db = Catalogue({{T::Damage, 2}, {T::Cooldown, 2}, {T::Size, 2}}, 5, 1);
    RunAbilities run;
    std::vector<const AbilityData*> available = Draws::Available(db, run, AnyCanBeMade);
    // Which passive comes first depends on the seed, but the outcome must not: whichever it is, it
    // closes the other two.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::RandomStream random(seed);
        ChestDraw chest = Draws::Chest(db, run, available, random, 1, 1);
        // Two grants were possible, yet one is kept, because a chest holds one, three or five and
        // nothing between.
        ASSERT_EQ(chest.granted.size(), 1u) << seed;
        EXPECT_EQ(chest.tier, 0) << seed;
    }
}

TEST(AbilityDrawsTest, AnAbilityWithThreeUpgradesLeftMayComeThreeTimesInAFiveChest) {
    AbilitiesDatabase db = Catalogue({{T::Damage, 4}, {T::Cooldown, 4}, {T::Size, 4}});
    // Owned at level 0 of 4, each has three upgrades left, nine together, so a chest of five
    // cannot run out.
    RunAbilities run{{{T::Damage, 0}, {T::Cooldown, 0}, {T::Size, 0}}};
    std::vector<const AbilityData*> available = Draws::Available(db, run, AnyCanBeMade);
    // The most one ability got in any chest. The assertion in the loop keeps it from passing 3;
    // the check after the loop proves that 3 is really reached, so a draw without repeats would
    // fail.
    int mostOfOne = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::RandomStream random(seed);
        ChestDraw chest = Draws::Chest(db, run, available, random, 1, 1);
        ASSERT_EQ(chest.granted.size(), 5u);
        for (const AbilityData* r : available) {
            // The chest holds pointers to the records of the available list, so a repeated grant
            // shows as the same pointer again.
            int n = int(std::ranges::count(chest.granted, r));
            ASSERT_LE(n, 3) << "never more than the upgrades left";
            mostOfOne = std::max(mostOfOne, n);
        }
    }
    EXPECT_EQ(mostOfOne, 3);
}

TEST(AbilityDrawsTest, EvolutionHintsAndRequirements) {
    AbilitiesDatabase db = WandCatalogue();
    // Filled in by the call. It starts as a type this catalogue does not hold, so the wand found
    // below must have been written there.
    AbilityType other = T::Size;
    EXPECT_TRUE(Draws::HasEvolution(db, T::Cooldown, other));
    EXPECT_EQ(other, T::WoodenWand);
    // The hint works from both sides: asked about Cooldown it names the wand, asked about the wand
    // it names Cooldown.
    EXPECT_TRUE(Draws::HasEvolution(db, T::WoodenWand, other));
    EXPECT_EQ(other, T::Cooldown);
    EXPECT_FALSE(Draws::HasEvolution(db, T::Damage, other));
    EXPECT_EQ(other, T::Damage) << "left at the type asked about";

    // True because the owned wand's own entry names Cooldown. With nothing owned the same question
    // gives false.
    EXPECT_TRUE(Draws::IsRequiredForAquiredEvolution(db, RunAbilities{{{T::WoodenWand, 0}}}, T::Cooldown));
    EXPECT_FALSE(Draws::IsRequiredForAquiredEvolution(db, RunAbilities{{{T::WoodenWand, 0}}}, T::Damage));
    EXPECT_FALSE(Draws::IsRequiredForAquiredEvolution(db, RunAbilities{}, T::Cooldown));
    EXPECT_FALSE(Draws::IsRequiredForAquiredEvolution(db, RunAbilities{{{T::AncientScepter, 0}}}, T::Cooldown))
        << "an evolution's requirements are not what it evolves with";
}

TEST(AbilityDrawsTest, APickRaisesAnOwnedAbilityAndReappliesAnEndgameOne) {
    AbilitiesDatabase db = WandCatalogue();
    const AbilityData& wand = *db.GetAbility(T::WoodenWand);
    const AbilityData& heal = *db.GetAbility(T::HealEndgame);
    // A level of -1 stands for not owned, so the first pick lands on level 0.
    EXPECT_EQ(Draws::NextLevel(wand, -1), 0);
    EXPECT_EQ(Draws::NextLevel(wand, 1), 2);
    EXPECT_EQ(Draws::NextLevel(heal, -1), 0);
    // An endgame ability stays at level 0 when picked again; an ordinary one would go on to 1.
    EXPECT_EQ(Draws::NextLevel(heal, 0), 0);
}

}  // namespace
}  // namespace Halcyon::Abilities
