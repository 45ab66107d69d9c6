#include "game/world/player_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_template_builder.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/vibration/vibration_handlers.h"
#include "game/foundation/vibration/vibration_manager.h"
#include "game/services/cheats/cheats.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/character_behavior.h"
#include "game/world/character_data.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/fence_templates.h"
#include "game/world/healthbar_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "game/world/stage_field_manager.h"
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
    // The clips of the sounds playing now, by name.
    static std::string PlayingSounds() {
        std::string names;
        for (const auto& scene : engine::SceneManager::instance().scenes())
            for (engine::GameObject* root : scene->rootObjects())
                for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>())
                    if (source->isPlaying() && source->clip()) names += "[" + source->clip()->name() + "]";
        return names;
    }
    static float Alpha(const engine::Ref<engine::SpriteRenderer>& overlay) { return overlay->color().a; }
    static bool Shown(const engine::Ref<engine::SpriteRenderer>& overlay) {
        return overlay->gameObject().activeInHierarchy();
    }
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

// A raised fence holds the walk like a wall: the player presses into it and slides along it, with
// its fence offset kept from the posts, and walks on once the fence is down.
TEST_F(PlayerTest, ARaisedFenceHoldsTheWalkInsideAndSlidesItAlongTheFence) {
    StartRun(0);  // the endless meadow: only the fence stops the walk
    StageFieldManager& field = *StageController::FieldManager();
    const Vector2 offset = Player().fenceOffset;
    const float step = Player().Speed() * float(kFrame) * 1.01f;

    auto* ring = dynamic_cast<CircleFenceBehavior*>(
        StageFieldManager::CreateFence(Catalogues::Get().templates.Get(kRoundFenceTemplate)));
    ASSERT_NE(ring, nullptr);
    Vector2 center = field.SpawnFence(*ring, {0, 0.5f});
    Hold({KeyCode::RightArrow}, 5);
    float reach = ring->Radius() - std::max(offset.x, offset.y);
    EXPECT_LT(Vector2::Distance(PlayerPosition(), center), reach);
    EXPECT_GT(Vector2::Distance(PlayerPosition(), center), reach - 2 * step) << "pressed against the ring";
    // Up alone goes as far as the ring allows on that line: its mirror point above the centre.
    float startY = PlayerPosition().y;
    Hold({KeyCode::UpArrow}, 1);
    EXPECT_NEAR(PlayerPosition().y, 2 * center.y - startY, 2 * step);
    // Up and left together follow the ring round toward its top, still inside.
    Hold({KeyCode::UpArrow, KeyCode::LeftArrow}, 1.5);
    EXPECT_LT(Vector2::Distance(PlayerPosition(), center), reach);
    EXPECT_GT(PlayerPosition().y, center.y + 1.5f) << "slid up along the ring";
    field.RemoveFence();

    auto* box = dynamic_cast<RectFenceBehavior*>(
        StageFieldManager::CreateFence(Catalogues::Get().templates.Get(kRectFenceTemplate)));
    ASSERT_NE(box, nullptr);
    center = field.SpawnFence(*box, {0, 0});
    Hold({KeyCode::UpArrow, KeyCode::LeftArrow}, 6);  // into the top left corner
    Vector2 corner{center.x - (box->Width() / 2 - offset.x), center.y + (box->Height() / 2 - offset.y)};
    EXPECT_NEAR(PlayerPosition().x, corner.x, step);
    EXPECT_NEAR(PlayerPosition().y, corner.y, step);
    EXPECT_TRUE(box->ValidatePosition(PlayerPosition(), offset));
    field.RemoveFence();
    Vector2 from = PlayerPosition();
    Hold({KeyCode::UpArrow}, 1);
    EXPECT_NEAR(PlayerPosition().y - from.y, Player().Speed(), step) << "free again";
}

