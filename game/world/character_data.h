#pragma once
// The character catalogue: one design record per character, identified by its position
// (character id 0 is the first, and it is free). Characters differ in looks, base health and
// damage; two further multipliers of ours (speed and pick-up reach) give the quick characters
// their feel. Every sprite a row names must exist in the atlas (CheckReferences).

#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/serialization/record_text.h"

namespace engine {
struct NameReference;
}

namespace Halcyon {

class CharacterData {
public:
    const std::string& Name() const { return name; }
    int Cost() const { return cost; }
    const std::string& Icon() const { return icon; }
    float BaseHP() const { return baseHP; }
    float BaseDamage() const { return baseDamage; }
    float MoveSpeedMultiplier() const { return moveSpeedMultiplier; }
    float MagnetRadiusMultiplier() const { return magnetRadiusMultiplier; }

    void Fields(engine::FieldVisitor& f);

    std::string name;
    int cost = 0;  // gold
    std::string icon;                      // sprite shown in the characters window
    std::string idleSprite;                // the visual: standing,
    std::vector<std::string> walkSprites;  // the walk cycle,
    std::string defeatSprite;              // and lying defeated
    float baseHP = 100;       // at least 1
    float baseDamage = 1;     // at least 1
    float moveSpeedMultiplier = 1;     // times the player's base speed
    float magnetRadiusMultiplier = 1;  // times the player's base pick-up radius

    // The visual template, its root carrying a CharacterBehavior; made by the content loader.
    engine::Prefab visual;
};

class CharactersDatabase {
public:
    int CharactersCount() const { return int(characters.size()); }
    // No range check: callers keep the id in range (the save is clamped when it is read).
    const CharacterData& GetCharacterData(int index) const { return characters[size_t(index)]; }

    // Reads data/characters.json and checks it; throws engine::DesignDataError naming the file
    // and JSON path.
    void Load();
    // The bounds the rows must keep: at least one character, the first free, health and damage
    // at least 1, positive multipliers, a walk of at least one frame.
    void Validate() const;
    // Throws engine::DesignDataError for the first sprite a row names that the atlas lacks.
    void CheckReferences(const engine::NameReference& sprites) const;

    void Fields(engine::FieldVisitor& f) { f.Field("characters", characters); }

    std::vector<CharacterData> characters;
};

}  // namespace Halcyon
