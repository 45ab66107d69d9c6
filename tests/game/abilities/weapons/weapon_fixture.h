#pragma once
// The weapons on a headless stage with real enemies standing where the tests put them (the
// enemy fixture's player, spawner, physics and scheduler), made from records of the test's own
// whose level tables the tests know; each record's template is the shipped one of its type.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/ability_creation.h"
#include "game/enemies/effect.h"
#include "game/foundation/physics_layers.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace Halcyon::testing {

inline constexpr const char* kBoltLevel =
    R"({"abilityCooldown": 1, "projectileSpeed": 5, "damage": 1, "projectileSize": 1, "projectileLifetime": 1})";
inline constexpr const char* kSlashLevel =
    R"({"abilityCooldown": 1, "slashesCount": 1, "damage": 1, "slashSize": 1, "timeBetweenSlashes": 0.1})";

class WeaponTest : public EnemyFixture {
protected:
    static constexpr double kFrame = 1.0 / 100;

    WeaponTest() {
        Layers::SetUpLayerCollisions();
        engine::Random::InitState(11);
        spawner_->Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{{Enemy::EnemyType::Slime, 16}});
    }

    // The record of `type` with these levels (a JSON array). An evolution's catalogue also lists
    // its basic weapon, which it requires at level 0.
    const Abilities::AbilityData& Record(Abilities::AbilityType type, const std::string& levels) {
        using Abilities::AbilityType;
        std::string entries;
        if (type == AbilityType::AncientScepter) entries = Entry(AbilityType::WoodenWand, std::string("[") + kBoltLevel + "]", "[]") + ", ";
        if (type == AbilityType::SacredBlade) entries = Entry(AbilityType::SteelSword, std::string("[") + kSlashLevel + "]", "[]") + ", ";
        std::string needs = "[]";
        if (!entries.empty())
            needs = R"([{"abilityType": ")" +
                    Abilities::NameOf(type == AbilityType::AncientScepter ? AbilityType::WoodenWand : AbilityType::SteelSword) +
                    R"(", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": true}])";
        auto db = std::make_unique<Abilities::AbilitiesDatabase>();
        db->Parse(R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1,
            "aquiredAbilityWeightMultiplier": 1, "lessAbilitiesOfTypeWeightMultiplier": 1, "evolutionAbilityWeightMultiplier": 1,
            "requiredForEvolutionWeightMultiplier": 1, "abilities": [)" + entries + Entry(type, levels, needs) + "]}",
                  "data/abilities.json");
        databases_.push_back(std::move(db));
        return *databases_.back()->GetAbility(type);
    }

    template <class Behavior>
    Behavior& Create(const Abilities::AbilityData& record, int level = 0) {
        engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(record, level);
        auto* weapon = ability ? dynamic_cast<Behavior*>(ability.get()) : nullptr;
        EXPECT_TRUE(weapon) << Abilities::NameOf(record.AbilityType());
        return *weapon;
    }

    // A slime standing still at the point (its speed slowed to nothing).
    Enemy::EnemyBehavior& Slime(engine::Vector2 at) {
        Enemy::EnemyBehavior* e = spawner_->Spawn(Enemy::EnemyType::Slime, at);
        EXPECT_TRUE(e);
        e->AddEffect(standStill_);
        return *e;
    }
    // A still slime whose centre is at the point.
    Enemy::EnemyBehavior& SlimeCentredAt(engine::Vector2 at) {
        Enemy::EnemyBehavior& e = Slime(at);
        Place(e, at);
        return e;
    }
    static void Place(Enemy::EnemyBehavior& e, engine::Vector2 centre) {
        engine::Vector2 offset = e.Center() - e.Position();
        e.Place(centre - offset);
    }

    void Frames(int n, double frame = kFrame) {
        for (int i = 0; i < n; ++i) runtime_.Step(frame);
    }
    void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }

    static engine::Vector2 Centre() { return PlayerBehavior::CenterPosition(); }

private:
    static std::string Entry(Abilities::AbilityType type, const std::string& levels, const std::string& needs) {
        std::string name = Abilities::NameOf(type);
        bool evolution = needs != "[]";
        return R"({"type": ")" + name + R"(", "title": "T", "description": "D.", "icon": "coin", "templateObject": "Ability )" + name +
               R"(", "isActiveAbility": true, "isWeaponAbility": true, "isEndgameAbility": false, "isEvolution": )" +
               (evolution ? "true" : "false") + R"(, "evolutionRequirements": )" + needs + R"(, "levels": )" + levels + "}";
    }

    std::vector<std::unique_ptr<Abilities::AbilitiesDatabase>> databases_;
    std::shared_ptr<Enemy::Effect> standStill_ = std::make_shared<Enemy::Effect>(Enemy::EffectType::Speed, 0.f);
};

}  // namespace Halcyon::testing