// Whatever moves the player, each fence shape keeps it inside after every frame: walking into the
// fence through a crowd pressing from inside, its body thrown out through the physics world (a
// knock-back), its transform put outside by code.
TEST_F(PlayerTest, PressedByACrowdOrThrownOutThePlayerStaysInsideEachFence) {
    StartUnarmedRun(0);
    Director().Pause();
    StageFieldManager& field = *StageController::FieldManager();
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    spawner.KillEveryEnemy();
    const Vector2 offset = Player().fenceOffset;
    for (const char* shape : {kRoundFenceTemplate, kRectFenceTemplate}) {
        SCOPED_TRACE(shape);
        BossFenceBehavior* fence = StageFieldManager::CreateFence(Catalogues::Get().templates.Get(shape));
        ASSERT_NE(fence, nullptr);
        Vector2 center = field.SpawnFence(*fence, {0, 0});
        auto inside = [&](const char* what) {
            EXPECT_TRUE(fence->ValidatePosition(PlayerPosition(), offset))
                << what << ": the player at " << PlayerPosition().x << ", " << PlayerPosition().y;
        };
        // A crowd between the centre and the player, walking at it, while it walks to the right (bats,
        // whose bites leave it alive through the walk).
        for (int i = 0; i < 16; ++i)
            spawner.Spawn(Enemy::EnemyType::Bat, center + Vector2::Rotate({0.9f, 0}, 22.5f * float(i)));
        input_.InjectKey(KeyCode::RightArrow, true);
        for (int i = 0; i < int(4 / kFrame); ++i) {
            Frames(1);
            inside("walking through the crowd");
        }
        input_.InjectKey(KeyCode::RightArrow, false);
        ASSERT_TRUE(Player().IsAlive());
        spawner.KillEveryEnemy();
        Frames(1);

        engine::Rigidbody2D& body = *Player().GetComponent<engine::Rigidbody2D>();
        body.MovePosition(center + Vector2{0, 30});
        Frames(1);
        inside("thrown out by its body");
        Player().transform().SetPosition({center.x - 30, center.y, 0});
        Frames(1);
        inside("put outside by code");
        field.RemoveFence();
    }
}

// An enemy's shot reaches the player of a run through the physics world: the player takes the
// shot's Damage and the shot is gone.
TEST_F(PlayerTest, AnEnemyShotThatReachesThePlayerHurtsIt) {
    StartRun(0);
    Pool::PoolComponent<Bossfight::SimpleEnemyProjectileBehavior> shots(
        Catalogues::Get().templates.Get(Bossfight::kEnemyProjectileTemplate), 1);
    Bossfight::SimpleEnemyProjectileBehavior& shot = *shots.GetEntity();
    shot.Damage = 7;
    float before = Player().HP();
    Vector2 body(Player().CenterPosition());
    shot.Init(body + Vector2{0, 2}, {0, -1});
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Player().HP(), before - 7);
    EXPECT_FALSE(shot.IsActive());
}

// The stick when it is pushed, else the keys (arrows or WASD), else the gamepad's left stick; a
// slightly tilted gamepad walks at full speed too. (Tilted past half way the gamepad holds the
// arrow keys as well, so a light tilt shows the order.)
TEST_F(PlayerTest, TheStickComesFirstThenTheKeysThenTheGamepad) {
    StartRun();
    const float speed = Player().Speed();
    input_.InjectGamepadConnected(true);
    auto walked = [&](auto&& press, auto&& release) {
        Vector2 from = PlayerPosition();
        press();
        Seconds(1);
        release();
        Frames(1);
        return (PlayerPosition() - from) / speed;
    };
    auto tilt = [&](float x) { input_.InjectGamepadAxis(engine::GamepadAxis::LeftX, x); };
    Vector2 gamepad = walked([&] { tilt(0.35f); }, [&] { tilt(0); });
    EXPECT_NEAR(gamepad.x, 1, kFrame * 1.01) << "the gamepad alone";
    Vector2 keys = walked([&] { tilt(0.35f), input_.InjectKey(KeyCode::A, true); },
                          [&] { tilt(0), input_.InjectKey(KeyCode::A, false); });
    EXPECT_NEAR(keys.x, -1, kFrame * 1.01) << "the keys over the gamepad";
    const Vector2 press{float(engine::Screen::width()) * 0.5f, float(engine::Screen::height()) * 0.25f};
    Vector2 stick = walked(
        [&] {
            input_.InjectKey(KeyCode::LeftArrow, true);
            input_.InjectPointerDown(0, press);
            Frames(1);
            input_.InjectPointerMove(0, press + Vector2{0, 100});
        },
        [&] {
            input_.InjectKey(KeyCode::LeftArrow, false);
            input_.InjectPointerUp(0, press + Vector2{0, 100});
        });
    EXPECT_NEAR(stick.y, 1, kFrame * 2.02) << "the stick over the keys";
    EXPECT_NEAR(stick.x, 0, kFrame * 1.01) << "the stick over the keys";
}

