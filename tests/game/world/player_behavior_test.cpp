#include "game/world/player_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/catalogues.h"
#include "game/world/character_behavior.h"
#include "game/world/character_data.h"
#include "game/world/healthbar_behavior.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon {
namespace {

using engine::KeyCode;
using engine::Vector2;

class PlayerTest : public testing::StageRunTest {
protected:
    void Hold(std::vector<KeyCode> keys, double seconds) {
        for (KeyCode k : keys) input_.InjectKey(k, true);
        Seconds(seconds);
        for (KeyCode k : keys) input_.InjectKey(k, false);
        Frames(1);
    }
    static float Facing() { return Player().Character()->transform().localScale().x; }
    static std::string_view State() { return Player().Character()->animator->currentStateName(); }
};

// The speed is the same in every direction and whatever presses the keys: one second of input
// walks Speed units along the pressed direction (one frame's step of slack for the key frames).
TEST_F(PlayerTest, KeysWalkAtFullSpeedAlongTheirDirection) {
    StartRun();
    const float speed = Player().Speed();
    struct Case {
        std::vector<KeyCode> keys;
        Vector2 direction;
    };
    const float d = std::sqrt(0.5f);
    for (const Case& c : {Case{{KeyCode::RightArrow}, {1, 0}},
                          Case{{KeyCode::UpArrow, KeyCode::LeftArrow}, {-d, d}},
                          Case{{KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow}, {0, 1}},
                          Case{{KeyCode::S}, {0, -1}},
                          Case{{KeyCode::D, KeyCode::W}, {d, d}}}) {
        Vector2 from = PlayerPosition();
        Hold(c.keys, 1);
        Vector2 moved = PlayerPosition() - from;
        EXPECT_NEAR(moved.magnitude(), speed, speed * kFrame * 1.01) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(Vector2::Dot(moved.normalized(), c.direction), 1, 1e-4) << c.direction.x << "," << c.direction.y;
    }
}

// The field holds the player: a closed axis stops the walk at the tile's edge (edges are on the
// field), an open one lets it run on, and a blocked axis does not stop the other in the same move.
TEST_F(PlayerTest, TheFieldStopsTheWalkAtItsEdgesAndTheOtherAxisSlidesOn) {
    struct Case {
        int stageId;
        const char* what;
        float maxX, maxY;  // how far the field lets the player go from the origin; 0 for unbounded
    };
    for (const Case& c : {Case{0, "endless meadow", 0, 0}, Case{1, "crypt column", 2.5f, 0},
                          Case{2, "frost row", 0, 4}, Case{3, "ember rect", 6, 8}}) {
        if (c.stageId > 0) {
            GameController::LoadMainMenu();
            for (int i = 0; i < 60 && StageController::instance; ++i) Frames(1);
        }
        StartRun(c.stageId);
        const float speed = Player().Speed();
        Hold({KeyCode::RightArrow}, 4.5);  // 9 units: past every closed edge
        float x = PlayerPosition().x;
        if (c.maxX > 0) {
            EXPECT_LE(x, c.maxX) << c.what;
            EXPECT_GT(x, c.maxX - speed * kFrame * 1.01) << c.what << ": stopped short of the edge";
        } else {
            EXPECT_NEAR(x, speed * 4.5, speed * kFrame * 1.01) << c.what;
        }
        // Pressed into the wall, Up still moves up at the diagonal's share of the speed.
        Vector2 from = PlayerPosition();
        Hold({KeyCode::RightArrow, KeyCode::UpArrow}, 1);
        Vector2 moved = PlayerPosition() - from;
        if (c.maxX > 0) EXPECT_EQ(moved.x, 0) << c.what;
        EXPECT_NEAR(moved.y, speed * std::sqrt(0.5f), speed * kFrame * 1.01) << c.what << ": slid along the wall";
        Hold({KeyCode::UpArrow}, 5);
        float y = PlayerPosition().y;
        if (c.maxY > 0) {
            EXPECT_LE(y, c.maxY) << c.what;
            EXPECT_GT(y, c.maxY - speed * kFrame * 1.01) << c.what;
        } else {
            EXPECT_GT(y, from.y + speed * 5) << c.what;
        }
    }
}

TEST_F(PlayerTest, WithoutInputTheFacingAndLookDirectionStayAndStraightUpFacesLeft) {
    StartRun();
    EXPECT_EQ(Player().LookDirection(), (Vector2{1, 0}));
    Hold({KeyCode::RightArrow}, 0.2);
    EXPECT_EQ(Facing(), 1);
    Hold({KeyCode::UpArrow}, 0.2);
    EXPECT_EQ(Facing(), -1) << "no horizontal part faces left";
    EXPECT_EQ(Player().LookDirection(), (Vector2{0, 1}));
    Hold({KeyCode::LeftArrow}, 0.2);
    Vector2 rested = PlayerPosition();
    Seconds(0.5);
    EXPECT_EQ(PlayerPosition(), rested);
    EXPECT_EQ(Facing(), -1);
    EXPECT_EQ(Player().LookDirection(), (Vector2{-1, 0}));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(PlayerTest, TheWalkAnimationRunsWhileWalking) {
    StartRun();
    input_.InjectKey(KeyCode::RightArrow, true);
    Seconds(0.2);
    EXPECT_EQ(State(), "Walk");
    input_.InjectKey(KeyCode::RightArrow, false);
    Seconds(0.1);
    EXPECT_EQ(State(), "Idle");
}

// The damage reduction multiplies every hit; 0 makes the player immune and a negative one turns
// hits into healing, as the health bar adds a negative subtraction.
TEST_F(PlayerTest, DamageReductionScalesEveryHit) {
    StartRun();
    struct Case {
        float reductionPercent, hpAfterHitOf10From50;
    };
    for (Case c : {Case{0, 40}, Case{20, 42}, Case{100, 50}, Case{120, 52}}) {
        Player().healthbar->HP = 50;
        Player().RecalculateDamageReduction(c.reductionPercent);
        Player().TakeDamage(10);
        EXPECT_FLOAT_EQ(Player().HP(), c.hpAfterHitOf10From50) << c.reductionPercent;
    }
}

TEST_F(PlayerTest, RaisingTheMaximumKeepsTheHealthRatio) {
    StartRun();
    ASSERT_EQ(Player().MaxHP(), 100);
    Player().healthbar->HP = 50;
    Player().RecalculateMaxHP(1.2f);
    EXPECT_FLOAT_EQ(Player().MaxHP(), 120);
    EXPECT_FLOAT_EQ(Player().HP(), 60);
    Player().Heal(100);
    EXPECT_FLOAT_EQ(Player().HP(), 120) << "healing stops at the maximum";
    Player().healthbar->HP = 60;
    Player().RestoreHP(25);
    EXPECT_FLOAT_EQ(Player().HP(), 90);
}

// A lethal hit: the defeat animation, onPlayerDied 0.5 s of real time later (the game is frozen
// by then), the run ended; further hits change nothing and the dead player does not walk.
TEST_F(PlayerTest, ALethalHitEndsTheRunHalfASecondLater) {
    StartRun();
    int died = 0;
    engine::Subscription counting = Player().onPlayerDied.Subscribe([&] { ++died; });
    Player().TakeDamage(1000);
    EXPECT_FALSE(Player().IsAlive());
    EXPECT_EQ(Player().HP(), 0);
    Seconds(0.4);
    EXPECT_EQ(died, 0);
    EXPECT_EQ(State(), "Defeat");
    Seconds(0.15);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(StageController::instance->HasRunEnded());
    EXPECT_FALSE(GameController::Stage().IsPlaying);
    Player().TakeDamage(10);
    Vector2 at = PlayerPosition();
    Hold({KeyCode::RightArrow}, 0.3);
    EXPECT_EQ(PlayerPosition(), at);
    EXPECT_EQ(Player().HP(), 0);
}

// After a revive the player stands still for 1 s and cannot be hurt for 3 s; health refills over
// 1 s; the run stays one that is not offered for continuation.
TEST_F(PlayerTest, AReviveFreezesForASecondAndShieldsForThree) {
    StartRun();
    Player().TakeDamage(1000);
    Seconds(0.6);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    StageController::ResurrectPlayer();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Vector2 at = PlayerPosition();
    input_.InjectKey(KeyCode::RightArrow, true);
    Seconds(0.9);
    EXPECT_EQ(PlayerPosition(), at) << "still frozen";
    EXPECT_LT(Player().HP(), Player().MaxHP());
    Seconds(0.2);
    EXPECT_EQ(Player().HP(), Player().MaxHP());
    EXPECT_GT(PlayerPosition().x, at.x) << "walking again after 1 s";
    input_.InjectKey(KeyCode::RightArrow, false);
    Seconds(1.7);  // 2.8 s after the revive
    Player().TakeDamage(10);
    EXPECT_EQ(Player().HP(), Player().MaxHP());
    Seconds(0.3);
    Player().TakeDamage(10);
    EXPECT_EQ(Player().HP(), Player().MaxHP() - 10);
    EXPECT_FALSE(GameController::Stage().IsPlaying);
    EXPECT_FALSE(StageController::instance->HasRunEnded());
}

TEST_F(PlayerTest, HitsCloserThanAFlashFlashOnce) {
    StartRun();
    CharacterBehavior& character = *Player().Character();
    int finished = 0;
    character.FlashHit([&] { ++finished; });
    Seconds(0.05);
    character.FlashHit([&] { finished += 100; });
    Seconds(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(character.IsFlashing());
    character.FlashHit([&] { finished += 10; });
    EXPECT_TRUE(character.IsFlashing());
    Seconds(0.15);
    EXPECT_EQ(finished, 11);
}

// Every character of the catalogue plays: the run's stats start from its row.
TEST_F(PlayerTest, EveryCharacterStartsFromItsRow) {
    const CharactersDatabase& characters = Catalogues::Get().characters;
    ASSERT_GE(characters.CharactersCount(), 5);
    for (int id = 0; id < characters.CharactersCount(); ++id) {
        if (id > 0) {
            GameController::LoadMainMenu();
            for (int i = 0; i < 60 && StageController::instance; ++i) Frames(1);
        }
        StartRun(0, id);
        const CharacterData& row = characters.GetCharacterData(id);
        EXPECT_EQ(Player().CharacterId(), id);
        EXPECT_EQ(Player().MaxHP(), row.BaseHP()) << row.Name();
        EXPECT_EQ(Player().Damage(), row.BaseDamage()) << row.Name();
        EXPECT_FLOAT_EQ(Player().Speed(), Player().speed * row.MoveSpeedMultiplier()) << row.Name();
        ASSERT_NE(Player().Character(), nullptr) << row.Name();
        EXPECT_TRUE(Player().Character()->playerSpriteRenderer->sprite()) << row.Name();
    }
}

}  // namespace
}  // namespace Halcyon
