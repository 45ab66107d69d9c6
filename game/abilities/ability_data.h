#pragma once
// The design records of abilities. An AbilityData describes one ability: its texts, icon,
// template, kind flags, evolution requirements and its table of levels; GenericAbilityData<T>
// holds that table as records of the ability's own level class T. Every concrete record class
// fixes its own type, so a record never disagrees with its class.
//
// The records are read-only at run time except for onAbilityUpgraded: an upgrade is announced on
// the shared record (Upgrade), and every component made from it follows to that level.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/serialization/record_text.h"
#include "game/abilities/ability_type.h"

namespace engine {
class DesignChecks;
}

namespace Halcyon::Abilities {

// The base of every ability's per-level parameters. A level class adds its fields and, where
// the design bounds them, a Validate that hides this one.
struct AbilityLevel {
    void Fields(engine::FieldVisitor&) {}
    void Validate(const engine::DesignChecks&, const std::string& /*path*/) const {}
};

struct EvolutionRequirement {
    Abilities::AbilityType AbilityType() const { return abilityType; }
    int RequiredAbilityLevel() const { return requiredAbilityLevel; }
    bool ShouldRemoveAfterEvolution() const { return shouldRemoveAfterEvolution; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("abilityType", abilityType);
        f.Field("requiredAbilityLevel", requiredAbilityLevel);
        f.Field("shouldRemoveAfterEvolution", shouldRemoveAfterEvolution);
    }

    Abilities::AbilityType abilityType = Abilities::AbilityType::ShootingStar;
    int requiredAbilityLevel = 0;  // an index into that ability's levels
    bool shouldRemoveAfterEvolution = false;
};

class AbilityData {
public:
    virtual ~AbilityData() = default;

    Abilities::AbilityType AbilityType() const { return type; }
    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    const std::string& TemplateObject() const { return templateObject; }
    bool IsActiveAbility() const { return isActiveAbility; }
    bool IsWeaponAbility() const { return isWeaponAbility; }
    bool IsEndgameAbility() const { return isEndgameAbility; }
    bool IsEvolution() const { return isEvolution; }
    const std::vector<EvolutionRequirement>& EvolutionRequirements() const { return evolutionRequirements; }

    virtual int LevelsCount() const = 0;
    // Element `index` of the level table; an index outside it is a programming error
    // (std::out_of_range naming the ability).
    virtual const Abilities::AbilityLevel& GetLevel(int index) const = 0;

    // Raises onAbilityUpgraded(level) for whoever listens.
    void Upgrade(int level) const { onAbilityUpgraded.Invoke(level); }

    // Gives the record its class's type back, and a weapon record its weapon flag.
    void FixIdentity();
    // The type its class fixes.
    Abilities::AbilityType ClassType() const { return classType_; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("type", type);
        FieldsAfterType(f);
    }
    // Every field but the type: the catalogue reads the type first to pick the record class.
    void FieldsAfterType(engine::FieldVisitor& f);
    // The bounds of every level, each checked by its level class.
    virtual void ValidateLevels(const engine::DesignChecks& check, const std::string& path) const = 0;

    Abilities::AbilityType type;
    std::string title;        // at most two words
    std::string description;  // one or two sentences
    std::string icon;         // a sprite of the atlas
    std::string templateObject;  // the template carrying the behaviour, one copy per acquisition
    bool isActiveAbility = false;
    bool isWeaponAbility = false;
    bool isEndgameAbility = false;
    bool isEvolution = false;
    std::vector<EvolutionRequirement> evolutionRequirements;
    mutable engine::Event<int> onAbilityUpgraded;  // not design data

protected:
    explicit AbilityData(Abilities::AbilityType classType) : type(classType), classType_(classType) {}
    virtual void LevelFields(engine::FieldVisitor& f) = 0;
    [[noreturn]] void NoSuchLevel(int index) const;

private:
    Abilities::AbilityType classType_;
};

template <class T>
class GenericAbilityData : public AbilityData {
public:
    using LevelType = T;

    int LevelsCount() const override { return int(levels.size()); }
    const T& GetLevel(int index) const override {
        if (index < 0 || index >= LevelsCount()) NoSuchLevel(index);
        return levels[size_t(index)];
    }
    void ValidateLevels(const engine::DesignChecks& check, const std::string& path) const override {
        for (size_t i = 0; i < levels.size(); ++i) levels[i].Validate(check, path + "[" + std::to_string(i) + "]");
    }

    std::vector<T> levels;  // level 0 is the level of a fresh acquisition

protected:
    using AbilityData::AbilityData;
    void LevelFields(engine::FieldVisitor& f) override { f.Field("levels", levels); }
};

// The record of an ability whose classes are not built yet: its levels carry no parameters, so
// the catalogue can list it (title, icon, level count, evolutions) before it can be created.
class UnbuiltAbilityData final : public GenericAbilityData<AbilityLevel> {
public:
    explicit UnbuiltAbilityData(Abilities::AbilityType classType) : GenericAbilityData(classType) {}
};

}  // namespace Halcyon::Abilities