// Records what the game asks of the vibrator: (seconds, strength) per call.
class RecordingVibrations final : public Vibration::SimpleVibrationHandler {
public:
    explicit RecordingVibrations(std::vector<std::pair<float, float>>& calls) : calls_(calls) {}
    bool Vibrate(float duration, float intensity) override {
        calls_.emplace_back(duration, intensity);
        return true;
    }

private:
    std::vector<std::pair<float, float>>& calls_;
};

// Every hit flashes the character. A hit that leaves health sounds "Receiving Damage" and
// vibrates lightly (once for hits closer than 0.05 s); the lethal one sounds "Death" instead and
// vibrates strongly, never lightly.
TEST_F(PlayerTest, AHitFlashesSoundsAndVibratesAndTheLethalOneSoundsDeathInstead) {
    StartRun();
    std::vector<std::pair<float, float>> vibrations;
    Vibration::VibrationManager& vibrator = *Vibration::VibrationManager::instance;
    vibrator.createHandler = [&] { return std::make_unique<RecordingVibrations>(vibrations); };
    vibrator.Start();  // takes the recording handler
    ASSERT_TRUE(vibrator.IsVibrationEnabled());
    const std::pair<float, float> light{0.08f, 0.4f}, strong{0.15f, 1.0f};
    Seconds(1);  // the music has started; no effect plays
    Player().TakeDamage(10);
    Player().TakeDamage(1);  // in the same instant: no second vibration
    EXPECT_TRUE(Player().Character()->IsFlashing());
    Frames(1);
    std::string hit = PlayingSounds();
    EXPECT_NE(hit.find("[Receiving Damage]"), std::string::npos) << hit;
    EXPECT_EQ(hit.find("[Death]"), std::string::npos) << hit;
    EXPECT_EQ(vibrations, (std::vector<std::pair<float, float>>{light}));
    Seconds(1.2);  // the flash and the sound are over
    ASSERT_EQ(PlayingSounds().find("[Receiving Damage]"), std::string::npos);
    vibrations.clear();
    Player().TakeDamage(1000);
    EXPECT_TRUE(Player().Character()->IsFlashing());
    Frames(1);
    std::string lethal = PlayingSounds();
    EXPECT_NE(lethal.find("[Death]"), std::string::npos) << lethal;
    EXPECT_EQ(lethal.find("[Receiving Damage]"), std::string::npos) << lethal;
    EXPECT_EQ(vibrations, (std::vector<std::pair<float, float>>{strong}));
}

