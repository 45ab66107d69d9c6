#include "game/enemies/enemy_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"

namespace Halcyon::Enemy {
namespace {

// Also the base text for the bad rows, which search for exact pieces of it, so a change of spacing
// or value here can break them. The rows sit on the allowed edges too: chances of 0 and 100, and a
// speed and damage of 0.
constexpr const char* kRows = R"({"enemies": [
  {"type": "Bat", "icon": "enemy_bat",
   "template": {"sprite": "enemy_bat", "colliderRadius": 0.18, "speed": 1.7, "hp": 4, "damage": 1, "hitSound": "Hit"},
   "enemyDrop": [{"dropType": "SmallGem", "chance": 100}, {"dropType": "Coin", "chance": 3}]},
  {"type": "Slime", "icon": "enemy_slime",
   "template": {"sprite": "enemy_slime", "colliderRadius": 0.2, "speed": 0, "hp": 6, "damage": 0, "hitSound": "Hit"},
   "enemyDrop": [{"dropType": 40, "chance": 0}]}
]})";

// The description becomes part of the error message: "expected the name of a sprite".
const engine::NameReference kSprites{"a sprite", [](std::string_view n) { return n == "enemy_bat" || n == "enemy_slime"; }};
const engine::NameReference kSounds{"a sound", [](std::string_view n) { return n == "Hit"; }};

EnemiesDatabase Read(const std::string& text) {
    EnemiesDatabase database;
    engine::ReadDesignData(text, "data/enemies.json", database);
    database.Validate("data/enemies.json");
    // Takes no file path, yet its errors are expected to begin with the same one as those of the
    // steps before.
    database.CheckReferences(kSprites, kSounds);
    return database;
}

TEST(EnemiesDatabaseTest, RowsAreFoundByKindWithTheirTemplateAndDrops) {
    EnemiesDatabase database = Read(kRows);
    ASSERT_EQ(database.EnemiesCount(), 2);
    const EnemyData* slime = database.GetEnemyData(EnemyType::Slime);
    ASSERT_NE(slime, nullptr);
    // Compares addresses: lookup by kind and by index must lead to the same stored row, not to
    // equal copies.
    EXPECT_EQ(slime, &database.GetEnemyData(1));
    EXPECT_FLOAT_EQ(slime->Template().hp, 6);
    ASSERT_EQ(slime->EnemyDrop().size(), 1u);
    EXPECT_EQ(slime->EnemyDrop()[0].DropType(), Drop::DropType::Coin) << "drop kinds by number too";
    EXPECT_EQ(database.GetEnemyData(EnemyType::Mutated_Bat), nullptr);
}

struct BadRow {
    std::string name;
    std::string from, to;  // one edit of the good rows
    std::string message;
};
// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadRow& c, std::ostream* out) { *out << c.name; }

class BadEnemyRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadEnemyRowTest, StopsTheLoadWithThePathOfTheValue) {
    std::string text = kRows;
    size_t at = text.find(GetParam().from);
    // Stops with the missing text when the good rows no longer contain it; otherwise the replace
    // below would throw for a position outside the string.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, GetParam().from.size(), GetParam().to);
    try {
        Read(text);
        FAIL() << "accepted: " << text;
    } catch (const engine::DesignDataError& e) {
        std::string expected = "data/enemies.json: " + GetParam().message;
        // Only the beginning is compared, so a message may go on after it, as the list of kinds
        // does beyond Slime.
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadEnemyRowTest,
    ::testing::Values(
        BadRow{"KindTwice", "\"type\": \"Slime\"", "\"type\": \"Bat\"", "enemies[1].type: \"Bat\" is already used at enemies[0].type"},
        BadRow{"ChanceAbove100", "\"chance\": 3", "\"chance\": 100.5",
               "enemies[0].enemyDrop[1].chance: expected a number from 0 to 100, found 100.5"},
        BadRow{"NegativeChance", "\"chance\": 0", "\"chance\": -1", "enemies[1].enemyDrop[0].chance: expected a number from 0 to 100, found -1"},
        BadRow{"ZeroHealth", "\"hp\": 4", "\"hp\": 0", "enemies[0].template.hp: expected a number above 0, found 0"},
        BadRow{"NegativeSpeed", "\"speed\": 0", "\"speed\": -0.5", "enemies[1].template.speed: expected a number of at least 0, found -0.5"},
        BadRow{"NegativeDamage", "\"damage\": 1", "\"damage\": -1", "enemies[0].template.damage: expected a number of at least 0, found -1"},
        BadRow{"PointCollider", "\"colliderRadius\": 0.2", "\"colliderRadius\": 0",
               "enemies[1].template.colliderRadius: expected a number above 0, found 0"},
        BadRow{"UnknownSprite", "\"sprite\": \"enemy_slime\"", "\"sprite\": \"enemy_slim\"",
               "enemies[1].template.sprite: expected the name of a sprite, found \"enemy_slim\""},
        BadRow{"UnknownIcon", "\"icon\": \"enemy_bat\"", "\"icon\": \"bat\"", "enemies[0].icon: expected the name of a sprite, found \"bat\""},
        BadRow{"UnknownSound", "\"hitSound\": \"Hit\"}", "\"hitSound\": \"Hut\"}",
               "enemies[0].template.hitSound: expected the name of a sound, found \"Hut\""},
        BadRow{"UnknownKind", "\"type\": \"Slime\"", "\"type\": \"Slug\"", "enemies[1].type: expected one of Pumpkin, Bat, Slime"},
        BadRow{"UnassignedKindNumber", "\"type\": \"Slime\"", "\"type\": 6", "enemies[1].type: expected one of Pumpkin, Bat, Slime"}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace Halcyon::Enemy
