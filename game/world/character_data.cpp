/*
 * Loads the character records from JSON and checks them in two passes. Load fills the rows through
 * Fields and then has Validate test their numbers and lists. CheckReferences is called separately,
 * with the sprite names to test against. Each problem is reported by its JSON path so that the row
 * can be found in the data.
 */
#include "game/world/character_data.h"

#include "engine/data/design_data.h"
#include "engine/data/design_checks.h"

namespace Halcyon {

namespace {
constexpr const char* kFile = "data/characters.json";
// Ends in a dot, so callers append just the field name: Row(2) + "cost" gives
// "characters[2].cost".
std::string Row(size_t i) { return "characters[" + std::to_string(i) + "]."; }
}  // namespace

// The strings are the keys in the JSON, so changing one changes the data format. The visual prefab
// is left out because it is built in code and not read from the record.
void CharacterData::Fields(engine::FieldVisitor& f) {
    f.Field("name", name);
    f.Field("cost", cost);
    f.Field("icon", icon);
    f.Field("idleSprite", idleSprite);
    f.Field("walkSprites", walkSprites);
    f.Field("defeatSprite", defeatSprite);
    f.Field("baseHP", baseHP);
    f.Field("baseDamage", baseDamage);
    f.Field("moveSpeedMultiplier", moveSpeedMultiplier);
    f.Field("magnetRadiusMultiplier", magnetRadiusMultiplier);
}

void CharactersDatabase::Load() {
    engine::LoadDesignData("characters.json", *this);
    Validate();
}

void CharactersDatabase::Validate() const {
    engine::DesignChecks check(kFile);
    // Comes before the price test below, which reads row 0.
    if (characters.empty()) check.Fail("characters", "expected at least one character");
    if (characters[0].cost != 0) check.Fail(Row(0) + "cost", "expected 0: the first character is everyone's");
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        check.AtLeast(c.cost, 0, Row(i) + "cost");
        check.AtLeast(c.baseHP, 1, Row(i) + "baseHP");
        check.AtLeast(c.baseDamage, 1, Row(i) + "baseDamage");
        // Above is strict where AtLeast is not: a multiplier of 0 is refused, since it would leave
        // the character with no speed, or no pick-up reach on the next line.
        check.Above(c.moveSpeedMultiplier, 0, Row(i) + "moveSpeedMultiplier");
        check.Above(c.magnetRadiusMultiplier, 0, Row(i) + "magnetRadiusMultiplier");
        if (c.walkSprites.empty()) check.Fail(Row(i) + "walkSprites", "expected at least one frame");
    }
}

void CharactersDatabase::CheckReferences(const engine::NameReference& sprites) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        check.Refers(sprites, c.icon, Row(i) + "icon");
        check.Refers(sprites, c.idleSprite, Row(i) + "idleSprite");
        // Frames are checked one by one so that the path names the exact one, such as
        // characters[1].walkSprites[0].
        for (size_t w = 0; w < c.walkSprites.size(); ++w)
            check.Refers(sprites, c.walkSprites[w], Row(i) + "walkSprites[" + std::to_string(w) + "]");
        check.Refers(sprites, c.defeatSprite, Row(i) + "defeatSprite");
    }
}

}  // namespace Halcyon