// Death: the defeated character lies over the darkened field (drawn at 102), the backdrop is
// brought to the player and both overlays fade in on real time, so they finish behind the frozen
// game. The revive plays its burst, lifts the overlays and puts the character back at 0 after 1 s.
TEST_F(PlayerTest, DeathDarkensTheFieldAroundThePlayerAndTheReviveLiftsIt) {
    StartRun();
    Hold({KeyCode::RightArrow, KeyCode::UpArrow}, 1);
    Player().TakeDamage(1000);
    Seconds(0.7);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    Seconds(0.1);  // the game is frozen now: the fades run on regardless
    const auto& backdrop = Player().reviveBackgroundSpriteRenderer;
    const auto& bottom = Player().reviveBottomSpriteRenderer;
    ASSERT_TRUE(backdrop && bottom);
    EXPECT_TRUE(Shown(backdrop) && Shown(bottom));
    EXPECT_FLOAT_EQ(Alpha(backdrop), Player().reviveBackgroundAlpha);
    EXPECT_FLOAT_EQ(Alpha(bottom), Player().reviveBottomAlpha);
    EXPECT_EQ(Vector2(backdrop->transform().position()), PlayerPosition());
    EXPECT_EQ(Player().Character()->playerSpriteRenderer->sortingOrder(), 102);

    StageController::ResurrectPlayer();
    EXPECT_TRUE(Player().reviveParticle->isPlaying());
    EXPECT_EQ(Player().Character()->playerSpriteRenderer->sortingOrder(), 102);
    Seconds(0.7);
    EXPECT_FALSE(Shown(backdrop)) << "faded out and hidden";
    EXPECT_FALSE(Shown(bottom)) << "faded out and hidden";
    Seconds(0.4);
    EXPECT_EQ(Player().Character()->playerSpriteRenderer->sortingOrder(), 0);
    EXPECT_EQ(State(), "Idle") << "the revive animation is over";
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

// The invincibility cheat (the cheat panel's collider switch, or --dev-invincible): on, no hit of
// any kind reaches the player, not a touching enemy (hitting again and again), not an enemy shot;
// off, the same hits land. The choice holds for every later run of the process.
class InvincibilityCheatTest : public PlayerTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        Cheats::Cheat_PlayerInvincible::invincible = false;
        PlayerTest::TearDown();
    }
};

TEST_P(InvincibilityCheatTest, NoHitLandsWhileItIsOn) {
    const bool invincible = GetParam();
    Cheats::Cheat_PlayerInvincible::invincible = invincible;
    StartRun(0);
    Pool::PoolComponent<Bossfight::SimpleEnemyProjectileBehavior> shots(
        Catalogues::Get().templates.Get(Bossfight::kEnemyProjectileTemplate), 1);
    Player().healthbar->HP = 50;
    StageController::EnemiesSpawner()->Spawn(Enemy::EnemyType::Bat, Player().CenterPosition());
    Bossfight::SimpleEnemyProjectileBehavior& shot = *shots.GetEntity();
    shot.Damage = 7;
    shot.Init(Vector2(Player().CenterPosition()) + Vector2{0, 2}, {0, -1});
    Seconds(4.5);  // the shot's flight and the bat's contact hits, once and again twice
    if (invincible) EXPECT_FLOAT_EQ(Player().HP(), 50);
    else EXPECT_LT(Player().HP(), 50 - 7);
    EXPECT_TRUE(Player().IsAlive());
    EXPECT_EQ(Cheats::Cheat_PlayerInvincible::invincible, invincible) << "kept for the next run";
}

