#include "game/world/character_data.h"

#include "engine/data/design_data.h"
#include "engine/render/sprite.h"

namespace Halcyon {

namespace {
constexpr const char* kFile = "data/characters.json";

void Require(bool holds, size_t row, const char* field, const std::string& expected) {
    if (!holds) throw engine::DesignDataError(kFile, "characters[" + std::to_string(row) + "]." + field, expected);
}
}  // namespace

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
    if (characters.empty()) throw engine::DesignDataError(kFile, "characters", "expected at least one character");
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        Require(i != 0 || c.cost == 0, i, "cost", "expected 0: the first character is everyone's");
        Require(c.cost >= 0, i, "cost", "expected a price of 0 or more");
        Require(c.baseHP >= 1, i, "baseHP", "expected at least 1");
        Require(c.baseDamage >= 1, i, "baseDamage", "expected at least 1");
        Require(c.moveSpeedMultiplier > 0, i, "moveSpeedMultiplier", "expected more than 0");
        Require(c.magnetRadiusMultiplier > 0, i, "magnetRadiusMultiplier", "expected more than 0");
        Require(!c.walkSprites.empty(), i, "walkSprites", "expected at least one frame");
    }
}

void CharactersDatabase::CheckSprites() const {
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        auto check = [&](const std::string& sprite, const std::string& field) {
            Require(bool(engine::Sprite::Find(sprite)), i, field.c_str(), "expected a sprite of the atlas, found '" + sprite + "'");
        };
        check(c.icon, "icon");
        check(c.idleSprite, "idleSprite");
        for (size_t w = 0; w < c.walkSprites.size(); ++w) check(c.walkSprites[w], "walkSprites[" + std::to_string(w) + "]");
        check(c.defeatSprite, "defeatSprite");
    }
}

}  // namespace Halcyon