INSTANTIATE_TEST_SUITE_P(Switch, InvincibilityCheatTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// However dense the crowd, the player stays in sight: every drawn part of every enemy kind (its
// body and its shadow) sorts under the player's character, which draws on top of the crowd.
TEST_F(PlayerTest, EveryEnemyKindIsDrawnUnderThePlayer) {
    StartRun(0);
    const engine::SpriteRenderer& character = *Player().Character()->playerSpriteRenderer;
    auto key = [](const engine::Renderer& r) { return std::pair(r.sortingLayer(), r.sortingOrder()); };
    for (const Enemy::EnemyData& row : Catalogues::Get().enemies.enemies) {
        engine::GameObject& enemy = Catalogues::Get().templates.Get(Enemy::EnemyTemplateName(row.Type())).Instantiate();
        std::vector<engine::SpriteRenderer*> parts = enemy.GetComponentsInChildren<engine::SpriteRenderer>();
        EXPECT_GE(parts.size(), 2u) << Enemy::NameOf(row.Type());
        for (const engine::SpriteRenderer* part : parts)
            EXPECT_LT(key(*part), key(character)) << Enemy::NameOf(row.Type()) << " " << part->gameObject().name();
        engine::Object::Destroy(&enemy);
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

// An enemy of damage 10 that stays in contact with a player whose damage reduction is 20 %: 8 at
// once, 8 more every 2 s, nothing in between.
TEST_F(PlayerTest, AnEnemyStayingInContactHitsThroughTheReductionAtOnceAndEveryTwoSeconds) {
    StartUnarmedRun();  // only the enemies' hits
    Director().Pause();  // no waves: only the enemy placed here
    Player().RecalculateDamageReduction(20);
    ASSERT_FLOAT_EQ(Player().DamageReductionMultiplier(), 0.8f);
    Timeline::WaveOverride still;
    still.useSpeedOverride = true;
    still.speedOverride = 0;
    still.useDamageOverride = true;
    still.damageOverride = 10;
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    spawner.Spawn(Enemy::EnemyType::Bat, &still);
    Enemy::EnemyBehavior& bat = *spawner.Enemies().back();
    ASSERT_FLOAT_EQ(bat.GetDamage(), 10 * StageController::Stage()->EnemyDamage());
    const float hit = 0.8f * bat.GetDamage(), full = Player().HP();
    bat.Place(PlayerPosition());
    Frames(10);  // its pop-in grows its collider
    EXPECT_FLOAT_EQ(Player().HP(), full - hit) << "on contact";
    Seconds(1.8);
    EXPECT_FLOAT_EQ(Player().HP(), full - hit) << "not within the interval";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Player().HP(), full - 2 * hit) << "again after 2 s";
    Seconds(2);
    EXPECT_FLOAT_EQ(Player().HP(), full - 3 * hit) << "and every 2 s";
}

// After a revive enemies walk through the player for 3 s. One that came in during the grace and
// stays hurts once the grace is over (the game keeps it in mind rather than ignoring it for good);
// one that was inside and left during the grace never hurts from afar.
TEST_F(PlayerTest, AfterAReviveEnemiesWalkThroughAndOneThatStaysHurtsOnceTheGraceIsOver) {
    StartUnarmedRun();  // only the enemies' hits
    Director().Pause();  // no waves: only the enemies placed here
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    Timeline::WaveOverride still;
    still.useSpeedOverride = true;
    still.speedOverride = 0;
    spawner.Spawn(Enemy::EnemyType::Bat, &still);
    Enemy::EnemyBehavior& leaver = *spawner.Enemies().back();
    leaver.Place(PlayerPosition());
    Frames(10);  // its pop-in grows its collider
    ASSERT_EQ(Player().EnemiesInsideCount(), 1u);
    Player().TakeDamage(1e6f);
    Seconds(0.6);
    StageController::ResurrectPlayer();
    Seconds(1.1);
    ASSERT_EQ(Player().HP(), Player().MaxHP());
    leaver.Place(PlayerPosition() + Vector2{4, 0});  // leaves during the grace
    spawner.Spawn(Enemy::EnemyType::Bat, &still);
    Enemy::EnemyBehavior& stayer = *spawner.Enemies().back();
    stayer.Place(PlayerPosition());
    Seconds(1.6);  // 2.7 s after the revive
    EXPECT_EQ(Player().HP(), Player().MaxHP()) << "walked through during the grace";
    Seconds(1.5);  // 4.2 s: the stayer's 2 s since it came in ran out just after the grace (3.1 s)
    EXPECT_FLOAT_EQ(Player().HP(), Player().MaxHP() - stayer.GetDamage()) << "one hit, from the stayer only";
    EXPECT_EQ(Player().EnemiesInsideCount(), 1u);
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
